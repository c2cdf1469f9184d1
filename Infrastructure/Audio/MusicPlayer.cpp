/*
 * Steers two sources, a looping theme and a jingle, by comparing the theme asked for with the one
 * that plays. In silence a request starts its theme at once; otherwise the name is recorded, the
 * old theme fades out, and Update starts the new one when the old has been let go. A jingle holds
 * back new themes while it plays.
 */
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
        if (fade_ == Fade::Out) FadeIn(FadeInSeconds);
        return;
    }
    // requested_ already holds the new name, so a third theme asked for during the fade replaces
    // the second, which is then never heard. An empty name fades to silence.
    if (!current_.empty()) {
        FadeOut(FadeSeconds);
        return;
    }
    StartRequested(false);
}

void MusicPlayer::PlayJingle(const std::string& name) {
    EnsureSources();
    auto clip = RenderedAudio::Music(name);
    if (!clip) return;
    Engine::Log::Information("[MusicPlayer]: jingle '" + name + "'");
    Jingle().SetClip(std::move(clip));
    Jingle().Play();
    // With the request empty, the end of the fade leaves it equal to current_, so Update starts
    // nothing until PlayTheme is called again.
    requested_.clear();
    if (!current_.empty()) FadeOut(JingleFadeSeconds);
}

bool MusicPlayer::IsJinglePlaying() const {
    const auto* jingle = jingle_.Get();
    return jingle && jingle->IsPlaying();
}

void MusicPlayer::Update() {
    if (!AdvanceFade(Engine::Time::UnscaledDeltaTime())) return;
    if (!IsJinglePlaying() && requested_ != current_) {
        if (current_.empty())
            StartRequested(true);
        else
            FadeOut(FadeSeconds);
    }
}

bool MusicPlayer::AdvanceFade(double deltaSeconds) {
    if (fade_ == Fade::None) return true;
    const double step = deltaSeconds * fadeRate_;
    const double volume = Theme().Volume();
    if (fade_ == Fade::In) {
        Theme().SetVolume(static_cast<float>(std::min(volume + step, 1.0)));
        if (Theme().Volume() >= 1.0f) fade_ = Fade::None;
        return true;
    }
    if (volume - step > 0.0) {
        Theme().SetVolume(static_cast<float>(volume - step));
        return false;
    }
    fade_ = Fade::None;
    Theme().Stop();
    // Nothing keeps a theme that is not heard: its samples are let go.
    Theme().SetClip(nullptr);
    // The emptied name and the true result let Update start the next theme in this same frame.
    current_.clear();
    return true;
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

void MusicPlayer::StartRequested(bool fadeIn) {
    // Taken over before the clip is looked up: a theme whose file is missing still counts as
    // current, so Update does not ask for it again every frame.
    current_ = requested_;
    if (requested_.empty()) return;
    Engine::Log::Information("[MusicPlayer]: theme '" + requested_ + "'");
    // A missing file is named once by RenderedAudio; the theme then simply stays silent.
    Theme().SetClip(RenderedAudio::Theme(requested_));
    Theme().SetVolume(fadeIn ? 0.0f : 1.0f);
    Theme().Play();
    if (fadeIn) FadeIn(FadeInSeconds);
    hasStartedTheme_ = true;
}

void MusicPlayer::FadeOut(double seconds) {
    const double rate = 1.0 / seconds;
    // A jingle during a theme change raises the rate from 1 / 0.6 (about 1.67 per second) to 1 /
    // 0.2 = 5; a later PlayTheme cannot lower it again.
    fadeRate_ = fade_ == Fade::Out ? std::max(fadeRate_, rate) : rate;
    fade_ = Fade::Out;
}

void MusicPlayer::FadeIn(double seconds) {
    fadeRate_ = 1.0 / seconds;
    fade_ = Fade::In;
}

} // namespace Hollowpine::Infrastructure::Audio
