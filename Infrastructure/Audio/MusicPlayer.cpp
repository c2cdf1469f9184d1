#include "Infrastructure/Audio/MusicPlayer.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Time.h"
#include "Infrastructure/Audio/AudioManager.h"
#include "Infrastructure/Audio/GameAudio.h"
#include "Infrastructure/Audio/RenderedAudio.h"

#include <algorithm>

namespace Hollowpine::Infrastructure::Audio {

void MusicPlayer::PlayTheme(const std::string& name) {
    EnsureSources();
    requested_ = name;
    if (IsJinglePlaying()) return; // Update starts it once the jingle is over
    if (name == current_) {
        // Asked for again while it was giving way: it stays after all.
        if (fading_) {
            fading_ = false;
            Theme().SetVolume(1.0f);
        }
        return;
    }
    if (!current_.empty()) {
        if (!fading_) FadeOut(FadeSeconds);
        return;
    }
    StartRequested();
}

void MusicPlayer::PlayJingle(const std::string& name) {
    EnsureSources();
    auto clip = RenderedAudio::Music(name);
    if (!clip) return;
    Engine::Log::Information("[MusicPlayer]: jingle '" + name + "'");
    Jingle().SetClip(std::move(clip));
    Jingle().Play();
    requested_.clear();
    if (!current_.empty() && (!fading_ || fadeLeft_ > JingleFadeSeconds)) FadeOut(JingleFadeSeconds);
}

bool MusicPlayer::IsJinglePlaying() const {
    const auto* jingle = jingle_.Get();
    return jingle && jingle->IsPlaying();
}

void MusicPlayer::Update() {
    if (fading_) {
        fadeLeft_ -= Engine::Time::UnscaledDeltaTime();
        if (fadeLeft_ > 0.0) {
            Theme().SetVolume(static_cast<float>(fadeLeft_ / fadeLength_));
            return;
        }
        fading_ = false;
        Theme().Stop();
        current_.clear();
    }
    if (!IsJinglePlaying() && requested_ != current_) {
        if (current_.empty())
            StartRequested();
        else
            FadeOut(FadeSeconds);
    }
}

void MusicPlayer::EnsureSources() {
    if (theme_ && jingle_) return;
    auto& object = GetSceneObject();
    const auto audio = GameAudio::Get();
    audio.Wire(object.GetOrAddComponent<AudioManager>());
    const auto group = audio.mixer->FindGroup(GameAudio::MusicGroupName);
    auto& theme = object.AddComponent<Engine::AudioSource>();
    theme.SetOutputAudioMixerGroup(group);
    theme.SetLoop(true);
    auto& jingle = object.AddComponent<Engine::AudioSource>();
    jingle.SetOutputAudioMixerGroup(group);
    theme_ = &theme;
    jingle_ = &jingle;
}

Engine::AudioSource& MusicPlayer::Theme() {
    EnsureSources();
    return *theme_.Get();
}

Engine::AudioSource& MusicPlayer::Jingle() {
    EnsureSources();
    return *jingle_.Get();
}

void MusicPlayer::StartRequested() {
    current_ = requested_;
    if (requested_.empty()) return;
    Engine::Log::Information("[MusicPlayer]: theme '" + requested_ + "'");
    // A missing file is named once by RenderedAudio; the theme then simply stays silent.
    Theme().SetClip(RenderedAudio::Music(requested_));
    Theme().SetVolume(1.0f);
    Theme().Play();
    hasStartedTheme_ = true;
}

void MusicPlayer::FadeOut(double seconds) {
    fading_ = true;
    fadeLength_ = seconds;
    fadeLeft_ = seconds;
}

} // namespace Hollowpine::Infrastructure::Audio
