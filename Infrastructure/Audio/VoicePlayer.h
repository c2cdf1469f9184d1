#pragma once
// The characters' voices: one spoken line at a time, in the child's language, from the
// files the build speaks (Voices/<language>/<line>.ogg of the generated content, with the
// line's mouth cues beside it). A new line stops the one before; while a line plays the
// music is pulled down and the speaker's mouth follows the cues. Lines go through the
// mixer's voice group, which follows the sound switch. A line without a voice (a language
// the synthesiser does not speak, a missing or unreadable file) is simply not heard: one
// warning names a missing file, and nothing waits for it.
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/Object.h"
#include "Infrastructure/Characters/LipSync/LipSyncTrack.h"
#include "Infrastructure/Characters/LipSync/Mouth.h"
#include "Infrastructure/Singleton.h"

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Hollowpine::Infrastructure::Audio {

class VoicePlayer : public Singleton<VoicePlayer> {
  public:
    // The music's level under a voice, and how fast it goes down and comes back.
    static constexpr float DuckDecibels = -12.0f;
    static constexpr float DuckSeconds = 0.15f;
    static constexpr float ReleaseSeconds = 0.5f;

    // Speaks a line of the selected language; false when it has no voice there.
    bool Speak(const std::string& line, std::weak_ptr<Characters::LipSync::IMouth> mouth = {});
    // Speaks a line of the given language ("de", "zh-Hans").
    bool Speak(const std::string& language, const std::string& line, std::weak_ptr<Characters::LipSync::IMouth> mouth);
    // Says lines one after the other as one utterance (a task: its numbers and words), in
    // the selected language; pieces without a voice are left out. False when none has one.
    bool SpeakAll(const std::vector<std::string>& lines, std::weak_ptr<Characters::LipSync::IMouth> mouth = {});
    bool SpeakAll(const std::string& language, const std::vector<std::string>& lines,
                  std::weak_ptr<Characters::LipSync::IMouth> mouth);
    // Stops the line that plays and rests its speaker's mouth.
    void Stop();

    [[nodiscard]] bool IsSpeaking() const;
    // The line that plays (of an utterance, the piece that plays); empty when none does.
    [[nodiscard]] const std::string& CurrentLine() const { return current_; }
    // Lines started in this run.
    [[nodiscard]] int SpokenCount() const { return spoken_; }
    // The player of this run if it is up; null otherwise (it is never created for this).
    [[nodiscard]] static VoicePlayer* Running();

    // Whether a language has voices at all (the build spoke it).
    [[nodiscard]] bool HasVoices(const std::string& language);

  protected:
    void Awake() override;
    // Unscaled time: a slowed cut-scene must not slow the mouth against the sound.
    void Update() override;
    void OnDestroy() override;

  private:
    struct Language {
        bool voiced = false;
        std::set<std::string, std::less<>> lines;
    };
    const Language& LanguageOf(const std::string& language);
    // Starts the next piece that can be heard; false when none is left.
    bool StartNext();
    Engine::AudioSource& Source();
    void Duck(float deltaSeconds);

    Engine::Ref<Engine::AudioSource> source_;
    std::weak_ptr<Engine::AudioMixerGroup> ducking_;
    bool duckingLooked_ = false;
    std::map<std::string, Language, std::less<>> languages_;
    std::set<std::string, std::less<>> warned_;
    Characters::LipSync::LipSyncTrack track_;
    std::weak_ptr<Characters::LipSync::IMouth> mouth_;
    std::string current_;
    std::string language_;
    std::vector<std::string> queue_; // pieces still to say, the next last
    float elapsed_ = 0.0f;
    int spoken_ = 0;
};

} // namespace Hollowpine::Infrastructure::Audio
