/*
 * Asks the music player for the scene's theme, or for its opening theme while no theme has started
 * in this run.
 */
#include "Infrastructure/Audio/SceneMusic.h"

#include "Infrastructure/Audio/MusicPlayer.h"

namespace Hollowpine::Infrastructure::Audio {

SceneMusic& SceneMusic::Add(Engine::SceneObject& object, std::string theme, std::string openingTheme) {
    auto& music = object.AddComponent<SceneMusic>();
    // The names are filled in after the component is added, so Start must run later to see them.
    music.theme = std::move(theme);
    music.openingTheme = std::move(openingTheme);
    return music;
}

void SceneMusic::Start() {
    auto& player = MusicPlayer::Instance();
    const bool opening = !openingTheme.empty() && !player.HasStartedTheme();
    player.PlayTheme(opening ? openingTheme : theme);
}

} // namespace Hollowpine::Infrastructure::Audio
