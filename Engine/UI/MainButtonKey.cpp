/*
 * Routes Enter and Space to one of the enabled main buttons, which are kept in a shared list in
 * the order they were enabled. Components join on enable and leave on disable, and a single key
 * subscription exists while the list has entries. A press walks the list from the newest entry and
 * stops at the first whose button a tap could reach.
 */
#include "Engine/UI/MainButtonKey.h"

#include "Engine/Core/SceneObject.h"
#include "Engine/Input/Input.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/InputField.h"
#include "Engine/UI/RectTransform.h"

#include <algorithm>
#include <vector>

namespace Engine {
namespace {

// The enabled main buttons, oldest first, and the one listener they share: a key press
// goes to one button only, the newest that can be pressed (a dialog opens after the
// screen below it).
struct Registry {
    // Plain pointers that own nothing; OnDisable takes each one out.
    std::vector<MainButtonKey*> enabled;
    Disposable listening;
};

Registry& Keys() {
    static Registry registry;
    return registry;
}

bool EditingText() {
    auto* events = EventSystem::Current();
    auto* selected = events ? events->Selected() : nullptr;
    return selected && selected->GetComponent<InputField>();
}

void OnKey(Key key) {
    if (key != Key::Enter && key != Key::Space) return;
    // The selected field has its own key listener, so the press is left to it.
    if (EditingText()) return;
    const auto& enabled = Keys().enabled;
    for (auto it = enabled.rbegin(); it != enabled.rend(); ++it)
        if ((*it)->CanPress()) {
            (*it)->button->Press();
            // Leaves at once: the press may enable or disable main buttons, which changes the list
            // being walked.
            return;
        }
}

} // namespace

void MainButtonKey::Awake() {
    if (!button) button = GetSceneObject().GetComponent<Button>();
}

void MainButtonKey::OnEnable() {
    auto& registry = Keys();
    if (registry.enabled.empty()) registry.listening = Input::KeyDown().Subscribe([](const Key& key) { OnKey(key); });
    registry.enabled.push_back(this);
}

void MainButtonKey::OnDisable() {
    auto& registry = Keys();
    registry.enabled.erase(std::remove(registry.enabled.begin(), registry.enabled.end(), this), registry.enabled.end());
    if (registry.enabled.empty()) registry.listening.Dispose();
}

bool CanBeTappedNow(const Button& button) {
    if (!button.IsActiveAndEnabled() || !button.IsInteractable()) return false;
    auto& object = button.GetSceneObject();
    auto* rect = object.GetComponent<RectTransform>();
    if (!rect) return true;
    // The hit may be a child of the button, such as its label, and still counts. Without a
    // rectangle there is no centre to test, so the cover check is skipped above.
    SceneObject* hit = EventSystem::RaycastUi(Input::Mapping().CanvasToWindow(rect->CanvasCenter()));
    return hit && (hit == &object || hit->IsChildOf(object));
}

bool MainButtonKey::CanPress() const {
    auto* target = button.Get();
    return target && CanBeTappedNow(*target);
}

} // namespace Engine
