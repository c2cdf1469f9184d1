#pragma once
// The lines the build spoke, carried by the characters' skeletons: every line of
// Voices/<language>/index.json in the generated content whose cue file is there becomes
// an animation (named after the line) of each skeleton that has the lip-sync poses. The
// data carries one language's lines at a time: the selected language's when the lines
// are first made, then the language of the last line said.
#include "Infrastructure/Characters/LipSync/LipSyncSkeletonDataModifier.h"

#include <memory>
#include <optional>
#include <string>

namespace Hollowpine::Infrastructure::Characters::LipSync {

class SpokenLineAnimations {
  public:
    // From the first call on, every skeleton data read, and the data read already, carries
    // the lines; later calls do nothing.
    static void Install();

    // The lines of a language (read once per language); none where it has no voices.
    [[nodiscard]] static std::shared_ptr<const LipSyncSkeletonDataModifier> ModifierFor(const std::string& language);

    // Seconds of the build's recording of a line; 0 where the language has no voice for it.
    [[nodiscard]] static float Seconds(const std::string& language, const std::string& line);

    struct Line {
        std::string language;
        std::string name;
    };
    // The line whose cues a file holds: ".../Voices/de/Level.OutOfLives.cues.json" is
    // Level.OutOfLives in de; empty for any other file.
    [[nodiscard]] static std::optional<Line> LineOf(const std::string& cueFile);

    // Has the skeletons carry the lines of `language`, if they carry another's.
    static void Speaking(const std::string& language);
    // The language whose lines the skeletons carry; empty before Install.
    [[nodiscard]] static const std::string& Carried();

    // Forgets the lines read, and has the skeletons carry those of the content folder now
    // (another one) in the selected language.
    static void Forget();
};

} // namespace Hollowpine::Infrastructure::Characters::LipSync
