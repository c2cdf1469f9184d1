/*
 * Turns two JSON documents into plain data: one language's voice settings, and the list of lines
 * to speak with their names and finished text. ReadJson opens and parses both and puts the path in
 * front of its errors. Settings are built by running Apply over one object after another, so a
 * later object overrides only the keys it holds. ReadSpokenLines expands each kind of list entry
 * and passes its wording through SpeakableText. SayAs is a separate step: the lines come back
 * without the sayAs table applied to them.
 */
#include "tools/voices/VoiceData.h"

#include "Infrastructure/Audio/VoiceTemplate.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace Hollowpine::Tools::Voices {
namespace {

nlohmann::json ReadJson(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error(path + ": cannot be opened");
    try {
        return nlohmann::json::parse(in);
    } catch (const nlohmann::json::exception& error) {
        throw std::runtime_error(path + ": " + error.what());
    }
}

// Changes only what `values` mentions, which is what lets a language's object be laid over the
// defaults. For the voice and the Festival voice, a key that is present but unusable clears the
// setting, while an absent key keeps it. Numbers and `why` of the wrong type are ignored.
void Apply(const nlohmann::json& values, VoiceSettings& settings) {
    if (!values.is_object()) return;
    if (const auto voice = values.find("voice"); voice != values.end()) {
        if (voice->is_string() && !voice->get<std::string>().empty())
            settings.voice = voice->get<std::string>();
        else
            settings.voice.reset();
    }
    const auto number = [&values](const char* key, int& into) {
        if (const auto found = values.find(key); found != values.end() && found->is_number()) into = found->get<int>();
    };
    number("rate", settings.rate);
    number("pitch", settings.pitch);
    number("range", settings.range);
    number("gap", settings.gap);
    if (const auto why = values.find("why"); why != values.end() && why->is_string())
        settings.why = why->get<std::string>();
    if (const auto festival = values.find("festival"); festival != values.end()) {
        if (festival->is_object() && festival->value("voice", nlohmann::json()).is_string())
            settings.festival = FestivalVoice{festival->value("voice", std::string()), festival->value("stretch", 1.0)};
        else
            settings.festival.reset();
    }
    // Entries are merged one by one, so a language adds to the defaults' table and overwrites
    // equal keys. An empty key is dropped because it would match everywhere in SayAs without
    // moving forward, and that loop would not end.
    if (const auto said = values.find("sayAs"); said != values.end() && said->is_object()) {
        for (const auto& [written, spoken] : said->items())
            if (!written.empty() && spoken.is_string()) settings.sayAs[written] = spoken.get<std::string>();
    }
}

// The search resumes behind the inserted text, so a replacement that contains `what` is not
// replaced again. `what` must not be empty.
void Replace(std::string& text, std::string_view what, std::string_view with) {
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

} // namespace

VoiceSettings ReadVoiceSettings(const std::string& path, const std::string& language) {
    const auto document = ReadJson(path);
    VoiceSettings settings;
    settings.voice.reset();
    if (const auto defaults = document.find("defaults"); defaults != document.end()) Apply(*defaults, settings);
    // Both voices are cleared again after the defaults, so only the language's own object can
    // supply one. Rate, pitch, range, gap, `why` and sayAs do carry over.
    settings.voice.reset();
    settings.festival.reset();
    const auto languages = document.find("languages");
    // The contains check must come before the lookup below: operator[] on a const JSON object
    // requires the key to exist.
    if (languages == document.end() || !languages->is_object() || !languages->contains(language)) return settings;
    Apply((*languages)[language], settings);
    return settings;
}

std::string SayAs(std::string_view text, const std::map<std::string, std::string>& sayAs) {
    if (sayAs.empty()) return std::string(text);
    // Points into the caller's map, so sorting copies no strings.
    std::vector<const std::pair<const std::string, std::string>*> longestFirst;
    for (const auto& entry : sayAs)
        longestFirst.push_back(&entry);
    // With keys "ab" and "abc", the text "abcd" must meet "abc" first; the search below takes the
    // first match.
    std::stable_sort(longestFirst.begin(), longestFirst.end(),
                     [](const auto* a, const auto* b) { return a->first.size() > b->first.size(); });
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    std::string said;
    // Byte by byte: a UTF-8 word cannot match in the middle of another character.
    for (std::size_t at = 0; at < text.size();) {
        if (isDigit(text[at])) {
            // A number is said whole or not at all: "7" is no part of "17".
            std::size_t end = at;
            while (end < text.size() && isDigit(text[end]))
                ++end;
            const auto number = std::string(text.substr(at, end - at));
            const auto found = sayAs.find(number);
            // The whole run of digits is looked up as one key: with "7" mapped to "seven", "7"
            // becomes "seven" and "17" stays "17".
            said += found != sayAs.end() ? found->second : number;
            at = end;
            continue;
        }
        const auto match = std::find_if(longestFirst.begin(), longestFirst.end(),
                                        [&](const auto* entry) { return text.substr(at).starts_with(entry->first); });
        if (match == longestFirst.end()) {
            said += text[at++];
            continue;
        }
        said += (*match)->second;
        at += (*match)->first.size();
    }
    return said;
}

std::string SpeakableText(std::string text, const std::vector<std::string>& values) {
    for (std::size_t i = 0; i < values.size(); ++i)
        Replace(text, "{" + std::to_string(i) + "}", values[i]);
    // Runs after the filling, so the inserted values are cleaned too. No-break spaces turn into
    // plain ones to keep words apart; the zero-width space and the soft hyphen vanish, which joins
    // the word around them.
    Replace(text, "\n", " ");
    Replace(text, "\u00A0", " ");
    Replace(text, "\u202F", " ");
    Replace(text, "\u200B", "");
    Replace(text, "\u00AD", "");
    return text;
}

std::vector<SpokenLine> ReadSpokenLines(const std::string& path, const Texts& texts,
                                        std::vector<std::string>& missing) {
    const auto document = ReadJson(path);
    std::vector<SpokenLine> lines;
    // Returns a pointer into `texts`, or null after noting the context in `missing`. An empty text
    // counts as missing.
    const auto text = [&texts, &missing](const std::string& context) -> const std::string* {
        if (const auto found = texts.find(context); found != texts.end() && !found->second.empty())
            return &found->second;
        missing.push_back(context);
        return nullptr;
    };
    // An absent key or one that is not an array gives an empty array, so its loop does nothing.
    const auto list = [&document](const char* key) {
        const auto found = document.find(key);
        return found != document.end() && found->is_array() ? *found : nlohmann::json::array();
    };

    for (const auto& entry : list("lines")) {
        if (!entry.is_string()) continue;
        const auto context = entry.get<std::string>();
        if (const auto* said = text(context)) lines.push_back({context, SpeakableText(*said, {})});
    }
    for (const auto& entry : list("places")) {
        const auto context = entry.value("line", std::string());
        const auto prefix = entry.value("names", std::string());
        const auto* said = text(context);
        if (!said || prefix.empty()) continue;
        // The map is sorted, so keys sharing a prefix stand together and the loop can stop at the
        // first that differs. With line "Level.Story" and prefix "Level.Name.", the key
        // "Level.Name.river" gives the line "Level.Story.river".
        for (auto place = texts.lower_bound(prefix); place != texts.end() && place->first.starts_with(prefix); ++place)
            lines.push_back(
                {context + "." + place->first.substr(prefix.size()), SpeakableText(*said, {place->second})});
    }
    for (const auto& entry : list("numbers")) {
        const auto context = entry.value("line", std::string());
        const auto own = entry.find("text");
        // An entry's own text wins over the translated one; the context then serves only as the
        // name and is not reported missing.
        const auto* said = own != entry.end() && own->is_string() ? own->get_ptr<const std::string*>() : text(context);
        if (!said) continue;
        // `to` is inclusive: 1 to 3 gives three lines. Without `from` and `to` the range is 0 to
        // -1, which gives none.
        for (int n = entry.value("from", 0); n <= entry.value("to", -1); ++n)
            lines.push_back({context + "." + std::to_string(n), SpeakableText(*said, {std::to_string(n)})});
    }
    for (const auto& entry : list("sentences")) {
        if (!entry.is_string()) continue;
        const auto context = entry.get<std::string>();
        const auto* said = text(context);
        if (!said) continue;
        int part = 0;
        for (const auto& piece : Infrastructure::Audio::VoiceTemplate::Split(*said)) {
            // Only pieces of wording become lines, and `part` counts only those: words,
            // placeholder, words gives parts 0 and 1.
            if (piece.placeholder < 0)
                lines.push_back(
                    {Infrastructure::Audio::VoiceTemplate::PartName(context, part++), SpeakableText(piece.words, {})});
        }
    }
    for (const auto& entry : list("pairs")) {
        const auto context = entry.value("line", std::string());
        const auto* said = text(context);
        if (!said) continue;
        const int from = entry.value("from", 0);
        const int to = entry.value("to", -1);
        // Every ordered pair gets a line: 1 to 3 makes nine, from "1x1" to "3x3", with a in {0}
        // and b in {1}.
        for (int a = from; a <= to; ++a)
            for (int b = from; b <= to; ++b)
                lines.push_back({context + "." + std::to_string(a) + "x" + std::to_string(b),
                                 SpeakableText(*said, {std::to_string(a), std::to_string(b)})});
    }
    return lines;
}

} // namespace Hollowpine::Tools::Voices
