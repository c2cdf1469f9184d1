/*
 * Turns a cue file's JSON into an ordered list of mouth cues and answers which shape holds at a
 * time. Reading a file hands its text to the parser, which drops bad entries, counts them for a
 * single warning and returns a usable timeline even when nothing could be read. The lookup is a
 * binary search that relies on the order the parser enforces.
 */
#include "Infrastructure/Characters/LipSync/LipSyncTimeline.h"

#include "Engine/Core/Log.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace Hollowpine::Infrastructure::Characters::LipSync {
namespace {

bool IsTime(const nlohmann::json& value) { return value.is_number() && std::isfinite(value.get<double>()); }

} // namespace

// Stores the cues as given, so a caller making them in code must pass them sorted by start and not
// overlapping.
LipSyncTimeline::LipSyncTimeline(float duration, std::vector<MouthCue> cues, std::string source)
    : duration_(duration), cues_(std::move(cues)), source_(std::move(source)) {}

LipSyncTimeline LipSyncTimeline::Read(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        Engine::Log::Warning("[LipSync]: '" + path + "' cannot be read; the mouth rests");
        return {0.0f, {}, path};
    }
    std::stringstream text;
    text << in.rdbuf();
    return Parse(text.str(), path);
}

LipSyncTimeline LipSyncTimeline::Parse(std::string_view text, const std::string& name) {
    // With exceptions turned off, broken text gives a discarded value, which is not an object and
    // so ends in the same warning as a wrong top-level type.
    const auto document = nlohmann::json::parse(text, nullptr, false);
    if (!document.is_object()) {
        Engine::Log::Warning("[LipSync]: '" + name + "' is not a cue file; the mouth rests");
        return {0.0f, {}, name};
    }
    float duration = 0.0f;
    if (const auto metadata = document.find("metadata"); metadata != document.end() && metadata->is_object()) {
        if (const auto found = metadata->find("duration"); found != metadata->end() && IsTime(*found))
            duration = std::max(0.0f, found->get<float>());
    }
    std::vector<MouthCue> cues;
    int skipped = 0;
    const auto list = document.find("mouthCues");
    if (list != document.end() && list->is_array()) {
        for (const auto& entry : *list) {
            const auto start = entry.is_object() ? entry.find("start") : entry.end();
            const auto end = entry.is_object() ? entry.find("end") : entry.end();
            const auto value = entry.is_object() ? entry.find("value") : entry.end();
            if (!entry.is_object() || start == entry.end() || end == entry.end() || value == entry.end() ||
                !IsTime(*start) || !IsTime(*end) || !value->is_string()) {
                ++skipped;
                continue;
            }
            const auto shape = ParseMouthShape(value->get<std::string>());
            const MouthCue cue{start->get<float>(), end->get<float>(), shape.value_or(MouthShape::X)};
            // A cue ending before it starts, or starting before the last kept one ended.
            const bool backwards = cue.start < 0.0f || cue.end < cue.start;
            // Only kept cues count: after 0 to 0.5, a cue at 0.4 is dropped, and one at 0.5 is
            // kept because touching is not overlapping.
            const bool overlapping = !cues.empty() && cue.start < cues.back().end;
            if (!shape || backwards || overlapping) {
                ++skipped;
                continue;
            }
            cues.push_back(cue);
        }
    } else {
        // A missing list, or one that is not an array, counts as one bad cue so that the warning
        // is still given.
        ++skipped;
    }
    if (skipped > 0)
        Engine::Log::Warning("[LipSync]: '" + name + "' has " + std::to_string(skipped) +
                             " bad mouth cue(s), left out; the mouth rests there");
    // The duration never falls short of the cues: metadata of 1.0 with a last cue ending at 1.2
    // gives 1.2.
    if (!cues.empty()) duration = std::max(duration, cues.back().end);
    return {duration, std::move(cues), name};
}

MouthShape LipSyncTimeline::ShapeAt(float seconds) const {
    // The last cue starting at or before the time.
    const auto after = std::upper_bound(cues_.begin(), cues_.end(), seconds,
                                        [](float time, const MouthCue& cue) { return time < cue.start; });
    // Before the first cue, or with no cues, there is no previous element to step back to. With
    // cues at 0 to 0.2 and 0.5 to 0.7, a time of 0.3 finds the first, which is over, so the mouth
    // rests.
    if (after == cues_.begin()) return MouthShape::X;
    const auto& cue = *std::prev(after);
    return seconds < cue.end ? cue.shape : MouthShape::X;
}

} // namespace Hollowpine::Infrastructure::Characters::LipSync
