/*
 * Opens libcurl at run time and fills a table of function pointers that callers use in place of
 * linked functions. The first Get does all the work and later calls return its outcome, so a
 * failed load is not retried during the run. The table is handed out only when every symbol was
 * found and curl's global initialisation has been called.
 */
#include "Engine/Services/CurlLibrary.h"

#include <dlfcn.h>

#include <mutex>

namespace Engine {

namespace {

// The caller's pointer type is deduced from function, so each symbol is cast to the signature
// declared for its field in curl.h.
template <typename Function> bool Resolve(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

} // namespace

const CurlLibrary* CurlLibrary::Get(std::string* error) {
    static std::once_flag once;
    static CurlLibrary curl;
    static const CurlLibrary* loaded = nullptr;
    static std::string failure;
    std::call_once(once, [] {
        // Kept open for the rest of the run: curl's global state must outlive its handles.
        void* library = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
        if (!library) {
            const char* why = dlerror();
            failure = std::string("libcurl could not be loaded: ") + (why ? why : "unknown reason");
            return;
        }
        // The chain stops at the first missing symbol, leaving the later pointers null; that is
        // why a partly filled table is never published.
        const bool complete = Resolve(library, "curl_global_init", curl.globalInit) &&
                              Resolve(library, "curl_easy_init", curl.easyInit) &&
                              Resolve(library, "curl_easy_setopt", curl.easySetopt) &&
                              Resolve(library, "curl_easy_perform", curl.easyPerform) &&
                              Resolve(library, "curl_easy_getinfo", curl.easyGetinfo) &&
                              Resolve(library, "curl_easy_strerror", curl.easyStrerror) &&
                              Resolve(library, "curl_easy_cleanup", curl.easyCleanup) &&
                              Resolve(library, "curl_slist_append", curl.slistAppend) &&
                              Resolve(library, "curl_slist_free_all", curl.slistFreeAll);
        if (!complete) {
            failure = "libcurl lacks a function the game needs";
            return;
        }
        curl.globalInit(CURL_GLOBAL_DEFAULT);
        // Set last: a non-null loaded tells Get that the steps above were completed.
        loaded = &curl;
    });
    if (!loaded && error) *error = failure;
    return loaded;
}

} // namespace Engine
