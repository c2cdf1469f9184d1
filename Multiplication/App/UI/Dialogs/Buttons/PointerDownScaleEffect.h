#pragma once
// A control that gives a little under the finger: pressing shrinks it slightly,
// releasing puts back exactly the scale it had.
#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"
#include "Engine/UI/PointerEvents.h"

namespace Hollowpine::Multiplication::App::UI::Dialogs {

class PointerDownScaleEffect : public Engine::Component,
                               public Engine::IPointerDownHandler,
                               public Engine::IPointerUpHandler {
  public:
    static constexpr float PressedShrink = 0.03f;

    Engine::Vector3 scaleBeforeChanges{};

    void OnPointerDown(Engine::PointerEventData& event) override;
    void OnPointerUp(Engine::PointerEventData& event) override;
};

} // namespace Hollowpine::Multiplication::App::UI::Dialogs
