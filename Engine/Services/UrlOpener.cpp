#include "Engine/Services/UrlOpener.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/PercentEncoding.h"

#include <algorithm>
#include <cctype>
#include <spawn.h>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace Engine {

namespace {

constexpr std::size_t MaximumLength = 2048;

bool IsAsciiAlnum(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }
bool IsHex(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

// The characters a path, query or fragment may hold as they are. Left out on purpose:
// everything a shell would read (; | & $ ` < > quotes, backslash, brackets, * and !), and spaces.
bool IsPlainUrlCharacter(char c) {
    if (IsAsciiAlnum(c)) return true;
    constexpr std::string_view allowed = "-._~+,=:@/?#%";
    return allowed.find(c) != std::string_view::npos;
}

// Percent signs start an escape of two hex digits.
bool IsWellEscaped(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!IsPlainUrlCharacter(text[i])) return false;
        if (text[i] != '%') continue;
        // An escape needs two more characters: in "%2F" i + 2 is 2 with a size of 3, which passes,
        // while "%2" ends too early and is refused.
        if (i + 2 >= text.size() || !IsHex(text[i + 1]) || !IsHex(text[i + 2])) return false;
        i += 2;
    }
    return true;
}

// A host name: dot-separated labels of letters, digits and inner hyphens.
bool IsHostName(std::string_view host) {
    // 253 characters for the name and 63 for a label are the DNS limits.
    if (host.empty() || host.size() > 253) return false;
    std::size_t start = 0;
    // The bound includes host.size() so that a trailing dot is noticed: "a." leaves start at 2,
    // the last label is then empty and the name is refused.
    while (start <= host.size()) {
        const std::size_t dot = std::min(host.find('.', start), host.size());
        const std::string_view label = host.substr(start, dot - start);
        if (label.empty() || label.size() > 63 || label.front() == '-' || label.back() == '-') return false;
        if (!std::all_of(label.begin(), label.end(), [](char c) { return IsAsciiAlnum(c) || c == '-'; }))
            return false;
        start = dot + 1;
        if (dot == host.size()) break;
    }
    return true;
}

bool IsHttpsRest(std::string_view rest) {
    // "//host[:port][/path][?query][#fragment]"; no user name before the host.
    if (rest.substr(0, 2) != "//") return false;
    rest.remove_prefix(2);
    const std::size_t end = std::min(rest.find_first_of("/?#"), rest.size());
    std::string_view authority = rest.substr(0, end);
    // A user name cannot slip through here: in "me:pw@host" the text after the first colon is not
    // all digits, and "me@host" fails in IsHostName because of the '@'. A bracketed IPv6 host
    // fails the same way.
    if (const std::size_t colon = authority.find(':'); colon != std::string_view::npos) {
        const std::string_view port = authority.substr(colon + 1);
        if (port.empty() || port.size() > 5 || !std::all_of(port.begin(), port.end(), [](char c) { return c >= '0' && c <= '9'; })) return false;
        authority = authority.substr(0, colon);
    }
    return IsHostName(authority) && IsWellEscaped(rest.substr(end));
}

bool IsMailAddressText(std::string_view address) {
    const std::size_t at = address.find('@');
    if (at == std::string_view::npos || address.find('@', at + 1) != std::string_view::npos) return false;
    const std::string_view local = address.substr(0, at);
    if (local.empty() || local.size() > 64 || local.front() == '.' || local.back() == '.') return false;
    if (!std::all_of(local.begin(), local.end(), [](char c) { return IsAsciiAlnum(c) || c == '.' || c == '-' || c == '_' || c == '+'; }))
        return false;
    const std::string_view domain = address.substr(at + 1);
    return domain.find('.') != std::string_view::npos && IsHostName(domain);
}

bool IsMailtoRest(std::string_view rest) {
    // "local@domain[?subject=text]": one address, and at most the subject the game writes.
    // Any other field (attach=, cc=, a second ?) could make the mail program add a file or
    // a recipient the player never sees.
    const std::size_t query = std::min(rest.find('?'), rest.size());
    if (!IsMailAddressText(rest.substr(0, query))) return false;
    if (query == rest.size()) return true;
    constexpr std::string_view SubjectField = "?subject=";
    if (rest.substr(query, SubjectField.size()) != SubjectField) return false;
    const std::string_view subject = rest.substr(query + SubjectField.size());
    return subject.find_first_of("?=#/:@") == std::string_view::npos && IsWellEscaped(subject);
}

bool RealSpawn(const std::string& program, const std::vector<std::string>& arguments) {
    // Children that have ended are collected on the next opening, so none is left a zombie for long.
    static std::vector<pid_t> started;
    // With WNOHANG waitpid returns 0 only while the child still runs; its id (ended) or -1
    // (nothing left to wait for) both drop the entry.
    std::erase_if(started, [](pid_t child) { return waitpid(child, nullptr, WNOHANG) != 0; });

    // argv borrows the strings' own buffers, which outlive the spawn call, and must end with a
    // null pointer. Its first entry is by convention the program name.
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t child = 0;
    // The p variant searches PATH for the program. No shell parses the address, and failure comes
    // back as the return value.
    if (posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return false;
    started.push_back(child);
    return true;
}

// The function is created on first use and returned by reference, so SetSpawn can assign to it.
UrlOpener::Spawn& CurrentSpawn() {
    static UrlOpener::Spawn spawn = RealSpawn;
    return spawn;
}

} // namespace

bool UrlOpener::IsAllowed(std::string_view url) {
    if (url.empty() || url.size() > MaximumLength) return false;
    // Printable ASCII only: no control characters, spaces or raw non-ASCII bytes.
    if (!std::all_of(url.begin(), url.end(), [](char c) { return c > 0x20 && c < 0x7F; })) return false;
    const std::size_t colon = url.find(':');
    if (colon == std::string_view::npos) return false;
    std::string scheme(url.substr(0, colon));
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const std::string_view rest = url.substr(colon + 1);
    if (scheme == "https") return IsHttpsRest(rest);
    if (scheme == "mailto") return IsMailtoRest(rest);
    return false;
}

bool UrlOpener::Open(const std::string& url) {
    if (!IsAllowed(url)) {
        // The address itself is not written: it may hold anything.
        Log::Warning("[UrlOpener]: refused to open a link that is not a well-formed https or mailto address");
        return false;
    }
    // An accepted address starts with "https:" or "mailto:" in some letter case, so the program
    // cannot mistake it for an option beginning with a hyphen.
    if (!CurrentSpawn()(Program, {url})) {
        Log::Warning("[UrlOpener]: could not start xdg-open");
        return false;
    }
    return true;
}

bool UrlOpener::IsMailAddress(std::string_view address) {
    return address.size() <= MaximumLength && IsMailAddressText(address);
}

std::string UrlOpener::MailtoUrl(std::string_view address, std::string_view subject) {
    if (!IsMailAddress(address)) return {};
    std::string url = "mailto:" + std::string(address);
    if (!subject.empty()) url += "?subject=" + PercentEncode(subject);
    return url;
}

bool UrlOpener::OpenMail(std::string_view address, std::string_view subject) {
    const auto url = MailtoUrl(address, subject);
    if (url.empty()) {
        Log::Warning("[UrlOpener]: refused to write a mail to something that is not a plain mail address");
        return false;
    }
    return Open(url);
}

void UrlOpener::SetSpawn(Spawn spawn) { CurrentSpawn() = spawn ? std::move(spawn) : Spawn(RealSpawn); }

} // namespace Engine
