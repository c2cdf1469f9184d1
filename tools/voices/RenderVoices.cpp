// Speaks the lines of one language for the game, at build time:
//   hollowpine-voices --language de --strings de.po --settings voices.json --lines lines.json
//                     --sox /usr/bin/sox --out build/Content/Voices/de [--festival /usr/bin/festival]
// For every line it writes <name>.ogg (the synthesiser's speech, made OGG Vorbis by sox)
// and <name>.cues.json (the mouth shapes, from the phonemes the synthesiser reports with
// their times), and last the folder's index.json. espeak-ng speaks, or Festival where the
// settings give the language a Festival voice and the build has Festival with that voice.
// A line whose text and settings are those of the last run is not spoken again. A
// language without a voice gets an index that says so, and the build goes on.
#include "Engine/Localization/PoFile.h"
#include "tools/voices/PhonemeMouths.h"
#include "tools/voices/VoiceData.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <espeak-ng/speak_lib.h>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <nlohmann/json.hpp>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace {

using namespace Hollowpine::Tools::Voices;
namespace fs = std::filesystem;

// Bump when the way lines are spoken changes, so every line is spoken again.
constexpr const char* RenderVersion = "4";

struct Speech {
    std::vector<std::int16_t> samples;
    std::vector<TimedShape> shapes;
};

Speech* speaking = nullptr;

int Collect(short* samples, int count, espeak_EVENT* events) {
    if (!speaking) return 1;
    if (samples && count > 0) speaking->samples.insert(speaking->samples.end(), samples, samples + count);
    for (auto* event = events; event && event->type != espeakEVENT_LIST_TERMINATED; ++event) {
        const double at = event->audio_position / 1000.0;
        if (event->type == espeakEVENT_PHONEME) {
            const std::string ipa(event->id.string, strnlen(event->id.string, sizeof(event->id.string)));
            speaking->shapes.push_back({at, ShapeOfPhoneme(ipa)});
        } else if (event->type == espeakEVENT_END) {
            speaking->shapes.push_back({at, MouthShape::X});
        }
    }
    return 0;
}

std::uint64_t Fnv1a(const std::string& text) {
    std::uint64_t hash = 1469598103934665603ull;
    for (const unsigned char c : text)
        hash = (hash ^ c) * 1099511628211ull;
    return hash;
}

bool WriteWav(const std::string& path, const std::vector<std::int16_t>& samples, int rate) {
    std::ofstream out(path, std::ios::binary);
    const auto u32 = [&out](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    const auto u16 = [&out](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    const auto bytes = static_cast<std::uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(static_cast<std::uint32_t>(rate));
    u32(static_cast<std::uint32_t>(rate * 2));
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(bytes);
    out.write(reinterpret_cast<const char*>(samples.data()), bytes);
    return static_cast<bool>(out);
}

// Takes off espeak-ng's silence before and after the speech, keeping a breath of it, so
// that pieces said one after the other (a task's numbers and words) follow closely. The
// phoneme times move with the start.
void TrimSilence(Speech& speech, int rate) {
    constexpr int quiet = 250; // of 32767
    const auto loud = [](std::int16_t sample) { return sample > quiet || sample < -quiet; };
    const auto first = std::find_if(speech.samples.begin(), speech.samples.end(), loud);
    if (first == speech.samples.end()) return;
    const auto last = std::find_if(speech.samples.rbegin(), speech.samples.rend(), loud).base();
    const auto lead = std::max<std::ptrdiff_t>(0, (first - speech.samples.begin()) - rate / 50);
    const auto tail = std::min<std::ptrdiff_t>(speech.samples.end() - last, rate / 16);
    speech.samples.erase(last + tail, speech.samples.end());
    speech.samples.erase(speech.samples.begin(), speech.samples.begin() + lead);
    const double shift = static_cast<double>(lead) / rate;
    for (auto& shape : speech.shapes)
        shape.start = std::max(0.0, shape.start - shift);
}

int Run(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    for (const auto& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Whether the voice reads the whole text in its own language. Where its dictionary lacks
// a script (kanji for the Japanese voice, hanzi for the Mandarin one) espeak-ng switches to
// another language and spells out the characters' names ("(en)chinese letter"): such a
// line is better left unspoken than said as gibberish.
bool ReadsAsItself(const std::string& text) {
    const void* at = text.c_str();
    while (at) {
        const char* phonemes = espeak_TextToPhonemes(&at, espeakCHARS_UTF8, espeakPHONEMES_IPA);
        if (phonemes && std::strchr(phonemes, '(')) return false;
    }
    return true;
}

// Festival, run on a script of ours: true when it ran and ended well.
bool RunFestival(const std::string& festival, const fs::path& script, const std::string& text) {
    std::ofstream(script) << text;
    return Run({festival, "-b", script.string()}) == 0;
}

// Whether Festival has the voice. Its name goes into a script: only a plain name is taken.
bool FestivalHas(const std::string& festival, const std::string& voice, const fs::path& folder) {
    if (voice.empty() || !std::all_of(voice.begin(), voice.end(), [](char c) {
            return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
        }))
        return false;
    const auto script = folder / ".festival-voice.scm";
    const bool has =
        RunFestival(festival, script, "(if (member '" + voice + " (voice.list)) (exit 0) (exit 3))\n");
    fs::remove(script);
    return has;
}

// A 16-bit mono PCM WAV file's samples and rate; false for anything else.
bool ReadWav(const fs::path& path, std::vector<std::int16_t>& samples, int& rate) {
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto u16 = [&bytes](std::size_t at) {
        return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                          (static_cast<unsigned char>(bytes[at + 1]) << 8));
    };
    const auto u32 = [&](std::size_t at) { return static_cast<std::uint32_t>(u16(at) | (u16(at + 2) << 16)); };
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) return false;
    bool format = false;
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const auto id = bytes.substr(at, 4);
        const std::size_t size = u32(at + 4);
        const std::size_t body = at + 8;
        if (body + size > bytes.size()) return false;
        if (id == "fmt " && size >= 16) {
            format = u16(body) == 1 && u16(body + 2) == 1 && u16(body + 14) == 16;
            rate = static_cast<int>(u32(body + 4));
        } else if (id == "data" && format) {
            samples.resize(size / 2);
            std::memcpy(samples.data(), bytes.data() + body, samples.size() * 2);
            return rate > 0;
        }
        at = body + size + (size & 1);
    }
    return false;
}

// A line spoken by a Festival voice: its samples, and its phones (Festival's segments,
// each with the time it ends) as the shapes of the mouth from their starts.
bool SpeakWithFestival(const std::string& festival, const FestivalVoice& voice, const std::string& text,
                       const fs::path& folder, Speech& speech, int& rate) {
    std::string quoted;
    for (const char c : text) {
        if (c == '\\' || c == '"') quoted += '\\';
        quoted += c;
    }
    const auto wav = folder / ".festival.wav";
    const auto phones = folder / ".festival-phones.txt";
    std::ostringstream script;
    script << "(voice_" << voice.voice << ")\n"
           // Slower: an HTS voice by its engine's speed, any other by Festival's durations.
           << "(Parameter.set 'Duration_Stretch " << voice.stretch << ")\n"
           << "(set! hts_engine_params (append hts_engine_params (list (list \"-r\" " << 1.0 / voice.stretch
           << "))))\n"
           << "(set! u (utt.synth (Utterance Text \"" << quoted << "\")))\n"
           << "(utt.save.wave u \"" << wav.string() << "\" 'riff)\n"
           << "(set! f (fopen \"" << phones.string() << "\" \"w\"))\n"
           << "(mapcar (lambda (s) (format f \"%s %.3f\\n\" (item.name s) (item.feat s 'end)))"
           << " (utt.relation.items u 'Segment))\n"
           << "(fclose f)\n";
    const auto scriptFile = folder / ".festival.scm";
    const bool ran = RunFestival(festival, scriptFile, script.str()) && ReadWav(wav, speech.samples, rate);
    double start = 0.0;
    std::ifstream read(phones);
    std::string phone;
    double end = 0.0;
    while (ran && read >> phone >> end) {
        speech.shapes.push_back({start, ShapeOfArpabet(phone)});
        start = end;
    }
    speech.shapes.push_back({start, MouthShape::X});
    for (const auto& file : {wav, phones, scriptFile})
        fs::remove(file);
    return ran && !speech.samples.empty();
}

void WriteText(const fs::path& path, const std::string& text) {
    const auto temporary = fs::path(path).concat(".part");
    std::ofstream(temporary) << text;
    fs::rename(temporary, path);
}

int Main(int argc, char** argv) {
    std::map<std::string, std::string> options;
    for (int i = 1; i + 1 < argc; i += 2)
        options[argv[i]] = argv[i + 1];
    for (const char* needed : {"--language", "--strings", "--settings", "--lines", "--sox", "--out"}) {
        if (!options.contains(needed)) {
            std::cerr << "hollowpine-voices: " << needed << " is missing\n";
            return 2;
        }
    }
    const auto language = options["--language"];
    const fs::path out = options["--out"];
    fs::create_directories(out);

    const auto settings = ReadVoiceSettings(options["--settings"], language);
    const auto unvoiced = [&](const std::string& why) {
        std::cout << "Voices: " << language << " goes without voices (" << why << ")\n";
        // What an earlier run spoke for it goes, so that nothing is installed for it.
        for (const auto& file : fs::directory_iterator(out)) {
            const auto name = file.path().filename().string();
            if (name.ends_with(".ogg") || name.ends_with(".cues.json")) fs::remove(file.path());
        }
        WriteText(out / "index.json",
                  nlohmann::json{{"language", language}, {"voiced", false}, {"why", why}}.dump(1) + "\n");
        return 0;
    };
    if (!settings.voice)
        return unvoiced(settings.why.empty() ? "Content/Voices/voices.json gives it no voice" : settings.why);

    const auto po = Engine::PoFile::Read(options["--strings"]);
    if (!po.Parsed()) {
        for (const auto& problem : po.Problems())
            std::cerr << problem << "\n";
        return 1;
    }
    Texts texts;
    for (const auto& entry : po.Entries()) {
        if (!entry.context.empty() && !entry.IsPlural() && entry.IsTranslated())
            texts[entry.context] = entry.translations.front();
    }
    std::vector<std::string> missing;
    auto lines = ReadSpokenLines(options["--lines"], texts, missing);
    for (auto& line : lines)
        line.text = SayAs(line.text, settings.sayAs);
    for (const auto& context : missing)
        std::cout << "Voices: " << language << " has no translated text for " << context << "\n";

    // Festival where the settings prefer one of its voices and the build has it; espeak-ng
    // otherwise, and always where Festival is missing.
    std::optional<FestivalVoice> festival;
    if (settings.festival && options.contains("--festival")) {
        if (FestivalHas(options["--festival"], settings.festival->voice, out))
            festival = settings.festival;
        else
            std::cout << "Voices: " << language << ": Festival has no voice '" << settings.festival->voice
                      << "'; espeak-ng speaks it\n";
    }
    int rate = 0;
    if (!festival) {
        rate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr,
                                 espeakINITIALIZE_PHONEME_EVENTS | espeakINITIALIZE_PHONEME_IPA |
                                     espeakINITIALIZE_DONT_EXIT);
        if (rate <= 0) return unvoiced("espeak-ng cannot start: its data is not installed");
        // Voices are chosen by their language code ("en-gb"), as espeak-ng --voices lists them.
        espeak_VOICE wanted{};
        wanted.languages = settings.voice->c_str();
        if (espeak_SetVoiceByProperties(&wanted) != EE_OK)
            return unvoiced("espeak-ng has no voice '" + *settings.voice + "'");
        espeak_SetSynthCallback(Collect);
        espeak_SetParameter(espeakRATE, settings.rate, 0);
        espeak_SetParameter(espeakPITCH, settings.pitch, 0);
        espeak_SetParameter(espeakRANGE, settings.range, 0);
        espeak_SetParameter(espeakWORDGAP, settings.gap, 0);
    }

    // What the last run made, so that unchanged lines are kept.
    nlohmann::json before;
    if (std::ifstream in(out / "index.json"); in) before = nlohmann::json::parse(in, nullptr, false);
    const auto known = before.is_object() && before.contains("lines") && before["lines"].is_object()
                           ? before["lines"]
                           : nlohmann::json::object();

    const auto voiceFacts = (festival ? "festival|" + festival->voice + "|" + std::to_string(festival->stretch)
                                      : *settings.voice + "|" + std::to_string(settings.rate) + "|" +
                                            std::to_string(settings.pitch) + "|" + std::to_string(settings.range) +
                                            "|" + std::to_string(settings.gap)) +
                            "|" + RenderVersion;
    nlohmann::json index = {{"language", language},
                            {"voiced", true},
                            {"synthesiser", festival ? "festival" : "espeak-ng"},
                            {"voice", festival ? festival->voice : *settings.voice}};
    nlohmann::json made = nlohmann::json::object();
    int spoken = 0;
    const auto wav = out / ".speaking.wav";
    for (const auto& line : lines) {
        const auto hash = std::to_string(Fnv1a(line.text + "|" + voiceFacts));
        const auto ogg = out / (line.name + ".ogg");
        const auto cues = out / (line.name + ".cues.json");
        if (known.contains(line.name) && known[line.name].value("hash", std::string()) == hash && fs::exists(ogg) &&
            fs::exists(cues)) {
            made[line.name] = known[line.name];
            continue;
        }
        Speech speech;
        int lineRate = rate;
        if (festival) {
            if (!SpeakWithFestival(options["--festival"], *festival, line.text, out, speech, lineRate)) {
                std::cerr << "Voices: " << language << ": Festival could not say " << line.name << "\n";
                continue;
            }
        } else {
            if (!ReadsAsItself(line.text)) {
                std::cout << "Voices: " << language << ": the voice cannot read all of " << line.name
                          << "; it stays silent\n";
                continue;
            }
            speaking = &speech;
            const auto result = espeak_Synth(line.text.c_str(), line.text.size() + 1, 0, POS_CHARACTER, 0,
                                             espeakCHARS_UTF8, nullptr, nullptr);
            espeak_Synchronize();
            speaking = nullptr;
            if (result != EE_OK || speech.samples.empty()) {
                std::cerr << "Voices: " << language << ": espeak-ng could not say " << line.name << "\n";
                continue;
            }
        }
        TrimSilence(speech, lineRate);
        const double duration = static_cast<double>(speech.samples.size()) / lineRate;
        // Festival's HTS voice comes out some 5 dB below espeak-ng's: brought up to about
        // the same loudness (its peaks are higher for the same loudness).
        std::vector<std::string> sox{options["--sox"], "-q", wav.string(), "-C", "0", ogg.string()};
        if (festival) sox.insert(sox.end(), {"gain", "-n", "-4"});
        if (!WriteWav(wav.string(), speech.samples, lineRate) || Run(sox) != 0) {
            std::cerr << "Voices: " << language << ": sox could not write " << ogg.string() << "\n";
            return 1;
        }
        WriteText(cues, CuesToJson(CuesFromShapes(speech.shapes, duration), duration));
        made[line.name] = {{"hash", hash}, {"duration", std::round(duration * 1000.0) / 1000.0}};
        ++spoken;
    }
    fs::remove(wav);
    // Lines no longer on the list leave with their files.
    for (const auto& [name, facts] : known.items()) {
        if (made.contains(name)) continue;
        fs::remove(out / (name + ".ogg"));
        fs::remove(out / (name + ".cues.json"));
    }
    if (!festival) espeak_Terminate();
    index["lines"] = made;
    WriteText(out / "index.json", index.dump(1) + "\n");
    std::cout << "Voices: " << language << ": " << spoken << " of " << lines.size() << " lines spoken\n";
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    try {
        return Main(argc, argv);
    } catch (const std::exception& error) {
        std::cerr << "hollowpine-voices: " << error.what() << "\n";
        return 1;
    }
}
