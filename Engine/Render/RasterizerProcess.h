#pragma once
// The game's side of the rasterizer program (tools/rasterizer): started on the first
// picture that is not in the disk cache, fed requests over a socket, and closed again
// once it has been idle for a while, so that librsvg and cairo live in a short-lived
// process of their own and never in the game's memory. A program that stopped (or was
// never started) is started again on the next request. One that takes too long to answer
// is taken for hung: it is stopped and not asked again in this run, so that a broken
// program costs one wait, not one per picture. What it says of a failure is passed on
// with its control bytes escaped: it ends up in the log and on a terminal.
#include <sys/types.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Core/Math.h"

namespace Engine {

class RasterizerProcess {
public:
    // The one process the picture loading shares.
    static RasterizerProcess& Shared();

    RasterizerProcess() = default;
    ~RasterizerProcess();
    RasterizerProcess(const RasterizerProcess&) = delete;
    RasterizerProcess& operator=(const RasterizerProcess&) = delete;

    // Straight-alpha ARGB8888 words of the SVG drawn at width x height; nullopt with
    // *error set when it cannot be drawn or the program cannot be run.
    [[nodiscard]] std::optional<std::vector<std::uint32_t>> Rasterize(const std::string& path, int width, int height,
                                                                      std::string* error = nullptr);
    // The size the SVG declares, 0 x 0 when it declares none; nullopt with *error set
    // when it cannot be read.
    [[nodiscard]] std::optional<Vector2> DeclaredSize(const std::string& path, std::string* error = nullptr);

    // Closes the program when it has answered nothing for idleTime.
    void CloseIfIdle(std::chrono::steady_clock::duration idleTime = DefaultIdleTime);
    // Seconds until CloseIfIdle would close the running program (0 when it would now, or
    // when none runs), so that a still screen wakes once for it rather than polling.
    [[nodiscard]] double SecondsUntilIdle(std::chrono::steady_clock::duration idleTime = DefaultIdleTime) const;
    static constexpr std::chrono::seconds DefaultIdleTime{3};
    void Close();
    [[nodiscard]] bool Running() const;
    // The program's process id while it runs, else -1.
    [[nodiscard]] pid_t ProcessId() const;
    // Programs started so far.
    [[nodiscard]] int Starts() const;

    // Where the program is: $HP_RASTERIZER when set, else beside the running program,
    // else where it is installed relative to it, else (for a program of the build
    // folder) in the build folder.
    [[nodiscard]] static std::optional<std::filesystem::path> ProgramPath();
    static constexpr const char* ProgramName = "hollowpine-tables-rasterize";
    // How long an answer may take before the program is taken for hung, stopped, and
    // not asked again in this run. A 4K landscape takes librsvg well under a second.
    static constexpr std::chrono::milliseconds DefaultAnswerTimeout{4000};
    void SetAnswerTimeout(std::chrono::milliseconds timeout);
    // Whether a program hung in this run: every request since fails at once.
    [[nodiscard]] bool GaveUp() const { return gaveUp_.load(); }
    // Asks again after a hang (a test's fresh start).
    void Forgive();
    // Ends the wait for an answer from another thread (the game is closing); the request
    // fails. Requests after it fail too.
    void Cancel() { cancelled_.store(true); }

    // The text with control bytes and bytes that are not UTF-8 written as \xNN.
    [[nodiscard]] static std::string Printable(std::string_view text);

private:
    bool Start(std::string* error);
    void CloseLocked();
    // Sends the request and reads the answer line; one new start when the program
    // had stopped.
    std::optional<std::string> Ask(const std::string& request, std::string* error);

    mutable std::mutex mutex_;
    int socket_ = -1;
    pid_t child_ = -1;
    pid_t owner_ = -1;  // the process that started it (a forked copy must not share the socket)
    int starts_ = 0;
    std::chrono::steady_clock::time_point lastAnswer_{};
    std::chrono::milliseconds answerTimeout_ = DefaultAnswerTimeout;
    std::atomic<bool> gaveUp_{false};
    std::atomic<bool> cancelled_{false};
};

} // namespace Engine
