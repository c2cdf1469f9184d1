#pragma once
// The ears of the game. Pausing the listener pauses every playing source at once
// (the game's pause screen), and sources started meanwhile wait too.
namespace Engine {

class AudioListener {
public:
    static void SetPaused(bool paused);
    [[nodiscard]] static bool IsPaused();
};

} // namespace Engine
