/*
 * Collects log lines in a bounded queue for crash reports. The engine's log calls HandleLog, which
 * stores the line and hands the whole joined text to the fatal signal handler, while other reports
 * fetch the queue on demand. One mutex guards the queue and the listener id.
 */
#include "Multiplication/Diagnostics/LogStorage.h"

#include "Engine/Services/FatalSignalHandler.h"

#include <mutex>
#include <optional>
#include <utility>

namespace Hollowpine::Multiplication::Diagnostics {
namespace {

struct Storage {
    // The engine's log also takes lines from service threads.
    std::mutex mutex;
    std::deque<std::string> logMessagesQueue;
    std::optional<Engine::Log::ListenerId> listener;
};

Storage& State() {
    static Storage storage;
    return storage;
}

} // namespace

void LogStorage::InitializeOnLoad() {
    auto& state = State();
    {
        // The lock ends before AddListener, so the mutex is not held while calling into the log,
        // whose lines come back through HandleLog and take it again.
        std::lock_guard lock(state.mutex);
        if (state.listener) return;
    }
    const auto id = Engine::Log::AddListener(
        [](const Engine::LogLine& line) { HandleLog(line.message, line.stackTrace, line.type); });
    std::lock_guard lock(state.mutex);
    state.listener = id;
}

void LogStorage::HandleLog(std::string_view logString, std::string_view stackTrace, Engine::LogType type) {
    std::string entry = "[";
    entry += Engine::ToString(type);
    entry += "]: ";
    entry += logString;
    // Added even when the stack trace is empty.
    entry += " \n ";
    entry += stackTrace;
    auto& state = State();
    std::lock_guard lock(state.mutex);
    // Checked before adding, so the 21st line pushes out the first and the queue stays at 20.
    if (state.logMessagesQueue.size() >= StorageLimit) state.logMessagesQueue.pop_front();
    state.logMessagesQueue.push_back(std::move(entry));
    // A crash that ends the process cannot gather the lines any more: they wait ready.
    std::string joined;
    for (const auto& line : state.logMessagesQueue) {
        if (!joined.empty()) joined += "\n";
        joined += line;
    }
    // Still under the lock, so of two threads logging at once, the later entry's text is the one
    // left in place.
    Engine::FatalSignalHandler::SetRecentLog(joined);
}

std::deque<std::string> LogStorage::LatestLogMessages() {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    return state.logMessagesQueue;
}

Engine::ErrorAttachment LogStorage::CreateErrorAttachmentLogs() {
    std::string text;
    // Works on a copy, so logging threads are not held up while the text is joined.
    for (const auto& entry : LatestLogMessages()) {
        if (!text.empty()) text += "\n";
        text += entry;
    }
    return {std::move(text), ""};
}

void LogStorage::Reset() {
    auto& state = State();
    std::optional<Engine::Log::ListenerId> listener;
    {
        std::lock_guard lock(state.mutex);
        // Taking the id out lets a later InitializeOnLoad() register again; the listener itself is
        // removed after the lock is released.
        listener = std::exchange(state.listener, std::nullopt);
        state.logMessagesQueue.clear();
    }
    if (listener) Engine::Log::RemoveListener(*listener);
}

} // namespace Hollowpine::Multiplication::Diagnostics
