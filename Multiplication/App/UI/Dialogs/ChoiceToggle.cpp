#include "Multiplication/App/UI/Dialogs/ChoiceToggle.h"

#include "Engine/Core/SceneObject.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/Toggle.h"
#include "Engine/UI/UiFactory.h"
#include "Multiplication/UI/Kit.h"
#include "Multiplication/UI/Palette.h"
#include "Multiplication/UI/ScreenTexts.h"

#include <algorithm>

namespace Hollowpine::Multiplication::App::UI::Dialogs {

namespace Kit = Multiplication::UI;

namespace {

// The green face is drawn by copies of its picture (it fills a card of any shape), which
// a disabled graphic would leave on screen: the whole object follows the toggle instead.
class CheckFollowsToggle : public Engine::Component {
  public:
    Engine::Ref<Engine::Toggle> toggle;
    Engine::Ref<Engine::SceneObject> check;
    // Shown while the toggle is off (optional).
    Engine::Ref<Engine::SceneObject> unchecked;

  protected:
    void Start() override { Update(); }
    void Update() override {
        auto* control = toggle.Get();
        if (!control) return;
        if (auto* shown = check.Get(); shown && shown->ActiveSelf() != control->IsOn()) shown->SetActive(control->IsOn());
        if (auto* shown = unchecked.Get(); shown && shown->ActiveSelf() == control->IsOn())
            shown->SetActive(!control->IsOn());
    }
};

} // namespace

Engine::Toggle& CreateChoiceToggle(Engine::SceneObject& parent, std::string name, std::string label,
                                   Engine::Vector2 position, Engine::Vector2 size, float fontSize,
                                   Engine::ToggleGroup* group, const Engine::LocalizedString& entry) {
    const Kit::Palette& palette = Kit::Palette::Game();
    auto& card = Engine::Ui::CreateImage(parent, std::move(name), position, size);
    card.SetSprite(Kit::KitPicture(Kit::KitButton::Plain, false));
    Kit::FitPicture(card, size, Kit::KitAspect(Kit::KitButton::Plain), Kit::KitCorners(Kit::KitButton::Plain));
    card.raycastTarget = true;

    auto& on = Engine::Ui::CreateImage(card.GetSceneObject(), "Checkmark", {0, 0}, size);
    on.SetSprite(Kit::KitPicture(Kit::KitButton::Go, false));
    Kit::FitPicture(on, size, Kit::KitAspect(Kit::KitButton::Go), Kit::KitCorners(Kit::KitButton::Go));
    // The face covers the whole card, so it must not catch the taps meant for the card below.
    on.raycastTarget = false;

    // The label is kept inside the card's edge: a card of 120 by 80 leaves it 96 by 64.
    auto& text = Kit::CreateLabel(card.GetSceneObject(), "Label", std::move(label), {0, 4},
                                  {size.x - 24.0f, size.y - 16.0f}, fontSize, palette["ink"], Engine::FontWeight::Bold);
    // With the default, empty entry the plain label stays.
    if (!entry.IsEmpty()) Kit::ScreenTexts::Show(text, entry);

    auto& toggle = card.GetSceneObject().AddComponent<Engine::Toggle>();
    toggle.targetGraphic = &card;
    toggle.SetGroup(group);
    // Sets the starting state without raising a change, so building the card does not look like a
    // player's choice.
    toggle.SetIsOnWithoutNotify(false);
    // The follower sits on the card and not on the face: on the face it would stop updating once
    // it had switched that object off, and could not show it again.
    auto& follower = card.GetSceneObject().AddComponent<CheckFollowsToggle>();
    follower.toggle = &toggle;
    follower.check = &on.GetSceneObject();
    // Agrees with the toggle's off state before the follower has run for the first time.
    on.GetSceneObject().SetActive(false);
    return toggle;
}

Engine::Toggle& CreateOnOffSwitch(Engine::SceneObject& parent, std::string name, Engine::Vector2 position,
                                  Engine::Vector2 size, float fontSize, const Engine::LocalizedString& entry) {
    const Kit::Palette& palette = Kit::Palette::Game();
    auto& toggle = CreateChoiceToggle(parent, std::move(name), "", position, size, fontSize, nullptr, entry);
    auto& card = toggle.GetSceneObject();
    // The name above, the state below it in words: a switch that does not speak by
    // colour alone.
    if (auto* label = card.Find("Label")) {
        auto* rect = label->GetComponent<Engine::RectTransform>();
        rect->SetAnchoredPosition({0, size.y * 0.25f});
        rect->SetSize({size.x - 24.0f, size.y * 0.47f});
    }
    const float stateSize = std::min(fontSize, palette.TypeSize("caption"));
    // Tall enough for the Arabic script's reach below and above the line.
    const Engine::Vector2 statePlace{0, -size.y * 0.25f};
    const Engine::Vector2 stateBox{size.x - 24.0f, size.y * 0.47f};
    // "On" goes with the green face, "Off" with the white one.
    auto& face = *card.Find("Checkmark");
    auto& on = Kit::CreateLabel(face, "StateOn", "", statePlace, stateBox, stateSize, palette["ink"]);
    Kit::ScreenTexts::Show(on, Kit::ScreenTexts::Entry("Dialog", "On"));
    auto& off = Kit::CreateLabel(card, "StateOff", "", statePlace, stateBox, stateSize, palette["ink"]);
    Kit::ScreenTexts::Show(off, Kit::ScreenTexts::Entry("Dialog", "Off"));
    card.GetComponent<CheckFollowsToggle>()->unchecked = &off.GetSceneObject();
    return toggle;
}

} // namespace Hollowpine::Multiplication::App::UI::Dialogs
