/*
 * Registers a log listener for the lifetime of the object and stores each line in arrival order,
 * so a test can check what was logged or that nothing was.
 */
#pragma once
// Collects the log lines written while it lives (and keeps them off the console).
#include "Engine/Core/Log.h"

#include <string>
#include <vector>

namespace Engine::Testing {

class LogCapture {
public:
    LogCapture() {
        Log::SetConsoleEnabled(false);
        id_ = Log::AddListener([this](const LogLine& line) { lines_.push_back(line); });
    }
    ~LogCapture() {
        Log::RemoveListener(id_);
        Log::SetConsoleEnabled(true);
    }
    // The listener holds this object's address and the destructor removes its id, so a copy would
    // remove the same id a second time.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    [[nodiscard]] const std::vector<LogLine>& Lines() const { return lines_; }
    [[nodiscard]] std::size_t Count(LogLevel level) const {
        std::size_t n = 0;
        for (const auto& line : lines_) n += line.level == level ? 1 : 0;
        return n;
    }

private:
    Log::ListenerId id_ = 0;
    std::vector<LogLine> lines_;
};

} // namespace Engine::Testing
