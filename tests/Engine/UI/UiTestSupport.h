#pragma once
// A run of the frame loop with the input and the event system installed.
#include "Engine/Core/Application.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Input/Input.h"
#include "Engine/UI/EventSystem.h"

#include <gtest/gtest.h>

#include <memory>

namespace Engine::Testing {

class UiTest : public ::testing::Test {
protected:
    UiTest() {
        Input::Install();
        Input::SetScreenSize({1920, 1080});
        events = std::make_unique<EventSystem>();
    }
    // Taps at a point in canvas units and runs the frame that handles it.
    void TapCanvas(Vector2 canvasPoint) {
        Input::InjectTapAtCanvas(canvasPoint);
        app.RunFrame();
    }

    Application app;
    std::unique_ptr<EventSystem> events;
};

// Counts the pointer events that reach its object.
class ClickCounter : public Component, public IPointerClickHandler, public IPointerDownHandler {
public:
    int clicks = 0;
    int downs = 0;
    void OnPointerClick(PointerEventData&) override { ++clicks; }
    void OnPointerDown(PointerEventData&) override { ++downs; }
};

} // namespace Engine::Testing
