#pragma once
// Reads the game's text resources ("Configuration/LevelsConfiguration_x12") from
// the content folder, where each is a .json file.
#include <functional>
#include <string>

namespace Hollowpine::Multiplication::App::Problems::Configuration {

using TextResourceReader = std::function<std::string(const std::string& resourceName)>;

class TextResources {
public:
    // The text of <content folder>/<resourceName>.json; a missing file fails with an
    // error naming the resource and the path.
    [[nodiscard]] static std::string Read(const std::string& resourceName);
    // The content folder: the build's Content folder unless set (an installed game
    // points it at share/hollowpine-tables).
    static void SetContentFolder(std::string folder);
    [[nodiscard]] static const std::string& ContentFolder();
};

} // namespace Hollowpine::Multiplication::App::Problems::Configuration
