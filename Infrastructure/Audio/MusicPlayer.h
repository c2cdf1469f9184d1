#pragma once
// The game's music: one theme looping at a time, and jingles played once in its place.
// It lives on its own object across scene loads, so that a theme runs on through the
// loading screen; scenes only say which theme they want (SceneMusic). Everything it
// plays goes through the mixer's music group, and the object carries the audio manager
// of the game's mixer, so the music follows the music switch and volume.
// The sound device holds the samples of one theme at a time, decoded when it starts: a
// theme that gives way fades out and is let go, and the next one fades in after it. Jingles are short
// and decoded, so that they can start at once over the fading theme.
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/Object.h"
#include "Infrastructure/Singleton.h"

#include <string>

namespace Hollowpine::Infrastructure::Audio {

class MusicPlayer : public Singleton<MusicPlayer> {
  public:
    // A theme that gives way to another fades out over this long first.
    static constexpr double FadeSeconds = 0.6;
    // The theme gives way to a jingle faster: the jingle starts at once.
    static constexpr double JingleFadeSeconds = 0.2;
    // The theme that follows fades in over this long.
    static constexpr double FadeInSeconds = 0.3;

    // Loops the theme Music/<name>.ogg. The theme that plays already goes on undisturbed;
    // another fades out first, and the new one then fades in; while a jingle plays, the
    // theme waits for its end and then fades in. Started in silence, it starts at full volume.
    void PlayTheme(const std::string& name);
    // Plays the jingle Music/<name>.ogg once, at once, while the theme fades out. The
    // theme ends with it: the theme asked for next starts when the jingle is over. A
    // missing jingle leaves the theme playing.
    void PlayJingle(const std::string& name);

    // The theme asked for last; empty after a jingle until another is asked for.
    [[nodiscard]] const std::string& RequestedTheme() const { return requested_; }
    // The theme on the music source (fading out or not); empty when none is.
    [[nodiscard]] const std::string& CurrentTheme() const { return current_; }
    [[nodiscard]] bool IsJinglePlaying() const;
    // Whether any theme has started in this run (the opening theme plays only before).
    [[nodiscard]] bool HasStartedTheme() const { return hasStartedTheme_; }

  protected:
    // Unscaled time: the level's slowed cut-scenes must not slow the fades.
    void Update() override;

  private:
    enum class Fade { None, In, Out };

    Engine::AudioSource& Theme();
    Engine::AudioSource& Jingle();
    void EnsureSources();
    void StartRequested(bool fadeIn);
    // Fades run at a steady rate from the volume the theme has: a full fade takes this long.
    // A fade-out under way is never slowed down.
    void FadeOut(double seconds);
    void FadeIn(double seconds);
    // One frame of the fade; false while a fade-out still runs.
    bool AdvanceFade(double deltaSeconds);

    Engine::Ref<Engine::AudioSource> theme_;
    Engine::Ref<Engine::AudioSource> jingle_;
    std::string requested_;
    std::string current_;
    Fade fade_ = Fade::None;
    double fadeRate_ = 0.0; // volume per second
    bool hasStartedTheme_ = false;
};

} // namespace Hollowpine::Infrastructure::Audio
