#pragma once
// The game's side of the rasterizer program (tools/rasterizer): started on the first
// picture that is not in the disk cache, fed requests over a socket, and closed again
// once it has been idle for a while, so that librsvg and cairo live in a short-lived
// process of their own and never in the game's memory. A program that stopped (or was
// never started) is started again on the next request.
#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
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
    // How long an answer may take before the program is taken for hung and stopped.
    static constexpr int AnswerTimeoutMs = 20000;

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
};

} // namespace Engine
