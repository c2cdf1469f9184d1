/*
 * Writes log lines to stderr, to a size-limited file and to registered listeners. The one-line
 * calls build a LogLine and hand it to Write, which does the console and file output under the
 * state's mutex and then calls the listeners with the mutex released. SetLogFile and a full file
 * both go through OpenLogFile, which expects its caller to hold that mutex. All settings live in
 * one function-local static, so logging works from the first call on, even during static
 * initialization.
 */
#include "Engine/Core/Log.h"

#include <cstdio>
#include <fcntl.h>
#include <iostream>
#include <mutex>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace Engine {
namespace {

struct LogState {
    std::recursive_mutex mutex; // lines may come from service threads
    std::vector<std::pair<Log::ListenerId, Log::Listener>> listeners;
    Log::ListenerId nextId = 1;
    bool verbose = false;
    bool console = true;
    std::FILE* file = nullptr;
    std::string path;
    long size = 0; // of the file, as far as this run knows
};

LogState& State() {
    static LogState state;
    return state;
}

const char* LevelPrefix(LogLevel level) {
    switch (level) {
    case LogLevel::Information: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    }
    return "?";
}

// Opens the log file for appending; a full one goes to "<path>.1" first.
void OpenLogFile(LogState& state) {
    // The old handle is closed before the rename and reopen below. If a later step fails, file
    // stays null and Write skips the file while console and listeners carry on.
    if (state.file) std::fclose(state.file);
    state.file = nullptr;
    state.size = 0;
    if (state.path.empty()) return;
    struct stat info {};
    // lstat looks at the path itself, so a link is never renamed here. A file of exactly 1048576
    // bytes already counts as full.
    if (::lstat(state.path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_size >= Log::MaximumFileBytes)
        std::rename(state.path.c_str(), (state.path + ".1").c_str());
    // The log holds the player's doings: owner-only whatever the umask, and a link put in
    // its place is not followed.
    const int fd = ::open(state.path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
    if (fd < 0) return;
    // Checks the descriptor actually opened, since the path may have changed after lstat.
    // O_NONBLOCK keeps the open from hanging on a pipe, and anything but a regular file is refused
    // here.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return;
    }
    ::fchmod(fd, 0600);
    // Counting starts from what earlier runs left: a file of 1000000 bytes takes 48576 more before
    // it is renamed.
    state.size = static_cast<long>(info.st_size);
    state.file = ::fdopen(fd, "a");
    // On success the FILE owns the descriptor and fclose closes it; on failure it is still ours to
    // close.
    if (!state.file) ::close(fd);
}

} // namespace

std::string_view ToString(LogType type) {
    switch (type) {
    case LogType::Log: return "Log";
    case LogType::Warning: return "Warning";
    case LogType::Error: return "Error";
    case LogType::Exception: return "Exception";
    case LogType::Assert: return "Assert";
    }
    return "Log";
}

void Log::Information(std::string_view message) { Write({LogLevel::Information, LogType::Log, std::string(message), {}}); }
void Log::Warning(std::string_view message) { Write({LogLevel::Warning, LogType::Warning, std::string(message), {}}); }
void Log::Error(std::string_view message) { Write({LogLevel::Error, LogType::Error, std::string(message), {}}); }
void Log::Exception(std::string_view message, std::string_view details) {
    Write({LogLevel::Error, LogType::Exception, std::string(message), std::string(details)});
}

void Log::Write(const LogLine& line) {
    auto& state = State();
    std::vector<Listener> listeners;
    {
        std::lock_guard lock(state.mutex);
        if (state.console && (state.verbose || line.level != LogLevel::Information))
            std::cerr << "[" << LevelPrefix(line.level) << "] " << line.message << '\n';
        if (state.file) {
            const int written = std::fprintf(state.file, "[%s] %s\n", LevelPrefix(line.level), line.message.c_str());
            std::fflush(state.file);
            if (written > 0) state.size += written;
            // Checked after the write, so the line that crosses the limit stays whole in the old
            // file and the next one starts the new file.
            if (state.size >= MaximumFileBytes) OpenLogFile(state);
        }
        listeners.reserve(state.listeners.size());
        // The copy lets a listener add or remove listeners during the calls; such a change takes
        // effect from the next line written.
        for (auto& [id, listener] : state.listeners) listeners.push_back(listener);
    }
    // Listeners run outside the lock so that they may log themselves.
    for (auto& listener : listeners) listener(line);
}

Log::ListenerId Log::AddListener(Listener listener) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    const auto id = state.nextId++;
    state.listeners.emplace_back(id, std::move(listener));
    return id;
}

void Log::RemoveListener(ListenerId id) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    std::erase_if(state.listeners, [id](const auto& entry) { return entry.first == id; });
}

void Log::SetConsoleVerbose(bool verbose) {
    std::lock_guard lock(State().mutex);
    State().verbose = verbose;
}

void Log::SetConsoleEnabled(bool enabled) {
    std::lock_guard lock(State().mutex);
    State().console = enabled;
}

void Log::SetLogFile(const std::string& path) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.path = path;
    OpenLogFile(state);
}

} // namespace Engine
