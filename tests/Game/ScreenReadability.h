#pragma once
// Checks a screen as it is drawn now, the way a child meets it: every text that can be
// seen reaches the game's minimum contrast against the pixels behind it, and every
// control that can be tapped is large enough for a finger on its short side. The texts
// are found in the widget tree; what lies behind each is drawn once without any text.
#include <string>
#include <vector>

namespace Engine {
class SceneRenderer;
}

namespace Hollowpine::Game::Testing {

// 105 canvas units at 1920 x 1080: about 12 mm on a 10-inch tablet.
inline constexpr float SmallestControl = 105.0f;

struct ReadabilityReport {
    // One line per failure, naming the screen and the widget.
    std::vector<std::string> problems;
    int textsChecked = 0;
    int controlsChecked = 0;
};

// Draws the active scene (twice) with `scene` and checks it; `screen` names it in the report.
[[nodiscard]] ReadabilityReport CheckReadability(const std::string& screen, Engine::SceneRenderer& scene);

} // namespace Hollowpine::Game::Testing
