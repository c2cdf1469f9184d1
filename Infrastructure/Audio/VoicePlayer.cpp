/*
 * Plays a queue of voice clips on one source, one clip after the other, and drives a mouth and the
 * music's level along with them. Each way of speaking ends in SpeakAll, which clears the previous
 * utterance and lets StartNext find the first piece that can be heard. From then on Update does
 * the work: it notices when a clip has ended, starts the next or stops, and otherwise moves the
 * mouth to the elapsed time. current_ is the mark of a line under way, and it is set only after
 * its clip really plays.
 */
#include "Infrastructure/Audio/VoicePlayer.h"

#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioListener.h"
#include "Engine/Core/FrameRequests.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Time.h"
#include "Engine/Localization/LocalizationSettings.h"
#include "Infrastructure/Audio/AudioManager.h"
#include "Infrastructure/Audio/GameAudio.h"
#include "Infrastructure/Audio/RenderedAudio.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>

namespace Hollowpine::Infrastructure::Audio {
namespace {

namespace LipSync = Characters::LipSync;

// Set in Awake and cleared in OnDestroy, so Running can answer without going through Instance.
VoicePlayer* running = nullptr;

std::string FolderOf(const std::string& language) { return RenderedAudio::Folder() + "/Voices/" + language; }

// Rests a mouth, if it is still there.
void Rest(const std::weak_ptr<LipSync::IMouth>& mouth) {
    if (auto held = mouth.lock()) held->SetMouthShape(LipSync::MouthShape::X);
}

} // namespace

bool VoicePlayer::Speak(const std::string& line, std::weak_ptr<LipSync::IMouth> mouth) {
    return Speak(Engine::LocalizationSettings::SelectedLocale().Code(), line, std::move(mouth));
}

bool VoicePlayer::Speak(const std::string& language, const std::string& line, std::weak_ptr<LipSync::IMouth> mouth) {
    return SpeakAll(language, {line}, std::move(mouth));
}

bool VoicePlayer::SpeakAll(const std::vector<std::string>& lines, std::weak_ptr<LipSync::IMouth> mouth) {
    return SpeakAll(Engine::LocalizationSettings::SelectedLocale().Code(), lines, std::move(mouth));
}

bool VoicePlayer::SpeakAll(const std::string& language, const std::vector<std::string>& lines,
                           std::weak_ptr<LipSync::IMouth> mouth) {
    // Has to come first: Stop clears the queue and the mouth that are filled below.
    Stop();
    language_ = language;
    // Stored backwards so that the next piece can be popped off the end: lines A, B, C are kept as
    // C, B, A.
    queue_.assign(lines.rbegin(), lines.rend());
    mouth_ = std::move(mouth);
    if (StartNext()) {
        // Counted once for an utterance, however many pieces it has.
        ++spoken_;
        return true;
    }
    mouth_.reset();
    return false;
}

bool VoicePlayer::StartNext() {
    const auto& known = LanguageOf(language_);
    while (!queue_.empty()) {
        const auto line = std::move(queue_.back());
        queue_.pop_back();
        // Pieces the language's index does not list are passed over without a warning; only a
        // listed one with no usable file is worth naming.
        if (!known.voiced || !known.lines.contains(line)) continue;
        const auto path = FolderOf(language_) + "/" + line;
        std::error_code error;
        if (!std::filesystem::is_regular_file(path + ".ogg", error)) {
            if (warned_.insert(path).second)
                Engine::Log::Warning("[VoicePlayer]: '" + path +
                                     ".ogg' is missing; the line is shown without its voice");
            continue;
        }
        // Decoded for this line only: a run says hundreds of lines, and none is held after it.
        auto clip = Engine::AudioClip::Load(path + ".ogg");
        if (!clip) {
            if (warned_.insert(path).second)
                Engine::Log::Warning("[VoicePlayer]: '" + path +
                                     ".ogg' cannot be read; the line is shown without its voice");
            continue;
        }
        auto& source = Source();
        source.SetClip(std::move(clip));
        source.Play();
        if (!source.IsPlaying()) continue;
        current_ = line;
        elapsed_ = 0.0f;
        const auto held = mouth_.lock();
        // The track gets a plain pointer, null when there is no mouth, and does not keep the mouth
        // alive. Update must therefore swap the track when mouth_ expires.
        track_ = LipSync::LipSyncTrack(LipSync::LipSyncTimeline::Read(path + ".cues.json"), held.get());
        // Gives the mouth its first shape in the frame the sound starts, not one frame later.
        track_.Evaluate(0.0f);
        Engine::Log::Information("[VoicePlayer]: says '" + line + "' in " + language_);
        return true;
    }
    current_.clear();
    return false;
}

void VoicePlayer::Stop() {
    queue_.clear();
    if (source_) source_.Get()->Stop();
    // The track still points at the mouth, so it is told to stop only while that mouth exists, and
    // before mouth_ is reset.
    if (!mouth_.expired()) track_.Stop();
    track_ = {};
    Rest(mouth_);
    mouth_.reset();
    current_.clear();
}

bool VoicePlayer::IsSpeaking() const {
    const auto* source = source_.Get();
    return !current_.empty() && source && source->IsPlaying();
}

bool VoicePlayer::HasVoices(const std::string& language) { return LanguageOf(language).voiced; }

// Reads a language's index on first use and keeps the result even when it failed, so the file is
// opened and warned about once. The returned reference stays valid as more languages are added,
// because a std::map does not move its entries.
const VoicePlayer::Language& VoicePlayer::LanguageOf(const std::string& language) {
    if (const auto found = languages_.find(language); found != languages_.end()) return found->second;
    Language read;
    const auto index = FolderOf(language) + "/index.json";
    std::ifstream in(index);
    // With exceptions turned off, broken JSON gives a discarded value that is not an object, so it
    // takes the same warning path as a missing file. A readable index that says the language is
    // not voiced gives no warning.
    const auto document = in ? nlohmann::json::parse(in, nullptr, false) : nlohmann::json();
    if (document.is_object() && document.value("voiced", false) && document.contains("lines") &&
        document["lines"].is_object()) {
        read.voiced = true;
        for (const auto& [line, facts] : document["lines"].items())
            read.lines.insert(line);
    } else if (!document.is_object()) {
        Engine::Log::Warning("[VoicePlayer]: '" + index + "' is missing or unreadable; " + language +
                             " is shown without voices");
    }
    return languages_.emplace(language, std::move(read)).first->second;
}

Engine::AudioSource& VoicePlayer::Source() {
    if (!source_) {
        auto& object = GetSceneObject();
        const auto audio = GameAudio::Get();
        audio.Wire(object.GetOrAddComponent<AudioManager>());
        auto& source = object.AddComponent<Engine::AudioSource>();
        source.SetOutputAudioMixerGroup(audio.mixer->FindGroup(GameAudio::VoicesGroupName));
        source_ = &source;
    }
    return *source_.Get();
}

void VoicePlayer::Update() {
    const float delta = Engine::Time::UnscaledDeltaTime();
    // A line moves the mouth and ends by itself: the frame loop must not sleep through it,
    // unless the game is paused, when the line holds still until the pause ends (a window
    // event, which wakes the loop).
    if (!current_.empty() && !Engine::AudioListener::IsPaused()) Engine::FrameRequests::RequestFrame();
    if (!current_.empty()) {
        // A line is still current but its source has gone quiet: the clip has come to its end.
        if (!IsSpeaking()) {
            // The next piece of the utterance follows at once; after the last the mouth rests.
            if (mouth_.expired()) mouth_.reset();
            if (!StartNext()) Stop();
        } else if (!Engine::AudioListener::IsPaused()) {
            elapsed_ += delta;
            if (mouth_.expired()) {
                mouth_.reset();
                // The same cues go on without a mouth, so that Evaluate below does not reach
                // through a pointer to one that is gone.
                track_ = LipSync::LipSyncTrack(track_.Timeline(), nullptr);
            }
            track_.Evaluate(elapsed_);
        }
    }
    // Runs in silent frames too, as the music comes back up only after the voice has ended.
    Duck(delta);
}

void VoicePlayer::Duck(float deltaSeconds) {
    if (!duckingLooked_) {
        ducking_ = GameAudio::Get().mixer->FindGroup(GameAudio::MusicDuckingGroupName);
        // Remembered even if no group was found, so the search is not repeated every frame.
        duckingLooked_ = true;
    }
    const auto group = ducking_.lock();
    if (!group) return;
    const float target = IsSpeaking() ? DuckDecibels : 0.0f;
    const float level = group->VolumeDecibels();
    // An exact comparison is enough, since the last step is clamped to the target itself.
    if (level == target) return;
    Engine::FrameRequests::RequestFrame();
    // Going down takes 12 / 0.15 = 80 decibels per second, coming back 12 / 0.5 = 24. A frame of
    // 0.05 seconds thus lowers the music by 4 decibels or raises it by 1.2.
    const float rate = -DuckDecibels / (target < level ? DuckSeconds : ReleaseSeconds);
    const float step = rate * std::max(deltaSeconds, 0.0f);
    group->SetVolumeDecibels(target < level ? std::max(target, level - step) : std::min(target, level + step));
}

VoicePlayer* VoicePlayer::Running() { return running; }

void VoicePlayer::Awake() { running = this; }

void VoicePlayer::OnDestroy() {
    // Another player may have registered since; its entry must stay.
    if (running == this) running = nullptr;
    Rest(mouth_);
    // The mixer is shared by all scenes, so a player that goes away in the middle of a line would
    // otherwise leave the music turned down.
    if (const auto group = ducking_.lock()) group->SetVolumeDecibels(0.0f);
}

} // namespace Hollowpine::Infrastructure::Audio
