#pragma once
// Where the game's read-only content is read from at run time. There are two folders:
// the source content (configuration, strings, our own pictures, credits) and the content
// the build makes (pictures taken from the vector set, rendered music and sounds). The
// build tree keeps them apart; an installed game has both merged in one folder. Until
// the application chooses (Game/Application/ContentFolder), the build tree's are used,
// which is what the tests and tools run against.
#include <string>

namespace Engine {

class ContentFolders {
public:
    [[nodiscard]] static const std::string& Source();
    [[nodiscard]] static const std::string& Generated();
    static void Use(std::string source, std::string generated);
    // Back to the build tree's folders.
    static void Reset();

    // The folders of the build this program was compiled in.
    [[nodiscard]] static std::string BuildTreeSource();
    [[nodiscard]] static std::string BuildTreeGenerated();
};

} // namespace Engine
