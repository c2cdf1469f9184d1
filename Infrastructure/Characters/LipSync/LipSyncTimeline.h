#pragma once
// The mouth cues of one spoken line, as the build's voice tool writes them beside the
// line's sound (<line>.cues.json): {"metadata": {"duration": seconds}, "mouthCues":
// [{"start", "end", "value": "A".."H" or "X"}]}. Reading never throws: cues whose times
// run backwards, overlap the one before or name an unknown shape are left out, with one
// warning naming the file, and where no cue holds the mouth rests (X).
#include "Infrastructure/Characters/LipSync/MouthShape.h"

#include <string>
#include <string_view>
#include <vector>

namespace Hollowpine::Infrastructure::Characters::LipSync {

class LipSyncTimeline {
  public:
    LipSyncTimeline() = default;
    LipSyncTimeline(float duration, std::vector<MouthCue> cues, std::string source = {});

    // The cues of a file; none (and one warning) when it is missing or unreadable.
    [[nodiscard]] static LipSyncTimeline Read(const std::string& path);
    // The cues of a text; `name` is what the warning calls it.
    [[nodiscard]] static LipSyncTimeline Parse(std::string_view text, const std::string& name);

    // Seconds of the recording.
    [[nodiscard]] float Duration() const { return duration_; }
    // In order, none overlapping.
    [[nodiscard]] const std::vector<MouthCue>& Cues() const { return cues_; }
    // The shape at a time: the cue holding it (from its start, up to its end), else X.
    [[nodiscard]] MouthShape ShapeAt(float seconds) const;
    // The file (or the name) the cues were read from; empty for cues made in code.
    [[nodiscard]] const std::string& Source() const { return source_; }

  private:
    float duration_ = 0.0f;
    std::vector<MouthCue> cues_;
    std::string source_;
};

} // namespace Hollowpine::Infrastructure::Characters::LipSync
