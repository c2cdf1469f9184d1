/*
 * Chooses a mouth shape for each phoneme and turns timed shapes into the cue list written beside a
 * spoken line. The renderer calls ShapeOfPhoneme for espeak-ng's events or ShapeOfArpabet for
 * Festival's segments, gathers the results with their start times, and passes them through
 * CuesFromShapes and then CuesToJson. The IPA path decodes UTF-8, skips marks and classifies the
 * first sound left; the other looks whole names up in a table. Nothing is remembered between
 * calls.
 */
#include "tools/voices/PhonemeMouths.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

namespace Hollowpine::Tools::Voices {
namespace {

// Decodes the next UTF-8 code point of `text` at `at`, moving `at` past it.
char32_t Next(std::string_view text, std::size_t& at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    // The lead byte gives the length and its low bits start the code point. For ə, bytes C9 99:
    // 0xC9 & 0x1F is 9, shifted by six is 0x240, and the low bits of 0x99 make it 0x259.
    int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    char32_t point = length == 1 ? lead : length == 2 ? (lead & 0x1F) : length == 3 ? (lead & 0x0F) : (lead & 0x07);
    for (int i = 1; i < length && at + i < text.size(); ++i)
        point = (point << 6) | (static_cast<unsigned char>(text[at + i]) & 0x3F);
    // In a sequence cut short this moves beyond the end of the text, so callers must loop on at <
    // size, not on equality.
    at += static_cast<std::size_t>(length);
    return point;
}

// Marks that change neither lips nor jaw: stress, length, ties, tones, diacritics.
bool IsMark(char32_t point) {
    // The last two ranges are the combining diacritics and the spacing modifier letters.
    return point == U'ˈ' || point == U'ˌ' || point == U'ː' || point == U'ˑ' || point == U'\'' || point == U',' ||
           point == U'-' || (point >= U'0' && point <= U'9') || (point >= 0x0300 && point <= 0x036F) ||
           (point >= 0x02B0 && point <= 0x02FF);
}

MouthShape ShapeOfSound(char32_t point) {
    // The named cases must come before the range test at the end, since many of them lie inside
    // its ranges and would otherwise become B.
    switch (point) {
    case U'm':
    case U'b':
    case U'p':
    case U'ɓ':
    case U'ʙ':
        return MouthShape::A;
    case U'f':
    case U'v':
    case U'ɱ':
    case U'ʋ':
    case U'ɸ':
    case U'β':
        return MouthShape::G;
    case U'l':
    case U'ɫ':
    case U'ʎ':
    case U'ɭ':
    case U'ɺ':
    case U'ʟ':
    case U'ɬ':
    case U'ɮ':
        return MouthShape::H;
    case U'u':
    case U'ʊ':
    case U'w':
    case U'y':
    case U'ʏ':
    case U'ʉ':
    case U'ɥ':
    case U'ʍ':
    case U'ɯ':
        return MouthShape::F;
    case U'o':
    case U'ɔ':
    case U'ɒ':
    case U'ø':
    case U'œ':
    case U'ɶ':
    case U'ɞ':
    case U'ɵ':
        return MouthShape::E;
    case U'a':
    case U'ɑ':
    case U'æ':
    case U'ä':
        return MouthShape::D;
    case U'e':
    case U'ɛ':
    case U'ə':
    case U'ɜ':
    case U'ʌ':
    case U'ɐ':
    case U'ɘ':
    case U'ɤ':
    case U'ɚ':
    case U'ɝ':
        return MouthShape::C;
    case U'_':
    case U' ':
        return MouthShape::X;
    default:
        break;
    }
    // Every other letter of the phonetic alphabet is a consonant made behind the lips, or
    // a close front vowel (i, ɪ, ɨ): teeth nearly together.
    if ((point >= U'a' && point <= U'z') || (point >= 0x0250 && point <= 0x02AF) || point == U'ç' || point == U'ð' ||
        point == U'θ' || point == U'χ' || point == U'ħ' || point == U'ŋ')
        return MouthShape::B;
    return MouthShape::X;
}

} // namespace

MouthShape ShapeOfPhoneme(std::string_view ipa) {
    for (std::size_t at = 0; at < ipa.size();) {
        const char32_t point = Next(ipa, at);
        // The first sound decides and the rest is not read: "ˈaɪ" skips the stress mark and takes
        // D from the a.
        if (!IsMark(point)) return ShapeOfSound(point);
    }
    return MouthShape::X;
}

MouthShape ShapeOfArpabet(std::string_view phone) {
    // Stress digits go first so that "ah0" and "ah1" both find "ah".
    while (!phone.empty() && phone.back() >= '0' && phone.back() <= '9')
        phone.remove_suffix(1);
    struct Sound {
        std::string_view phone;
        MouthShape shape;
    };
    // "pau" and "brth" have to be listed: being all letters, they would otherwise end up as B
    // instead of at rest.
    static constexpr Sound Sounds[] = {
        {"m", MouthShape::A},  {"b", MouthShape::A},  {"p", MouthShape::A},  {"em", MouthShape::A},
        {"f", MouthShape::G},  {"v", MouthShape::G},  {"l", MouthShape::H},  {"el", MouthShape::H},
        {"uw", MouthShape::F}, {"uh", MouthShape::F}, {"w", MouthShape::F},  {"ow", MouthShape::E},
        {"ao", MouthShape::E}, {"oy", MouthShape::E}, {"aa", MouthShape::D}, {"ae", MouthShape::D},
        {"ah", MouthShape::D}, {"ay", MouthShape::D}, {"aw", MouthShape::D}, {"eh", MouthShape::C},
        {"er", MouthShape::C}, {"ax", MouthShape::C}, {"axr", MouthShape::C}, {"ey", MouthShape::C},
        {"pau", MouthShape::X}, {"h#", MouthShape::X}, {"brth", MouthShape::X},
    };
    for (const auto& sound : Sounds)
        if (sound.phone == phone) return sound.shape;
    // The other consonants are made behind the lips, and "iy", "ih" with the teeth nearly
    // together; a name that is no phone at all rests.
    const bool letters = !phone.empty() && std::all_of(phone.begin(), phone.end(), [](char c) { return c >= 'a' && c <= 'z'; });
    return letters ? MouthShape::B : MouthShape::X;
}

std::vector<MouthCue> CuesFromShapes(const std::vector<TimedShape>& shapes, double duration) {
    const double length = std::max(0.0, duration);
    std::vector<MouthCue> cues;
    // Drops empty spans and lengthens the last cue when the shape repeats. Spans arrive end to
    // end, so lengthening cannot cover a gap.
    const auto add = [&cues](double start, double end, MouthShape shape) {
        if (end <= start) return;
        if (!cues.empty() && cues.back().shape == shape) {
            cues.back().end = static_cast<float>(end);
            return;
        }
        cues.push_back({static_cast<float>(start), static_cast<float>(end), shape});
    };
    double at = 0.0;
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        // Clamping keeps every start between the time already covered and the line's end, so a
        // late or backward time cannot make cues overlap. With D at 0.1, B at 0.3 and a length of
        // 0.5, the spans are X 0 to 0.1, D to 0.3 and B to 0.5.
        const double start = std::clamp(shapes[i].start, at, length);
        const double end = i + 1 < shapes.size() ? std::clamp(shapes[i + 1].start, start, length) : length;
        if (start > at) add(at, start, MouthShape::X);
        add(start, end, shapes[i].shape);
        at = std::max(at, end);
    }
    if (at < length) add(at, length, MouthShape::X);

    // Fold away shapes too short to see into the cue before.
    std::vector<MouthCue> kept;
    for (const auto& cue : cues) {
        // The first cue stays however short, having none before it to take its time.
        if (cue.end - cue.start < ShortestCueSeconds && !kept.empty()) {
            kept.back().end = cue.end;
            continue;
        }
        // Folding can bring equal shapes together: in D 0 to 0.2, B to 0.23, D to 0.4, the B lasts
        // 0.03 and joins the first D, which then takes in the second.
        if (!kept.empty() && kept.back().shape == cue.shape) {
            kept.back().end = cue.end;
            continue;
        }
        kept.push_back(cue);
    }
    // Reached when the length is zero, since any longer line has at least one cue by now.
    if (kept.empty()) kept.push_back({0.0f, static_cast<float>(length), MouthShape::X});
    return kept;
}

std::string CuesToJson(const std::vector<MouthCue>& cues, double duration) {
    // Rounds to milliseconds, which also hides the float's error: 0.1f widened to double is
    // slightly above 0.1 and is written as 0.1.
    const auto rounded = [](double seconds) { return std::round(seconds * 1000.0) / 1000.0; };
    nlohmann::json list = nlohmann::json::array();
    for (const auto& cue : cues)
        list.push_back({{"start", rounded(cue.start)},
                        {"end", rounded(cue.end)},
                        {"value", std::string(1, Infrastructure::Characters::LipSync::Letter(cue.shape))}});
    nlohmann::json document = {{"metadata", {{"duration", rounded(duration)}}}, {"mouthCues", list}};
    return document.dump(1) + "\n";
}

} // namespace Hollowpine::Tools::Voices
