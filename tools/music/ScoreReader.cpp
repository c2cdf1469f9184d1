/*
 * Turns note data in JSON into a Score, stopping at the first fault. The document gives tracks, a
 * track gives bars, a bar is cut into words, and a word becomes notes at absolute ticks. A running
 * tick carries time from word to word, and each bar must fill exactly its beats. Beats per bar are
 * read before the tracks because that check needs them, and a bar count handed from track to track
 * holds them all to one length.
 */
#include "tools/music/ScoreReader.h"

#include "Engine/Core/Exceptions.h"
#include "tools/music/NoteText.h"

#include <algorithm>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>

namespace Hollowpine::Tools::Music {
namespace {

using Json = nlohmann::json;

// Does not return, so code after a failed check can rely on what was checked.
[[noreturn]] void Refuse(const std::string& message) { throw Engine::FormatException(message); }

void RefuseUnknownKeys(const Json& object, std::initializer_list<std::string_view> known, const std::string& where) {
    for (const auto& [key, value] : object.items()) {
        if (std::find(known.begin(), known.end(), key) == known.end()) Refuse(where + "unknown key '" + key + "'");
    }
}

int IntegerIn(const Json& object, const char* key, int low, int high, int fallback, const std::string& where) {
    if (!object.contains(key)) return fallback;
    const Json& value = object.at(key);
    if (!value.is_number_integer() || value.get<std::int64_t>() < low || value.get<std::int64_t>() > high)
        Refuse(where + "'" + key + "' must be a whole number from " + std::to_string(low) + " to " +
               std::to_string(high));
    return value.get<int>();
}

// Bar lines count as blanks, so they have no effect on timing. The views point into the caller's
// text, which must outlive them.
std::vector<std::string_view> Words(std::string_view text) {
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (at < text.size()) {
        while (at < text.size() && (text[at] == ' ' || text[at] == '\t' || text[at] == '|'))
            ++at;
        const std::size_t start = at;
        while (at < text.size() && text[at] != ' ' && text[at] != '\t' && text[at] != '|')
            ++at;
        if (at > start) words.push_back(text.substr(start, at - start));
    }
    return words;
}

// Keeps empty parts, unlike Words, so that position tells the field: 'C4::90' gives 'C4', '' and
// '90'. Empty text gives one empty part, so there is a first part in all cases.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (;;) {
        const auto end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return parts;
        start = end + 1;
    }
}

// What a word falls back on: velocity when it names none, and gate, the share of its written
// length that sounds.
struct TrackDefaults {
    int velocity;
    double gate;
};

// One word of a bar: PITCH[+PITCH...][:BEATS[:VELOCITY]] or R[:BEATS] for a rest; adds
// its notes at tick and returns its length.
std::int64_t ReadWord(std::string_view word, std::int64_t tick, const TrackDefaults& defaults, Track& track) {
    const auto fields = Split(word, ':');
    if (fields.size() > 3) Refuse("too many ':' in '" + std::string(word) + "'");
    const std::int64_t ticks = fields.size() > 1 ? TicksOf(fields[1]) : TicksPerBeat;
    if (fields[0] == "R") {
        if (fields.size() > 2) Refuse("a rest has no velocity: '" + std::string(word) + "'");
        return ticks;
    }
    int velocity = defaults.velocity;
    if (fields.size() > 2) {
        const std::string text(fields[2]);
        std::size_t used = 0;
        try {
            velocity = std::stoi(text, &used);
        } catch (const std::exception&) {
            used = 0;
        }
        // stoi stops at the first character that is no digit, so '80x' reads as 80 with used at 2
        // of 3 characters and is refused here.
        if (used != text.size() || velocity < 1 || velocity > 127)
            Refuse("a velocity is a whole number from 1 to 127: '" + std::string(word) + "'");
    }
    // A sounding length of whole ticks, never zero.
    const auto sounding =
        std::max<std::int64_t>(1, static_cast<std::int64_t>(static_cast<double>(ticks) * defaults.gate));
    for (const auto pitch : Split(fields[0], '+'))
        track.notes.push_back({tick, sounding, MidiKeyOf(pitch), velocity});
    // The written length, not the gated one: at gate 0.5 a one-beat note sounds for 240 ticks, yet
    // the next word starts 480 later.
    return ticks;
}

// barCount is 0 until the first track sets it; as an empty list of bars is refused, 0 cannot be a
// real count. index only names the track in messages until its own name is known.
Track ReadTrack(const Json& object, int beatsPerBar, std::size_t& barCount, std::size_t index) {
    std::string where = "track " + std::to_string(index + 1) + ": ";
    if (!object.is_object()) Refuse(where + "a track is an object");
    Track track;
    if (object.contains("name")) {
        if (!object.at("name").is_string()) Refuse(where + "'name' must be text");
        track.name = object.at("name").get<std::string>();
        where = "track '" + track.name + "': ";
    }
    RefuseUnknownKeys(object, {"name", "program", "drums", "volume", "pan", "reverb", "velocity", "gate", "bars"},
                      where);
    track.program = IntegerIn(object, "program", 1, 128, 1, where);
    if (object.contains("drums")) {
        if (!object.at("drums").is_boolean()) Refuse(where + "'drums' must be true or false");
        track.drums = object.at("drums").get<bool>();
    }
    track.volume = IntegerIn(object, "volume", 0, 127, track.volume, where);
    track.pan = IntegerIn(object, "pan", 0, 127, track.pan, where);
    track.reverb = IntegerIn(object, "reverb", 0, 127, track.reverb, where);
    TrackDefaults defaults{IntegerIn(object, "velocity", 1, 127, 80, where), 1.0};
    if (object.contains("gate")) {
        const Json& gate = object.at("gate");
        if (!gate.is_number() || gate.get<double>() <= 0.0 || gate.get<double>() > 1.0)
            Refuse(where + "'gate' must be a number above 0 and at most 1");
        defaults.gate = gate.get<double>();
    }
    if (!object.contains("bars") || !object.at("bars").is_array() || object.at("bars").empty())
        Refuse(where + "'bars' must be a list of bars");
    const Json& bars = object.at("bars");
    if (barCount != 0 && bars.size() != barCount)
        Refuse(where + "has " + std::to_string(bars.size()) + " bars where the first track has " +
               std::to_string(barCount));
    barCount = bars.size();

    const std::int64_t barTicks = beatsPerBar * TicksPerBeat;
    for (std::size_t bar = 0; bar < bars.size(); ++bar) {
        const std::string barWhere = where + "bar " + std::to_string(bar + 1) + ": ";
        if (!bars[bar].is_string()) Refuse(barWhere + "a bar is a text of notes");
        const std::int64_t barStart = static_cast<std::int64_t>(bar) * barTicks;
        std::int64_t tick = barStart;
        try {
            // get_ref hands out the string inside the JSON; a temporary copy could be gone while
            // the words still point into it.
            for (const auto word : Words(bars[bar].get_ref<const std::string&>()))
                tick += ReadWord(word, tick, defaults, track);
        } catch (const Engine::FormatException& error) {
            // A fault in a word knows neither track nor bar, so it is thrown again with both in
            // front.
            Refuse(barWhere + error.what());
        }
        // Whole ticks allow an exact test. At four beats the bar needs 1920: four plain notes
        // pass, while three make 1440 and are reported as 3.000000 beats. An empty text lasts 0
        // ticks and fails, so silence has to be written as rests.
        if (tick - barStart != barTicks) {
            Refuse(barWhere + "its notes last " + std::to_string(static_cast<double>(tick - barStart) / TicksPerBeat) +
                   " beats, not " + std::to_string(beatsPerBar));
        }
    }
    return track;
}

} // namespace

Score ScoreReader::Read(std::string_view jsonText) {
    Json root;
    try {
        root = Json::parse(jsonText);
    } catch (const Json::parse_error& error) {
        Refuse(std::string("not JSON: ") + error.what());
    }
    if (!root.is_object()) Refuse("the note data is one JSON object");
    RefuseUnknownKeys(root, {"title", "tempo", "beatsPerBar", "loop", "peakDecibels", "about", "tracks"}, "");
    // "about" is the composer's word on the piece (its mood, how it loops) for people only.
    if (root.contains("about") && !root.at("about").is_string()) Refuse("'about' must be text");
    Score score;
    if (root.contains("title")) {
        if (!root.at("title").is_string()) Refuse("'title' must be text");
        score.title = root.at("title").get<std::string>();
    }
    score.tempo = IntegerIn(root, "tempo", 20, 300, score.tempo, "");
    score.beatsPerBar = IntegerIn(root, "beatsPerBar", 1, 32, score.beatsPerBar, "");
    if (root.contains("loop")) {
        if (!root.at("loop").is_boolean()) Refuse("'loop' must be true or false");
        score.loop = root.at("loop").get<bool>();
    }
    if (root.contains("peakDecibels")) {
        const Json& peak = root.at("peakDecibels");
        if (!peak.is_number() || peak.get<double>() > 0.0 || peak.get<double>() < -40.0)
            Refuse("'peakDecibels' must be a number from -40 to 0");
        score.peakDecibels = peak.get<double>();
    }
    if (!root.contains("tracks") || !root.at("tracks").is_array() || root.at("tracks").empty())
        Refuse("'tracks' must be a list of tracks");
    std::size_t barCount = 0;
    for (std::size_t i = 0; i < root.at("tracks").size(); ++i)
        score.tracks.push_back(ReadTrack(root.at("tracks")[i], score.beatsPerBar, barCount, i));
    // A percussion channel and fifteen others: more tracks cannot each have their own.
    const auto melodic =
        std::count_if(score.tracks.begin(), score.tracks.end(), [](const Track& t) { return !t.drums; });
    if (melodic > 15) Refuse("at most 15 tracks that are not drums");
    // Each track has been held to this count of full bars, so one product fits them all: 8 bars of
    // 4 beats make 15360 ticks.
    score.lengthTicks = static_cast<std::int64_t>(barCount) * score.beatsPerBar * TicksPerBeat;
    return score;
}

} // namespace Hollowpine::Tools::Music
