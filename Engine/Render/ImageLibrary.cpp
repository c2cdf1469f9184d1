/*
 * Loads SDL2_image with dlopen and hands out its two functions from one shared record. The first
 * request opens the library under a mutex and records the outcome, failure included, which later
 * requests return without trying again until a new file name resets it.
 */
#include "Engine/Render/ImageLibrary.h"

#include <dlfcn.h>

#include <mutex>

namespace Engine {

namespace {

template <typename Function> bool Resolve(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

} // namespace

bool ImageLibrary::Open(const char* fileName, ImageLibrary& library, std::string* error) {
    void* handle = dlopen(fileName, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        // dlerror clears its message when read, so it is called once and kept.
        const char* why = dlerror();
        if (error) *error = std::string("pictures cannot be read or written as files: ") + fileName +
                            " could not be loaded (" + (why ? why : "unknown reason") + ")";
        return false;
    }
    // Filled on the side, so the caller's library stays untouched when a function is missing.
    ImageLibrary opened;
    if (!Resolve(handle, "IMG_Load", opened.load) || !Resolve(handle, "IMG_SavePNG", opened.savePng)) {
        dlclose(handle);
        if (error) *error = std::string("pictures cannot be read or written as files: ") + fileName +
                            " lacks a function the game needs";
        return false;
    }
    // Kept open for the rest of the run: the functions are used until the end.
    library = opened;
    return true;
}

namespace {

struct Opened {
    std::mutex mutex;
    std::string fileName = ImageLibrary::FileName;
    bool tried = false;
    ImageLibrary library;
    bool loaded = false;
    std::string failure;
};

// A function-local static is built at the first call, and C++ makes that thread-safe.
Opened& TheOpened() {
    static Opened opened;
    return opened;
}

} // namespace

const ImageLibrary* ImageLibrary::Get(std::string* error) {
    Opened& opened = TheOpened();
    std::lock_guard lock(opened.mutex);
    if (!opened.tried) {
        opened.tried = true;
        opened.loaded = Open(opened.fileName.c_str(), opened.library, &opened.failure);
    }
    if (!opened.loaded && error) *error = opened.failure;
    return opened.loaded ? &opened.library : nullptr;
}

// Pointers from an earlier Get point at the same record, so they see the functions of the next
// successful open.
void ImageLibrary::OpenNextAs(std::string fileName) {
    Opened& opened = TheOpened();
    std::lock_guard lock(opened.mutex);
    opened.fileName = std::move(fileName);
    opened.tried = false;
    opened.loaded = false;
    opened.failure.clear();
}

} // namespace Engine
