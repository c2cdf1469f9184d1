#pragma once
// libcurl, opened on the first request rather than linked: it and the TLS, Kerberos and
// LDAP libraries it pulls in take some 5 MB of memory, and nothing is fetched unless a
// remote service is configured.
#include <curl/curl.h>

#include <string>

namespace Engine {

struct CurlLibrary {
    decltype(&curl_global_init) globalInit = nullptr;
    decltype(&curl_easy_init) easyInit = nullptr;
    decltype(&curl_easy_setopt) easySetopt = nullptr;
    decltype(&curl_easy_perform) easyPerform = nullptr;
    decltype(&curl_easy_getinfo) easyGetinfo = nullptr;
    decltype(&curl_easy_strerror) easyStrerror = nullptr;
    decltype(&curl_easy_cleanup) easyCleanup = nullptr;
    decltype(&curl_slist_append) slistAppend = nullptr;
    decltype(&curl_slist_free_all) slistFreeAll = nullptr;

    // The library, loaded and initialised once (thread-safe); null with *error set when
    // it cannot be loaded.
    [[nodiscard]] static const CurlLibrary* Get(std::string* error = nullptr);
};

} // namespace Engine
