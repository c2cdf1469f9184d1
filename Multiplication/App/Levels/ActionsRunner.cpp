/*
 * Resets the shared position, finds the Actions container, lets the user pick a starting action if
 * that is enabled, and then runs the container. A click passes its position to OnActionSelected,
 * which writes currentActionIndex and completes the selection that ShowSelection awaits. The
 * position has to be written before the container runs, because Actions takes its first stage from
 * it.
 */
#include "Multiplication/App/Levels/ActionsRunner.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Text.h"
#include "Infrastructure/State.h"
#include "Multiplication/App/Levels/Actions.h"
#include "Multiplication/App/Levels/EmptyLevelStage.h"

#include <string>

namespace Hollowpine::Multiplication::App::Levels {
namespace {

Actions* FirstActionsInScene(const Engine::SceneObject& near) {
    auto* scene = near.GetScene();
    if (!scene) return nullptr;
    for (const auto& root : scene->RootObjects())
        if (auto* found = root->GetComponentInChildren<Actions>(true)) return found;
    return nullptr;
}

} // namespace

void ActionsRunner::Start() {
    // Left running: an action's error surfaces in the log as an unhandled failure.
    RunActions().Forget();
}

Engine::Task<void> ActionsRunner::RunActions() {
    // Hidden first, so a panel left active in the scene does not show when selection is off.
    if (auto* panel = actionSelectionPanel.Get()) panel->SetActive(false);
    if (currentActionIndex) currentActionIndex->SetValue(0);

    if (!actions) actions = FirstActionsInScene(GetSceneObject());
    auto container = actions.Lock();
    if (!container) {
        Engine::Log::Error("[ActionsRunner]: no Actions to run.");
        co_return;
    }
    if (actionSelectionUIEnabledVariable && actionSelectionUIEnabledVariable->Value())
        co_await ShowSelection(*container);
    co_await container->Run();
}

Engine::Task<void> ActionsRunner::ShowSelection(Actions& container) {
    if (auto* panel = actionSelectionPanel.Get()) panel->SetActive(true);
    selection = std::make_shared<Engine::CompletionSource<void>>();
    // A reference of its own keeps the source alive through the wait, whatever happens to the
    // member.
    auto pending = selection;

    // An index into this list is what a click writes as the position, so empty stages stay in it
    // and are passed over only when buttons are assigned.
    std::vector<Engine::SceneObject*> states;
    for (const auto& child : container.GetSceneObject().Children())
        if (child->GetComponent<Infrastructure::State>()) states.push_back(child.get());
    std::size_t actionCount = 0;
    for (auto* state : states)
        if (!state->GetComponent<EmptyLevelStage>()) ++actionCount;
    // The surplus buttons are hidden; the ones for the actions come first, in order.
    for (std::size_t b = actionCount; b < buttons.size(); ++b)
        if (auto* button = buttons[b].Get()) button->GetSceneObject().SetActive(false);

    std::size_t b = 0;
    Engine::Ref<ActionsRunner> self = this;
    // Here p counts states and b counts buttons. With the states empty, A, B, button 0 gets A with
    // position 1 and button 1 gets B with position 2.
    for (std::size_t p = 0; p < states.size(); ++p) {
        if (states[p]->GetComponent<EmptyLevelStage>()) continue;
        // Actions beyond the last button cannot be picked; only the first of them is logged.
        if (b >= buttons.size()) {
            Engine::Log::Warning("[ActionsRunner]: no button for action " + states[p]->Name() + ".");
            break;
        }
        if (auto* button = buttons[b].Get()) {
            if (auto* label = button->GetSceneObject().GetComponentInChildren<Engine::Text>(true))
                label->SetText(states[p]->Name());
            const int position = static_cast<int>(p);
            // Kept for the button's lifetime: the screen is shown once per scene start.
            button->OnClickAsObservable()
                .Subscribe([self, position](const Engine::Unit&) {
                    if (auto* runner = self.Get()) runner->OnActionSelected(position);
                })
                .AddTo(button->GetSceneObject());
        }
        // An unset button slot still uses up its action, which keeps the later buttons in line
        // with theirs.
        ++b;
    }

    co_await *pending;
    if (auto* panel = actionSelectionPanel.Get()) panel->SetActive(false);
}

void ActionsRunner::OnActionSelected(int position) {
    // Written before the selection completes, since the waiting code may resume right then and go
    // on to run the container from this position.
    if (currentActionIndex) currentActionIndex->SetValue(position);
    Engine::Log::Information("Action selected. Action Index: " +
                             std::to_string(currentActionIndex ? currentActionIndex->Value() : position));
    if (selection) selection->TrySetResult();
}

} // namespace Hollowpine::Multiplication::App::Levels
