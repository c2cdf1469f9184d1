#pragma once
// Plays an automation script against the running game, headless or windowed. Each
// step that needs something (an object to tap, a task to answer, a scene or a text to
// appear) waits for it up to the script's timeout. The first step that fails stops the
// run: the step (line and text) and the reason go to stderr and the game quits with
// status 1. A script that ends without `quit` quits with status 0. Every step that passes
// is logged, and an answer step logs its task before it answers.
#include "Game/Automation/AutomationScript.h"

#include <functional>
#include <string>
#include <vector>

namespace Hollowpine::Game::Automation {

struct AutomationOptions {
    std::vector<Step> steps;
    // Saves a screenshot of the current frame under a name; false when it could not.
    std::function<bool(const std::string& name)> saveScreenshot;
    // How long waiting steps wait until the script says otherwise (seconds of the clock).
    double defaultTimeoutSeconds = 10.0;
};

// Starts the script on an object that survives scene loads.
void StartAutomation(AutomationOptions options);

} // namespace Hollowpine::Game::Automation
