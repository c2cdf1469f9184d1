/*
 * Turns a tap on a level's button into a wobble or a scene load. Start subscribes to the button,
 * RunTap guards the work with the busy flag and picks by state, and LoadLevel asks the dialog if
 * needed, stores the selected indices and loads the scene. SetState changes both the picture and
 * what the next tap does.
 */
#include "Multiplication/App/Map/MapPoint.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Tween/Tweens.h"
#include "Engine/UI/Button.h"
#include "Multiplication/App/Player/GameState.h"

namespace Hollowpine::Multiplication::App::Map {

void MapPoint::SetState(MapPointState value) {
    state = value;
    if (value == MapPointState::Uncompleted)
        MarkAsInactive();
    else
        MarkAsActive();
}

void MapPoint::MarkAsActive() {
    if (buttonImage) buttonImage->sprite = activeImage;
}

void MapPoint::MarkAsInactive() {
    if (buttonImage) buttonImage->sprite = inactiveImage;
}

void MapPoint::Start() {
    // A button set in the editor wins; with none there or on this object, the point takes no taps.
    if (!button) button = GetComponent<Engine::Button>();
    if (!button) return;
    button->OnClickAsObservable()
        .Subscribe([this](const Engine::Unit&) {
            if (!busy) RunTap().Forget();
        })
        .AddTo(GetSceneObject());
}

Engine::Task<void> MapPoint::RunTap() {
    busy = true;
    // Held for the tap's work: a second tap waits until it has ended.
    const Engine::Ref<Engine::Button> tapped = button;
    if (tapped) tapped->SetInteractable(false);
    try {
        if (state == MapPointState::Uncompleted)
            co_await Shake();
        else
            co_await LoadLevel();
    } catch (const Engine::OperationCanceledException&) {
        // The scene went away under the tap.
    }
    busy = false;
    if (tapped) tapped->SetInteractable(true);
}

Engine::Task<void> MapPoint::LoadLevel() {
    const Engine::Ref<MapPoint> self(this);
    if (!cinematicLevel && Player::GameState::Mode().Value() == GameMode::Custom && customModeDialog) {
        const bool accepted = co_await customModeDialog(*this);
        // The point may be gone by the time the dialog closes, so its fields are not read in that
        // case.
        if (!accepted || !self) co_return;
    }
    // Ids count from 1 and the shared indices from 0: section 2, level 3 is stored as 1 and 2.
    // This comes before the load so that the new scene can read them.
    if (selectedSectionIndex) selectedSectionIndex->SetValue(sectionId - 1);
    if (selectedLevelIndex) selectedLevelIndex->SetValue(levelId - 1);
    if (!sceneLoader) {
        Engine::Log::Error("[MapPoint]: no scene loader is set.");
        co_return;
    }
    co_await sceneLoader->LoadScene(level);
}

Engine::Task<void> MapPoint::Shake() {
    // Without a button the point's own object wobbles.
    auto& target = button ? button->GetSceneObject().GetTransform() : GetSceneObject().GetTransform();
    co_await Engine::Tweens::Await(Engine::Tweens::ShakePosition(target, ShakeSeconds, ShakeStrength));
}

} // namespace Hollowpine::Multiplication::App::Map
