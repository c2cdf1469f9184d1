#include "Multiplication/App/Map/MapHelpPointer.h"

#include "Engine/Core/FrameRequests.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Time.h"
#include "Engine/Input/Input.h"
#include "Engine/UI/RectTransform.h"
#include "Infrastructure/Characters/HandController.h"

#include <algorithm>
#include <cmath>

namespace Hollowpine::Multiplication::App::Map {

bool MapHelpPointer::IsShown() const { return hand && hand->GetSceneObject().ActiveSelf(); }

void MapHelpPointer::Restart() {
    idleSeconds = 0.0f;
    SetShown(false);
}

void MapHelpPointer::Start() {
    // Read before SetShown, which moves a visible hand to this position.
    if (hand) rest = hand->AnchoredPosition();
    SetShown(false);
    touches = Engine::Input::PointerEvents().Subscribe([this](const Engine::PointerEvent& event) {
        if (event.type == Engine::PointerEventType::Down) Restart();
    });
}

// The handler holds a pointer to this component, so it must not outlive it.
void MapHelpPointer::OnDestroy() { touches.Dispose(); }

void MapHelpPointer::SetShown(bool shown) {
    if (!hand || hand->GetSceneObject().ActiveSelf() == shown) return;
    hand->GetSceneObject().SetActive(shown);
    bobClock = 0.0f;
    if (auto* moving = gesture.Get()) moving->Stop();
    hand->SetAnchoredPosition(rest);
    if (auto* moving = gesture.Get(); moving && shown) moving->DoAction();
}

void MapHelpPointer::Update() {
    if (isVisible && !isVisible()) {
        Restart();
        return;
    }
    idleSeconds += Engine::Time::UnscaledDeltaTime();
    if (idleSeconds < delayInSeconds) {
        Engine::FrameRequests::WakeAfter(delayInSeconds - idleSeconds);
        return;
    }
    SetShown(true);
    if (gesture) return;
    // The hand points to the left, at the point: it bobs along x a few times, then rests
    // where it started (a whole number of bobs ends there) and the screen is still again.
    if (bobsPerSecond <= 0.0f) return;
    const float bobbing = static_cast<float>(std::max(bobCount, 0)) / bobsPerSecond;
    if (bobClock >= bobbing) return;
    bobClock = std::min(bobClock + Engine::Time::UnscaledDeltaTime(), bobbing);
    const float swing = 0.5f - 0.5f * std::cos(bobClock * bobsPerSecond * 6.2831853f);
    hand->SetAnchoredPosition({bobClock >= bobbing ? rest.x : rest.x - swing * bobDistance, rest.y});
    // A slow bob looks as smooth at half the display's rate, for half the frames.
    if (bobClock < bobbing) Engine::FrameRequests::WakeAfter(1.0 / BobFramesPerSecond);
}

} // namespace Hollowpine::Multiplication::App::Map
