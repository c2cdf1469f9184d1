/*
 * Counts idle time in Update and, once the delay has passed, shows the hand and swings it. A
 * pointer press or a false isVisible goes through Restart, which zeroes the count and hides the
 * hand. SetShown puts the hand back at its resting position on each change, so a new swing starts
 * from there.
 */
#include "Multiplication/App/Map/MapHelpPointer.h"

#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Time.h"
#include "Engine/Input/Input.h"
#include "Engine/UI/RectTransform.h"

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
    hand->SetAnchoredPosition(rest);
}

void MapHelpPointer::Update() {
    if (isVisible && !isVisible()) {
        Restart();
        return;
    }
    idleSeconds += Engine::Time::UnscaledDeltaTime();
    if (idleSeconds < delayInSeconds) return;
    SetShown(true);
    // The hand points to the left, at the point: it bobs along x.
    bobClock += Engine::Time::UnscaledDeltaTime();
    // Goes from 0 to 1 and back: at 1.2 bobs a second the peak comes after about 0.42 s, with the
    // hand 18 units left of its rest.
    const float swing = 0.5f - 0.5f * std::cos(bobClock * bobsPerSecond * 6.2831853f);
    hand->SetAnchoredPosition({rest.x - swing * bobDistance, rest.y});
}

} // namespace Hollowpine::Multiplication::App::Map
