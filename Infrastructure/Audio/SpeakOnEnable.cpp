/*
 * Ties one spoken line to the time its object is enabled: OnEnable asks the voice player for it
 * and remembers whether it was heard, and OnDisable uses that to decide whether there is anything
 * to stop.
 */
#include "Infrastructure/Audio/SpeakOnEnable.h"

#include "Engine/Core/SceneObject.h"
#include "Infrastructure/Audio/VoicePlayer.h"

namespace Hollowpine::Infrastructure::Audio {

SpeakOnEnable& SpeakOnEnable::Add(Engine::SceneObject& object, std::string line,
                                  std::weak_ptr<Characters::LipSync::IMouth> mouth) {
    auto& speaker = object.AddComponent<SpeakOnEnable>();
    speaker.line = std::move(line);
    speaker.mouth = std::move(mouth);
    return speaker;
}

void SpeakOnEnable::OnEnable() {
    started_ = false;
    // The condition is asked once, here; a later change does not cut the line short.
    if (line.empty() || (when && !when())) return;
    started_ = VoicePlayer::Instance().Speak(line, mouth);
}

void SpeakOnEnable::OnDisable() {
    // Only our own line, and never by bringing the player up while the run ends.
    if (!started_) return;
    started_ = false;
    if (auto* player = VoicePlayer::Running(); player && player->CurrentLine() == line) player->Stop();
}

} // namespace Hollowpine::Infrastructure::Audio
