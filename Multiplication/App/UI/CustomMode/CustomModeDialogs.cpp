/*
 * Assembles the two custom mode dialogs from kit widgets and connects each widget to the field of
 * the dialog component that uses it. The builders create and wire objects, while the stored
 * numbers are loaded later by the settings dialog's own Start. Each builder is wrapped in a
 * template, a callable that receives the parent when the dialog is created. The two coroutines at
 * the end pass the settings template to CustomModeSettingsDialog::Show and differ in where the
 * opening starts and whether OK closes the dialog.
 */
#include "Multiplication/App/UI/CustomMode/CustomModeDialogs.h"

#include "Engine/Core/SceneObject.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/Toggle.h"
#include "Engine/UI/UiFactory.h"
#include "Multiplication/App/UI/CustomMode/CustomModeConfirmationDialog.h"
#include "Multiplication/App/UI/CustomMode/CustomModeOperandSettings.h"
#include "Multiplication/App/UI/CustomMode/CustomModeSettingsDialog.h"
#include "Multiplication/App/UI/Dialogs/ChoiceToggle.h"
#include "Multiplication/App/UI/Dialogs/DialogFrame.h"
#include "Multiplication/UI/Kit.h"
#include "Multiplication/UI/Palette.h"
#include "Multiplication/UI/ScreenTexts.h"

#include <string>

namespace Hollowpine::Multiplication::App::UI::CustomMode {

namespace {

namespace Kit = Multiplication::UI;
using Kit::ScreenTexts::Entry;

constexpr int HighestOperand = 12;
// 13 keys of 118 px in a row of 1690 px: each above the smallest size for a finger.
constexpr Engine::Vector2 NumberKeySize{118, 118};
// Distance between key centres, which leaves 12 px between neighbours. The keys span 12 * 130 +
// 118 = 1678 px, inside the 1760 px side; one more number would need 1808 px and stick out.
constexpr float NumberStep = 130.0f;

// Builds one side's caption, its two bulk buttons and its number keys under the panel, and returns
// the settings component that reads and sets those keys. The object's name and the caption key are
// separate arguments: the name labels the scene object, the key selects the text.
CustomModeOperandSettings& BuildSide(Engine::SceneObject& panel, const std::string& name, const char* captionKey,
                                     float y) {
    const Kit::Palette& palette = Kit::Palette::Game();
    auto& side = Engine::Ui::CreateRect(panel, name, {0, y}, {1760, 290});
    auto& settings = side.AddComponent<CustomModeOperandSettings>();
    auto& caption = Kit::CreateLabel(side, "Caption", "", {-450, 80}, {760, 100}, palette.TypeSize("heading"),
                                     palette["ink"], Engine::FontWeight::Bold);
    caption.alignment = Engine::TextAlignment::Auto;
    Kit::ScreenTexts::Show(caption, Entry("CustomMode", captionKey));

    auto& all = Kit::CreateKitButton(side, "SelectAll", " ", {340, 80}, {340, 115}, Kit::KitButton::Plain,
                                     palette.TypeSize("body"));
    Kit::ScreenTexts::ShowOn(all, Entry("CustomMode", "SelectAll"));
    auto& none = Kit::CreateKitButton(side, "ClearAll", " ", {710, 80}, {340, 115}, Kit::KitButton::Plain,
                                      palette.TypeSize("body"));
    Kit::ScreenTexts::ShowOn(none, Entry("CustomMode", "ClearAll"));
    settings.selectAllButton = &all;
    settings.clearAllButton = &none;

    for (int value = 0; value <= HighestOperand; ++value) {
        // Centres the row on the side: with a highest number of 12 the middle is 6, so 0 lands at
        // -780, 6 at 0 and 12 at 780. The float divisor keeps the row centred for an odd highest
        // number too.
        const float x = (static_cast<float>(value) - HighestOperand / 2.0f) * NumberStep;
        auto& toggle = Dialogs::CreateChoiceToggle(side, "Number" + std::to_string(value), std::to_string(value),
                                                   {x, -65}, NumberKeySize, palette.TypeSize("button"));
        auto& operand = toggle.GetSceneObject().AddComponent<CustomModeOperandToggle>();
        operand.toggle = &toggle;
        operand.value = value;
        // Added in ascending order, which is also the order in which SelectedOperands reports the
        // chosen numbers.
        settings.toggles.emplace_back(&operand);
    }
    return settings;
}

} // namespace

Engine::SceneObject& BuildCustomModeSettingsDialog(Engine::SceneObject& parent) {
    const Kit::Palette& palette = Kit::Palette::Game();
    Dialogs::DialogFrame frame = Dialogs::BuildDialogFrame(parent, "CustomModeDialog", {1860, 1040});
    auto& dialog = frame.root->AddComponent<CustomModeSettingsDialog>();
    Dialogs::AddDialogTitle(frame, Entry("CustomMode", "Title"), 440, 1600);
    // Each side is 290 px tall, so the first covers y from 105 to 395 and the second from -205 to
    // 85. That leaves 20 px between them and room for the bottom row, whose top edge is at -320.
    dialog.operand1Settings = &BuildSide(*frame.panel, "FirstNumbers", "FirstNumbers", 250);
    dialog.operand2Settings = &BuildSide(*frame.panel, "SecondNumbers", "SecondNumbers", -60);

    // Belongs to no toggle group, so it switches on and off independently of the number keys.
    auto& swap = Dialogs::CreateChoiceToggle(*frame.panel, "SwapOperands", "", {-520, -390}, {640, 140},
                                             palette.TypeSize("body"), nullptr, Entry("CustomMode", "Swap"));
    dialog.swapOperandsToggle = &swap;
    auto& cancel = Kit::CreateKitButton(*frame.panel, "CancelButton", " ", {220, -390}, {380, 140},
                                        Kit::KitButton::Plain, palette.TypeSize("button"));
    Kit::ScreenTexts::ShowOn(cancel, Entry("Dialog", "Cancel"));
    auto& ok = Kit::CreateKitButton(*frame.panel, "OkButton", " ", {640, -390}, {380, 140}, Kit::KitButton::Go,
                                    palette.TypeSize("button"));
    Kit::ScreenTexts::ShowOn(ok, Entry("Dialog", "Ok"));

    dialog.okButton = &ok;
    dialog.cancelButton = &cancel;
    dialog.panel = frame.panel;
    // Where the opening starts: moved onto the touched point before the dialog shows.
    dialog.animationStartPosition = &Engine::Ui::CreateRect(*frame.root, "AnimationStartPosition", {0, 0}, {0, 0});
    // The content object and the show and hide timelines are not among the fields set above, yet
    // Show uses them, so the frame has to be handed over before the dialog is shown.
    HandFrameTo(dialog, frame);
    return *frame.root;
}

// Nothing is built here; the dialog comes into being when the returned callable is invoked with a
// parent. The lambda's explicit reference return type matters, because a deduced one would drop
// the reference and return the scene object by value.
Dialogs::DialogTemplate CustomModeSettingsTemplate() {
    return [](Engine::SceneObject& parent) -> Engine::SceneObject& { return BuildCustomModeSettingsDialog(parent); };
}

Engine::SceneObject& BuildCustomModeConfirmationDialog(Engine::SceneObject& parent) {
    const Kit::Palette& palette = Kit::Palette::Game();
    Dialogs::DialogFrame frame = Dialogs::BuildDialogFrame(parent, "CustomModeConfirmation", {1300, 760});
    auto& dialog = frame.root->AddComponent<CustomModeConfirmationDialog>();
    Dialogs::AddDialogTitle(frame, Entry("CustomMode", "ConfirmTitle"), 270, 1140);

    // One group shared by both toggles makes them alternatives to each other, unlike the number
    // keys of the settings dialog.
    auto& group = frame.panel->AddComponent<Engine::ToggleGroup>();
    auto& keep = Dialogs::CreateChoiceToggle(*frame.panel, "KeepProgress", "", {-290, 60}, {540, 200},
                                             palette.TypeSize("body"), &group, Entry("CustomMode", "Keep"));
    auto& reset = Dialogs::CreateChoiceToggle(*frame.panel, "ResetProgress", "", {290, 60}, {540, 200},
                                              palette.TypeSize("body"), &group, Entry("CustomMode", "Reset"));
    // Keeping the progress is preselected, so pressing OK without touching a toggle does not
    // choose the reset.
    keep.SetIsOn(true);
    auto& cancel = Kit::CreateKitButton(*frame.panel, "CancelButton", " ", {-250, -250}, {420, 150},
                                        Kit::KitButton::Plain, palette.TypeSize("button"));
    Kit::ScreenTexts::ShowOn(cancel, Entry("Dialog", "Cancel"));
    auto& proceed = Kit::CreateKitButton(*frame.panel, "ProceedButton", " ", {250, -250}, {420, 150},
                                         Kit::KitButton::Go, palette.TypeSize("button"));
    Kit::ScreenTexts::ShowOn(proceed, Entry("Dialog", "Ok"));

    dialog.keepProgressToggle = &keep;
    dialog.resetProgressToggle = &reset;
    dialog.proceedButton = &proceed;
    dialog.cancelButton = &cancel;
    HandFrameTo(dialog, frame);
    return *frame.root;
}

Dialogs::DialogTemplate CustomModeConfirmationTemplate() {
    return [](Engine::SceneObject& parent) -> Engine::SceneObject& { return BuildCustomModeConfirmationDialog(parent); };
}

// Leaves closeAfterOk at its default of false, so after a true result the caller has to replace
// the scene to get rid of the dialog.
Engine::Task<bool> ChooseCustomModeOperandsAsync(std::optional<Engine::Vector3> startPosition) {
    co_return co_await CustomModeSettingsDialog::Show(CustomModeSettingsTemplate(), startPosition);
}

// Without a start position the panel does not grow from a point and just the show timeline plays.
Engine::Task<bool> EditCustomModeOperandsAsync() {
    co_return co_await CustomModeSettingsDialog::Show(CustomModeSettingsTemplate(), std::nullopt, true);
}

} // namespace Hollowpine::Multiplication::App::UI::CustomMode
