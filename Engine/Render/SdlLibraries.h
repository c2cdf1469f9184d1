#pragma once
// Reference-counted start and stop of the SDL parts the renderer uses, so that windows,
// headless renderers, font libraries and tests can each hold what they need.

namespace Engine {

// SDL's video subsystem (window, events).
class SdlVideoSubsystem {
public:
    SdlVideoSubsystem();  // throws Engine::InvalidOperationException when SDL cannot start
    ~SdlVideoSubsystem();
    SdlVideoSubsystem(const SdlVideoSubsystem&) = delete;
    SdlVideoSubsystem& operator=(const SdlVideoSubsystem&) = delete;
};

// SDL2_ttf.
class TtfLibrary {
public:
    TtfLibrary();  // throws Engine::InvalidOperationException when FreeType cannot start
    ~TtfLibrary();
    TtfLibrary(const TtfLibrary&) = delete;
    TtfLibrary& operator=(const TtfLibrary&) = delete;
};

} // namespace Engine
