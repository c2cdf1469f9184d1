#pragma once
// The last lines of the application log, kept for crash reports. Lines are kept
// from InitializeOnLoad() on (right after the first scene has loaded), for the run.
#include "Engine/Core/Log.h"
#include "Engine/Services/ErrorAttachment.h"

#include <deque>
#include <string>
#include <string_view>

namespace Hollowpine::Multiplication::Diagnostics {

class LogStorage {
public:
    static constexpr std::size_t StorageLimit = 20;

    // Starts listening to the log (once per run; later calls do nothing).
    static void InitializeOnLoad();
    // Keeps "[Type]: message \n stackTrace", dropping the oldest entry beyond the limit.
    static void HandleLog(std::string_view logString, std::string_view stackTrace, Engine::LogType type);
    // The entries, oldest first (a copy: lines may arrive from other threads).
    [[nodiscard]] static std::deque<std::string> LatestLogMessages();
    // One text attachment: every entry, oldest first, joined with "\n"; no file name.
    [[nodiscard]] static Engine::ErrorAttachment CreateErrorAttachmentLogs();

    // Stops listening and forgets every entry (tests).
    static void Reset();
};

} // namespace Hollowpine::Multiplication::Diagnostics
