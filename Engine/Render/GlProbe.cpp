/*
 * Learns which renderer the system provides by starting this program again as a short-lived child
 * and reading the name it prints. IsProbeRun has to be called first: it recognizes the child by
 * its argv[0], and it enables AskRenderer, which otherwise returns nullopt. The child's side is
 * Run; the parent's side is AskRenderer, which waits for the answer up to a deadline. HasGpuDevice
 * and IsSoftwareRenderer start no process.
 */
#include "Engine/Render/GlProbe.h"

#include <SDL.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <system_error>

extern char** environ;

namespace Engine {
namespace {

// Only a program whose main checks for the probe may be started again as one (a test
// program started under the probe's name would run its tests instead).
bool answersProbes = false;

} // namespace

bool GlProbe::IsProbeRun(int argc, const char* const* argv) {
    answersProbes = true;
    return argc == 1 && argv && argv[0] && std::strcmp(argv[0], ProgramName) == 0;
}

// The exit status is 0 only after a name was printed; AskRenderer discards the output otherwise.
int GlProbe::Run() {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    int status = 1;
    SDL_Window* window = SDL_CreateWindow("", 0, 0, 16, 16, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    SDL_RendererInfo info{};
    if (renderer && SDL_GetRendererInfo(renderer, &info) == 0 && info.name) {
        std::string name = info.name;
        // SDL's name tells only the backend, such as "opengl" or "opengles2", so the driver's own
        // string replaces it when available. This must happen while the renderer and its context
        // exist.
        if (name.rfind("opengl", 0) == 0) {
            using GetString = const unsigned char* (*)(unsigned int);
            constexpr unsigned int GlRenderer = 0x1F01;
            const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
            const unsigned char* gl = getString ? getString(GlRenderer) : nullptr;
            if (gl) name = reinterpret_cast<const char*>(gl);
        }
        std::printf("%s\n", name.c_str());
        status = 0;
    }
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();
    return status;
}

// The error_code overloads make a missing directory an empty loop instead of an exception.
// "dri/renderD128" or "nvidia0" under devices is enough for true.
bool GlProbe::HasGpuDevice(const std::filesystem::path& devices) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(devices / "dri", error)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("card", 0) == 0 || name.rfind("renderD", 0) == 0) return true;
    }
    error.clear();
    for (const auto& entry : std::filesystem::directory_iterator(devices, error))
        if (entry.path().filename().string().rfind("nvidia", 0) == 0) return true;
    return false;
}

bool GlProbe::IsSoftwareRenderer(std::string_view name) {
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    for (const char* software : {"llvmpipe", "softpipe", "swrast", "software rasterizer"})
        if (lower.find(software) != std::string::npos) return true;
    return false;
}

std::optional<std::string> GlProbe::AskRenderer(std::chrono::milliseconds timeout) {
    if (!answersProbes) return std::nullopt;
    int pipeFds[2];
    // Both ends close on exec; the child keeps only the copy that dup2 places on its standard
    // output.
    if (pipe2(pipeFds, O_CLOEXEC) != 0) return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::string name = ProgramName;
    char* arguments[] = {name.data(), nullptr};
    pid_t child = -1;
    // /proc/self/exe is the running binary, whatever argv[0] says. Passing ProgramName as the sole
    // argument is what makes IsProbeRun true in the child.
    const int spawned = posix_spawn(&child, "/proc/self/exe", &actions, nullptr, arguments, environ);
    posix_spawn_file_actions_destroy(&actions);
    // While the parent held this write end, read would never report the end of output.
    close(pipeFds[1]);
    if (spawned != 0) {
        close(pipeFds[0]);
        return std::nullopt;
    }

    std::string output;
    bool finished = false;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!finished) {
        // Recomputed each turn, so several short reads together still keep to the one timeout.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) break;
        pollfd wait{pipeFds[0], POLLIN, 0};
        if (poll(&wait, 1, static_cast<int>(left.count())) <= 0) continue;
        std::array<char, 256> buffer{};
        const ssize_t got = read(pipeFds[0], buffer.data(), buffer.size());
        if (got > 0) output.append(buffer.data(), static_cast<std::size_t>(got));
        else finished = true;  // end of output (or an error): the probe is done with it
    }
    close(pipeFds[0]);
    // A child past the deadline is killed before waitpid, which would otherwise block on it;
    // waitpid then reaps it in either case.
    if (!finished) kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    if (!finished || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    while (!output.empty() && std::isspace(static_cast<unsigned char>(output.back()))) output.pop_back();
    if (output.empty()) return std::nullopt;
    return output;
}

} // namespace Engine
