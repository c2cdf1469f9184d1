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
        const char* why = dlerror();
        if (error) *error = std::string("pictures cannot be read or written as files: ") + fileName +
                            " could not be loaded (" + (why ? why : "unknown reason") + ")";
        return false;
    }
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

const ImageLibrary* ImageLibrary::Get(std::string* error) {
    static std::once_flag once;
    static ImageLibrary library;
    static const ImageLibrary* loaded = nullptr;
    static std::string failure;
    std::call_once(once, [] {
        if (Open(FileName, library, &failure)) loaded = &library;
    });
    if (!loaded && error) *error = failure;
    return loaded;
}

} // namespace Engine
