/*
 * Hands the configured jingle name to the shared music player on state entry; an empty name plays
 * nothing.
 */
#include "Infrastructure/Audio/JingleOnStateEnter.h"

#include "Infrastructure/Audio/MusicPlayer.h"

namespace Hollowpine::Infrastructure::Audio {

void JingleOnStateEnter::OnEnterState() {
    if (!jingle.empty()) MusicPlayer::Instance().PlayJingle(jingle);
}

} // namespace Hollowpine::Infrastructure::Audio
