/*
 * Assembles the year-of-birth gate from the dialog kit and runs it as a question that code can
 * wait for. BuildParentGate makes the frame, gives the ParentGatePanel its display and keys, and
 * returns the guard that shows and hides it. Two routes use that builder: ParentGateTemplate puts
 * the gate on a root object supplied by a scene loader, while PassParentalGateAsync makes a dialog
 * layer of its own, waits for the answer and removes the layer.
 */
#include "Multiplication/App/UI/Parents/ParentGate.h"

#include "Engine/Core/ComponentSystem.h"
#include "Engine/Core/Exceptions.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Multiplication/App/UI/Dialogs/DialogFrame.h"
#include "Multiplication/App/UI/Dialogs/ModalDialogManager.h"
#include "Multiplication/App/UI/Parents/ParentGatePanel.h"
#include "Multiplication/App/UI/Parents/ParentGateScenesGuard.h"
#include "Multiplication/UI/Kit.h"
#include "Multiplication/UI/Palette.h"
#include "Multiplication/UI/ScreenTexts.h"

namespace Hollowpine::Multiplication::App::UI::Parents {

namespace {

namespace Kit = Multiplication::UI;
using Dialogs::DialogFrame;

// Keys of 150 x 140 reference pixels: well above the size of a small fingertip.
constexpr Engine::Vector2 KeySize{150, 140};
// Measured from center to center, so keys 150 wide stand 25 apart.
constexpr float KeyStep = 175.0f;

void BuildKeypad(Engine::SceneObject& panel, ParentGatePanel& gate) {
    const Kit::Palette& palette = Kit::Palette::Game();
    // The slots must exist before the loop, which fills them by digit and starts with index 1, not
    // 0.
    gate.digitButtons.resize(10);
    for (int i = 0; i < 10; ++i) {
        const int digit = (i + 1) % 10; // 1 to 9, then 0
        // Two rows of five: i = 0 puts digit 1 at (-440, -70), i = 5 puts 6 right under it, and i
        // = 9 puts 0 at the end of the second row, at x = -440 + 4 * 175 = 260.
        const float x = -440.0f + static_cast<float>(i % 5) * KeyStep;
        const float y = i < 5 ? -70.0f : -230.0f;
        gate.digitButtons[digit] = &Kit::CreateKitButton(panel, "Digit" + std::to_string(digit), std::to_string(digit),
                                                         {x, y}, KeySize, Kit::KitButton::Key, palette.TypeSize("display"));
    }
    // A height of 300 around -150 reaches from 0 down to -300, the same span as both rows of
    // digits together.
    gate.deleteButton = &Kit::CreateKitButton(panel, "Delete", "\u2190", {470, -150}, {190, 300}, Kit::KitButton::Key,
                                              palette.TypeSize("display"));
}

} // namespace

ParentGateScenesGuard& BuildParentGate(Engine::SceneObject& parent) {
    const Kit::Palette& palette = Kit::Palette::Game();
    DialogFrame frame = Dialogs::BuildDialogFrame(parent, "ParentGate", {1240, 900});
    auto& gate = frame.content->AddComponent<ParentGatePanel>();
    Engine::SceneObject& panel = *frame.panel;

    gate.closeButton =
        &Kit::CreateKitButton(panel, "CloseButton", "", {-500, 330}, {140, 140}, Kit::KitButton::Back, 0.0f);
    Dialogs::AddDialogTitle(frame, Kit::ScreenTexts::Entry("ParentGate", "Title"), 330, 760);
    auto& question = Dialogs::AddDialogMessage(frame, Kit::ScreenTexts::Entry("ParentGate", "Question"), {0, 220},
                                               {1000, 80});
    question.wrap = false;

    auto& display = Kit::CreateLabel(panel, "Display", "----", {0, 90}, {600, 150}, palette.TypeSize("display"),
                                     palette["ink"], Engine::FontWeight::Bold);
    gate.display = &display;
    gate.displayColor = palette["ink"];
    gate.wrongColor = palette["heartDeep"];
    BuildKeypad(panel, gate);

    auto& guard = frame.root->AddComponent<ParentGateScenesGuard>();
    guard.panel = &gate;
    guard.showTimeline = frame.showTimeline;
    guard.hideTimeline = frame.hideTimeline;
    // Hidden last, once everything is wired. The guard sits on the root, not on the content that
    // is switched off here.
    frame.content->SetActive(false);
    return guard;
}

Scenes::ProtectedSceneLoaderAsset::GuardTemplate ParentGateTemplate() {
    return [](Engine::SceneObject& root) {
        root.GetOrAddComponent<Engine::RectTransform>();
        root.GetOrAddComponent<Engine::Canvas>().sortingOrder = Dialogs::ModalDialogManager::DialogSortingOrder;
        Dialogs::ModalDialogManager::BlockTapsBelow(root);
        BuildParentGate(root);
    };
}

Engine::Task<bool> PassParentalGateAsync(std::string context) {
    auto& layer = Dialogs::ModalDialogManager::CreateDialogLayer();
    // The scene can go away during the wait and take the layer with it, so the layer is looked up
    // again through this reference before it is destroyed.
    Engine::Ref<Engine::SceneObject> layerRef(&layer);
    Engine::Ref<ParentGateScenesGuard> guard(&BuildParentGate(layer));
    bool passed = false;
    try {
        passed = co_await guard->ChallengeUser(std::move(context));
    } catch (const Engine::OperationCanceledException&) {
        passed = false; // the screen went away with the gate on it
    }
    if (auto* still = layerRef.Get()) Engine::Destroy(still);
    co_return passed;
}

} // namespace Hollowpine::Multiplication::App::UI::Parents
