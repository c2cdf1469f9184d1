/*
 * Runs the rasterizer as a child process and exchanges requests and pictures with it over a socket
 * pair. Rasterize and DeclaredSize take the mutex and call Ask, which starts the program if
 * needed, sends one line and reads one back, with one retry on a new program. The socket, child id
 * and owner id change together under that mutex. A stream that may be out of step is closed rather
 * than read further, and the next request starts afresh.
 */
#include "Engine/Render/RasterizerProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Engine/Render/RasterizerProtocol.h"

extern char** environ;

namespace Engine {

namespace {

// Loops because a stream socket may take only part of the text at a time; false means that the
// request did not go out whole.
bool SendAll(int fd, const std::string& text) {
    const char* at = text.data();
    std::size_t size = text.size();
    while (size > 0) {
        // MSG_NOSIGNAL: a program that stopped is an error to handle, not SIGPIPE.
        const ssize_t sent = send(fd, at, size, MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR) continue;
        if (sent <= 0) return false;
        at += sent;
        size -= static_cast<std::size_t>(sent);
    }
    return true;
}

bool Executable(const std::filesystem::path& path) { return !path.empty() && access(path.c_str(), X_OK) == 0; }

} // namespace

RasterizerProcess& RasterizerProcess::Shared() {
    static RasterizerProcess process;
    return process;
}

RasterizerProcess::~RasterizerProcess() { Close(); }

std::optional<std::filesystem::path> RasterizerProcess::ProgramPath() {
    if (const char* chosen = std::getenv("HP_RASTERIZER"); chosen && *chosen) {
        // A program named by the variable is final: if it cannot be executed, the search ends
        // instead of falling back to another one.
        if (Executable(chosen)) return std::filesystem::path(chosen);
        return std::nullopt;
    }
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        const std::filesystem::path beside = self.parent_path() / ProgramName;
        if (Executable(beside)) return beside;
#ifdef HP_RASTERIZER_FROM_BIN
        const std::filesystem::path installed = self.parent_path() / HP_RASTERIZER_FROM_BIN / ProgramName;
        if (Executable(installed)) return installed.lexically_normal();
#endif
    }
#if defined(HP_RASTERIZER_BUILD_PATH) && defined(HP_BUILD_DIR)
    // The tests and benchmarks of a build folder use its program; an installed game never does.
    const std::string buildDir = std::filesystem::path(HP_BUILD_DIR).lexically_normal().string() + '/';
    // The slash at the end of buildDir keeps a program in "/src/build2" from matching the prefix
    // "/src/build".
    if (!error && self.string().rfind(buildDir, 0) == 0 && Executable(HP_RASTERIZER_BUILD_PATH))
        return std::filesystem::path(HP_RASTERIZER_BUILD_PATH);
#endif
    return std::nullopt;
}

bool RasterizerProcess::Start(std::string* error) {
    const auto program = ProgramPath();
    if (!program) {
        if (error) *error = std::string("the rasterizer program ") + ProgramName + " is not installed";
        return false;
    }
    int fds[2];
    // Close-on-exec leaves the child only the two copies made by dup2, which do not carry the
    // flag. With an inherited copy of fds[0] it would never see its input end.
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) != 0) {
        if (error) *error = std::string("no socket for the rasterizer: ") + std::strerror(errno);
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    std::string name = program->string();
    char* arguments[] = {name.data(), nullptr};
    pid_t child = -1;
    // posix_spawn returns the error number itself, so the message below is built from that value
    // and not from errno.
    const int spawned = posix_spawn(&child, name.c_str(), &actions, nullptr, arguments, environ);
    posix_spawn_file_actions_destroy(&actions);
    // The game's copy of the child's end must go, or reads would not report the end of the stream
    // when the program dies.
    close(fds[1]);
    if (spawned != 0) {
        close(fds[0]);
        if (error) *error = "cannot start " + name + ": " + std::strerror(spawned);
        return false;
    }
    socket_ = fds[0];
    child_ = child;
    owner_ = getpid();
    ++starts_;
    return true;
}

// Expects the caller to hold mutex_, and does nothing when no program is running.
void RasterizerProcess::CloseLocked() {
    if (socket_ < 0) return;
    if (owner_ != getpid()) {
        // A forked copy of the process that started it: the program is not ours to stop.
        close(socket_);
        socket_ = -1;
        child_ = -1;
        return;
    }
    // The end of its input ends the program; it has nothing left to finish.
    close(socket_);
    socket_ = -1;
    int status = 0;
    // Waiting reaps the program so that no zombie remains. It must follow the close, since the
    // program ends when its input does.
    if (child_ > 0 && waitpid(child_, &status, 0) < 0 && errno == ECHILD) {
        // Someone else reaped it already; nothing to wait for.
    }
    child_ = -1;
}

void RasterizerProcess::Close() {
    const std::lock_guard lock(mutex_);
    CloseLocked();
}

void RasterizerProcess::CloseIfIdle(std::chrono::steady_clock::duration idleTime) {
    const std::lock_guard lock(mutex_);
    // Idle time is counted from the last answer, not from the last request.
    if (socket_ >= 0 && std::chrono::steady_clock::now() - lastAnswer_ >= idleTime) CloseLocked();
}

bool RasterizerProcess::Running() const {
    const std::lock_guard lock(mutex_);
    return socket_ >= 0 && owner_ == getpid();
}

pid_t RasterizerProcess::ProcessId() const {
    const std::lock_guard lock(mutex_);
    return socket_ >= 0 ? child_ : -1;
}

int RasterizerProcess::Starts() const {
    const std::lock_guard lock(mutex_);
    return starts_;
}

// Expects mutex_ to be held. On failure the program is killed and the request sent once more to a
// new one, so a request may reach two programs but is answered once.
std::optional<std::string> RasterizerProcess::Ask(const std::string& request, std::string* error) {
    // After a fork the inherited socket still belongs to the parent's conversation; dropping it
    // makes this process start its own program.
    if (socket_ >= 0 && owner_ != getpid()) CloseLocked();
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (socket_ < 0 && !Start(error)) return std::nullopt;
        if (SendAll(socket_, request)) {
            if (auto line = RasterizerProtocol::ReadLine(socket_, AnswerTimeoutMs)) return line;
        }
        // Stopped (or hung): stop it for good and try once with a new one.
        if (child_ > 0) kill(child_, SIGKILL);
        // Comes after the kill because a hung program might ignore its closed input, and the wait
        // in CloseLocked would then not end.
        CloseLocked();
    }
    if (error) *error = "the rasterizer program stopped while drawing";
    return std::nullopt;
}

std::optional<std::vector<std::uint32_t>> RasterizerProcess::Rasterize(const std::string& path, int width, int height,
                                                                       std::string* error) {
    if (width <= 0 || height <= 0) {
        if (error) *error = "empty size";
        return std::nullopt;
    }
    // A newline ends a request, so the rest of such a path would be taken for a second one.
    if (path.find('\n') != std::string::npos) {
        if (error) *error = "a path with a line break";
        return std::nullopt;
    }
    // Held until the pixels are read, so that another thread's request cannot fall between the
    // answer line and its picture.
    const std::lock_guard lock(mutex_);
    const auto line = Ask("pixels " + std::to_string(width) + ' ' + std::to_string(height) + ' ' + path + '\n', error);
    if (!line) return std::nullopt;
    if (line->rfind("error ", 0) == 0) {
        if (error) *error = line->substr(6);
        // A refused picture is still a complete answer: the stream is in step, and the program
        // stays up for the next request.
        lastAnswer_ = std::chrono::steady_clock::now();
        return std::nullopt;
    }
    int answeredWidth = 0;
    int answeredHeight = 0;
    if (std::sscanf(line->c_str(), "pixels %d %d", &answeredWidth, &answeredHeight) != 2 || answeredWidth != width ||
        answeredHeight != height) {
        if (error) *error = "the rasterizer answered '" + *line + "'";
        // An unexpected line leaves it unknown how many bytes follow, so the stream cannot be used
        // again.
        CloseLocked();
        return std::nullopt;
    }
    std::vector<std::uint32_t> argb(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    // Four bytes a pixel: a 64 x 64 picture is 16384 bytes right behind the answer line.
    if (!RasterizerProtocol::ReadAll(socket_, argb.data(), argb.size() * sizeof(std::uint32_t), AnswerTimeoutMs)) {
        if (error) *error = "the rasterizer stopped in the middle of a picture";
        if (child_ > 0) kill(child_, SIGKILL);
        CloseLocked();
        return std::nullopt;
    }
    lastAnswer_ = std::chrono::steady_clock::now();
    return argb;
}

std::optional<Vector2> RasterizerProcess::DeclaredSize(const std::string& path, std::string* error) {
    if (path.find('\n') != std::string::npos) {
        if (error) *error = "a path with a line break";
        return std::nullopt;
    }
    const std::lock_guard lock(mutex_);
    const auto line = Ask("size " + path + '\n', error);
    if (!line) return std::nullopt;
    lastAnswer_ = std::chrono::steady_clock::now();
    if (*line == "none") return Vector2{0, 0};
    if (line->rfind("error ", 0) == 0) {
        if (error) *error = line->substr(6);
        return std::nullopt;
    }
    float width = 0;
    float height = 0;
    // Nothing follows a size answer, so unlike in Rasterize the program is kept even when the line
    // cannot be parsed.
    if (std::sscanf(line->c_str(), "size %f %f", &width, &height) != 2) {
        if (error) *error = "the rasterizer answered '" + *line + "'";
        return std::nullopt;
    }
    return Vector2{width, height};
}

} // namespace Engine
