#pragma once
// On a fatal signal (SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL) writes a minimal
// report to the reports folder using only async-signal-safe calls, then lets the
// signal end the process as it would have. Runs on its own stack, so a stack
// overflow is reported too.
#include <string>
#include <string_view>

namespace Engine {

class FatalSignalHandler {
public:
    // Installs the handler (again: replaces the folder and id). Paths longer than
    // a few kilobytes are refused and nothing is installed; returns whether it was.
    static bool Install(const std::string& reportsFolder, const std::string& installationId);
    // Restores the previous handlers.
    static void Uninstall();
    [[nodiscard]] static bool IsInstalled();
    // The latest log lines, put into the report of a fatal signal as "recentLog" (as a
    // handled error's report carries them). Kept ready beforehand, since the handler
    // may not allocate; a long text keeps its end.
    static void SetRecentLog(std::string_view text);
};

} // namespace Engine
