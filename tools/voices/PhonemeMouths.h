#pragma once
// From the synthesiser's phonemes to the mouth cues of a line: each phoneme (its IPA
// spelling, as espeak-ng reports it with its time) takes one mouth shape, and the line's
// cues are the runs of equal shapes, with the mouth at rest before the first sound,
// during pauses and after the last.
#include "Infrastructure/Characters/LipSync/MouthShape.h"

#include <string>
#include <string_view>
#include <vector>

namespace Hollowpine::Tools::Voices {

using Infrastructure::Characters::LipSync::MouthCue;
using Infrastructure::Characters::LipSync::MouthShape;

// The shape of one phoneme; stress and length marks and tone numbers are ignored, a
// diphthong takes the shape of its first vowel, and a pause or anything unknown rests (X).
[[nodiscard]] MouthShape ShapeOfPhoneme(std::string_view ipa);

// The shape of one phoneme as Festival's English voices name them (the CMU set: "m",
// "aa", "uw", "pau" for a pause); stress digits are ignored, anything unknown rests (X).
[[nodiscard]] MouthShape ShapeOfArpabet(std::string_view phone);

struct TimedShape {
    double start = 0.0; // seconds from the line's start
    MouthShape shape = MouthShape::X;
};

// Shapes held for less than this are folded into the one before: a mouth cannot show them.
inline constexpr double ShortestCueSeconds = 0.05;

// The cues of a line `duration` seconds long whose sounds start at the given times (in
// order; an X is a pause). The cues cover [0, duration] without gaps or overlaps, in order;
// a line without sounds is one X cue.
[[nodiscard]] std::vector<MouthCue> CuesFromShapes(const std::vector<TimedShape>& shapes, double duration);

// The cues as the game reads them: {"metadata": {"duration"}, "mouthCues": [{"start", "end", "value"}]}.
[[nodiscard]] std::string CuesToJson(const std::vector<MouthCue>& cues, double duration);

} // namespace Hollowpine::Tools::Voices
