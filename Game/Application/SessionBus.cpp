#include "Game/Application/SessionBus.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace Hollowpine::Game {

bool KeepSessionBusFromLaunching() {
    if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); address && *address) return false;
    // The bus of a systemd user session, which libdbus finds without the variable.
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime) {
        std::error_code failure;
        if (std::filesystem::exists(std::filesystem::path(runtime) / "bus", failure)) return false;
    }
    // A transport libdbus does not know: connecting fails at once, without a launch.
    return setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 0) == 0;
}

} // namespace Hollowpine::Game
