#pragma once
// The check every screen list goes through: the screen is reached in a fresh tour, every
// text that shows must read at 4.5 : 1 and every control fit a finger (ScreenReadability),
// and the log lines the list asks about must stay away. With HP_SCREEN_PICTURES set to a
// folder, a picture of each screen at the canvas's own size is written there.
#include "Engine/Core/Log.h"
#include "Engine/Render/Image.h"
#include "ScreenReadability.h"
#include "ScreenTour.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace Hollowpine::Game::Testing {

struct ScreenCheck {
    // The screen must offer at least one control that can be tapped.
    bool needsControls = true;
    // The log lines (warnings and errors) that fail the screen; none when empty.
    std::function<bool(const std::string& line)> failsOnLog;
};

// What the screens' builders read: a picture, a text, a colour or a place they name and
// the content lacks is reported under one of these.
inline bool IsContentWarning(const std::string& line) {
    for (const char* source : {"[PictureCache]", "[ScreenTexts]", "[Palette]", "[Places]", "[Skeleton]",
                               "[Inventory]"})
        if (line.find(source) != std::string::npos) return true;
    return false;
}

inline void CheckScreen(const std::string& name, const std::function<void(ScreenTour&)>& reach, const ScreenCheck& check) {
    std::vector<std::string> logged;
    const auto listener = Engine::Log::AddListener([&](const Engine::LogLine& line) {
        if (line.level != Engine::LogLevel::Information && check.failsOnLog && check.failsOnLog(line.message))
            logged.push_back(line.message);
    });
    {
        ScreenTour tour;
        reach(tour);
        if (!::testing::Test::HasFatalFailure()) {
            const auto report = CheckReadability(name, tour.scene);
            for (const auto& problem : report.problems) ADD_FAILURE() << problem;
            // A screen whose texts were all hidden or clipped would pass without being looked at.
            EXPECT_GT(report.textsChecked, 0) << name;
            if (check.needsControls) {
                EXPECT_GT(report.controlsChecked, 0) << name << ": the screen has a way on";
            }
            ::testing::Test::RecordProperty("texts", report.textsChecked);
            ::testing::Test::RecordProperty("controls", report.controlsChecked);
            if (const char* folder = std::getenv("HP_SCREEN_PICTURES"); folder && *folder)
                Engine::SavePng(tour.renderer.ReadPixels(), std::string(folder) + "/" + name + "-1920x1080.png");
        }
    }
    Engine::Log::RemoveListener(listener);
    for (const auto& line : logged) ADD_FAILURE() << name << ": " << line;
}

// "explanation-zero" as a test's name: "explanationzero".
inline std::string ScreenTestName(const std::string& screen) {
    std::string name;
    for (const char c : screen)
        if (c != '-') name += c;
    return name;
}

} // namespace Hollowpine::Game::Testing
