/*
 * Ties SDL's video subsystem and SDL_ttf to the lifetime of objects: a constructor starts one or
 * throws with the library's message, and the destructor takes back that one counted start.
 */
#include "Engine/Render/SdlLibraries.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <string>

#include "Engine/Core/Exceptions.h"

namespace Engine {

SdlVideoSubsystem::SdlVideoSubsystem() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        throw InvalidOperationException(std::string("SDL video could not start: ") + SDL_GetError());
    }
}

SdlVideoSubsystem::~SdlVideoSubsystem() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }

TtfLibrary::TtfLibrary() {
    if (TTF_Init() != 0) {
        throw InvalidOperationException(std::string("SDL_ttf could not start: ") + TTF_GetError());
    }
}

TtfLibrary::~TtfLibrary() { TTF_Quit(); }

} // namespace Engine
