#pragma once
// Hands a web or mail address to the desktop ("xdg-open"), which opens the browser or
// the mail program. Only well-formed https and mailto addresses go out, and only as a
// single argument of a program started without a shell; anything else is refused with
// one log line and starts nothing.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class UrlOpener {
public:
    static constexpr const char* Program = "xdg-open";

    // Starts `program` with `arguments` (argv[1..]); false when it could not be started.
    using Spawn = std::function<bool(const std::string& program, const std::vector<std::string>& arguments)>;

    // The address is an https or mailto address this opener would hand out.
    [[nodiscard]] static bool IsAllowed(std::string_view url);
    // Opens the address; false when it was refused or the program could not be started.
    static bool Open(const std::string& url);

    // A plain "local@domain" mail address: no query, no second address, nothing else.
    [[nodiscard]] static bool IsMailAddress(std::string_view address);
    // "mailto:address?subject=..." with the subject percent-encoded (left out when
    // empty); empty when address is no plain mail address.
    [[nodiscard]] static std::string MailtoUrl(std::string_view address, std::string_view subject);
    // Opens a new mail to address with that subject; false (and one log line) when the
    // address is no plain mail address or the mail could not be opened.
    static bool OpenMail(std::string_view address, std::string_view subject);

    // Replaces the way the program is started (tests); an empty one restores the real one.
    static void SetSpawn(Spawn spawn);
};

} // namespace Engine
