#pragma once
// Where the title and the pages of the story stand (Content/Screens/title.json): the
// section whose landscape each uses, the koala's place and size, and the page's line.
#include "Engine/Core/Math.h"

#include <string>
#include <vector>

namespace Hollowpine::Game {

struct ScreenStage {
    int section = 1;
    Engine::Vector2 koalaAt{-520, -180};
    float koalaHeight = 520.0f;
    std::string koalaAnimation = "idle";  // what the koala does while the page is up
    bool withFriend = true;
    std::string text; // a key of the string table Shell
};

struct TitleLayout {
    static constexpr const char* Resource = "Screens/title";

    ScreenStage title;
    std::vector<ScreenStage> intro;

    // The layout of the content folder; a file that cannot be read is named in one error
    // and leaves the title in the first place without a story.
    [[nodiscard]] static TitleLayout Load();
};

} // namespace Hollowpine::Game
