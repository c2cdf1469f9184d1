#pragma once
// SDL2_image, opened on its first use rather than linked: the game's pictures are SVG
// (drawn by the rasterizer) and its own cache, so PNG files are read and written only for
// screenshots and the odd bitmap, and the library brings the PNG, JPEG, TIFF and WebP
// codecs and theirs with it, each mapped and bound at every start.
#include <SDL_image.h>

#include <string>

namespace Engine {

struct ImageLibrary {
    decltype(&IMG_Load) load = nullptr;
    decltype(&IMG_SavePNG) savePng = nullptr;

    // The library of this run, opened at the first call (thread-safe); null with *error
    // set when it cannot be opened, and then on every later call too.
    [[nodiscard]] static const ImageLibrary* Get(std::string* error = nullptr);
    // For tests: the next Get opens this file instead (FileName puts the real one back).
    static void OpenNextAs(std::string fileName);
    // Opens the library with this file name, false with *error set (naming the library
    // and why) when it is missing or lacks a function; for Get, and for tests.
    static bool Open(const char* fileName, ImageLibrary& library, std::string* error);

    static constexpr const char* FileName = "libSDL2_image-2.0.so.0";
};

} // namespace Engine
