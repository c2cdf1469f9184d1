#pragma once
// The music and sounds the build renders from our note data into the generated content
// folder (Music/<name>.ogg, Audio/<name>.ogg). Sounds and jingles are decoded once per run
// and audio backend and then shared; themes are decoded by the backend only while they play
// and held only while something uses them, as a decoded theme takes megabytes. A file that is not
// there is named in one warning and plays as silence: the game goes on without it.
#include "Engine/Audio/AudioClip.h"

#include <memory>
#include <string>
#include <string_view>

namespace Hollowpine::Infrastructure::Audio {

class RenderedAudio {
  public:
    // A theme, streamed: Music/<name>.ogg of the folder. The same clip while one is held.
    [[nodiscard]] static std::shared_ptr<Engine::AudioClip> Theme(std::string_view name);
    // A jingle or other short music, decoded: Music/<name>.ogg of the folder.
    [[nodiscard]] static std::shared_ptr<Engine::AudioClip> Music(std::string_view name);
    // A sound effect: Audio/<name>.ogg of the folder.
    [[nodiscard]] static std::shared_ptr<Engine::AudioClip> Sound(std::string_view name);
    // Any sound file, decoded; empty when it is missing or cannot be read.
    [[nodiscard]] static std::shared_ptr<Engine::AudioClip> Load(const std::string& path);
    // Any sound file, streamed; empty when it is missing or cannot be read.
    [[nodiscard]] static std::shared_ptr<Engine::AudioClip> LoadStreamed(const std::string& path);

    // The generated content folder: the build's own unless set.
    [[nodiscard]] static const std::string& Folder();
    // Another folder (tests); empty goes back to the build's own. Forgets what was loaded.
    static void SetFolder(std::string folder);
    // Forgets every clip and every warning (a new run).
    static void Clear();
};

} // namespace Hollowpine::Infrastructure::Audio
