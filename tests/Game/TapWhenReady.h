#pragma once
// Taps a button of the active scene as a finger would, once it is there and can be pressed.
#include "Engine/Core/Application.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/UI/Button.h"

#include <gtest/gtest.h>

#include <string>

namespace Hollowpine::Game::Testing {

inline void TapWhenReady(Engine::Application& app, const std::string& path, double seconds) {
    Engine::Button* button = nullptr;
    ASSERT_TRUE(app.RunUntil(
        [&] {
            auto* object = Engine::SceneManager::ActiveScene().Find(path);
            button = object ? object->GetComponent<Engine::Button>() : nullptr;
            return button && object->ActiveInHierarchy() && button->IsInteractable();
        },
        seconds))
        << "no tappable " << path;
    button->Press();
}

} // namespace Hollowpine::Game::Testing
