#pragma once
// The game's log: three levels, every line passes through one notification
// (the recent-log store and the log file listen to it).
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace Engine {

enum class LogLevel { Information, Warning, Error };

// The kind of a line as crash reports name it.
enum class LogType { Log, Warning, Error, Exception, Assert };

[[nodiscard]] std::string_view ToString(LogType type);

struct LogLine {
    LogLevel level;
    LogType type;
    std::string message;
    std::string stackTrace;
};

class Log {
public:
    using Listener = std::function<void(const LogLine&)>;
    using ListenerId = std::uint64_t;

    static void Information(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    // An error line that carries an exception (type Exception).
    static void Exception(std::string_view message, std::string_view details = {});
    static void Write(const LogLine& line);

    // Every line, at every level, reaches every listener in the order they were added.
    static ListenerId AddListener(Listener listener);
    static void RemoveListener(ListenerId id);

    // Warnings and errors go to stderr; with verbose, every line does.
    static void SetConsoleVerbose(bool verbose);
    static void SetConsoleEnabled(bool enabled);
    // Appends every line to this file (empty path closes it). A file that reaches
    // MaximumFileBytes is renamed to "<path>.1" (replacing the one before) and a new one
    // begun, at the start of a run and during it: the log never takes more than twice that.
    static void SetLogFile(const std::string& path);
    static constexpr long MaximumFileBytes = 1024 * 1024;
};

} // namespace Engine
