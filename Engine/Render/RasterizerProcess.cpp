/*
 * Runs a separate drawing program and asks it, over a socket pair that serves as the program's
 * standard input and output, for the pixels or the declared size of a picture file. Rasterize and
 * DeclaredSize take mutex_ and hand a one-line request to Ask, which starts the program if none is
 * running, sends the line and reads one line back; for pixels, the raw words follow on the same
 * socket. The program is kept for later requests until it is closed, found idle or fails. A
 * timed-out answer sets gaveUp_, and requests are then refused until Forgive clears it.
 */
#include "Engine/Render/RasterizerProcess.h"

#include <algorithm>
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

// Loops because send may take only part of the text; false means the connection can no longer be
// used, possibly with part of the text already sent.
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

// The length of the UTF-8 sequence at text[at] when it is one (C1 controls excluded), else 0.
std::size_t Utf8Length(std::string_view text, std::size_t at) {
    // Bytes are read as unsigned so that the comparisons with 0x80 and above also hold where char
    // is signed.
    const auto byte = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    std::size_t length = 0;
    std::uint32_t code = 0;
    if (lead >= 0xc2 && lead <= 0xdf) length = 2, code = lead & 0x1fu;
    else if (lead >= 0xe0 && lead <= 0xef) length = 3, code = lead & 0x0fu;
    else if (lead >= 0xf0 && lead <= 0xf4) length = 4, code = lead & 0x07u;
    else return 0;
    // A sequence cut off by the end of the text is refused here, before its missing bytes would be
    // read.
    if (at + length > text.size()) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xc0u) != 0x80u) return 0;
        code = (code << 6) | (byte(at + i) & 0x3fu);
    }
    // The smallest code each length may carry, indexed by length, which refuses overlong forms.
    // Bytes e2 82 ac give 0x20ac, above 0x800, so 3 is returned; e0 80 af gives 0x2f and is
    // refused; c2 85 gives 0x85, a C1 control, and is refused too.
    const std::uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < least[length] || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff) || (code >= 0x80 && code < 0xa0))
        return 0;
    return length;
}

} // namespace

RasterizerProcess& RasterizerProcess::Shared() {
    static RasterizerProcess process;
    return process;
}

RasterizerProcess::~RasterizerProcess() { Close(); }

// Makes text from the program fit for a message: printable ASCII and valid UTF-8 pass, other bytes
// become escapes, so an ESC byte turns into the four characters \x1b. A broken sequence costs one
// byte at a time: c2 41 becomes \xc2 followed by A. A backslash passes unchanged, so the result
// cannot be turned back reliably.
std::string RasterizerProcess::Printable(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const auto c = static_cast<unsigned char>(text[at]);
        if (c >= 0x20 && c < 0x7f) {
            out.push_back(static_cast<char>(c));
            ++at;
        } else if (const std::size_t length = c >= 0x80 ? Utf8Length(text, at) : 0; length > 0) {
            out.append(text.substr(at, length));
            at += length;
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
            out += escaped;
            ++at;
        }
    }
    return out;
}

// Waits for a request in progress, so the limit cannot change between the two places where
// Rasterize and Ask use it for one picture.
void RasterizerProcess::SetAnswerTimeout(std::chrono::milliseconds timeout) {
    const std::lock_guard lock(mutex_);
    answerTimeout_ = timeout;
}

// Does not take mutex_, so it returns at once even while a request holds the lock.
void RasterizerProcess::Forgive() {
    gaveUp_.store(false);
    cancelled_.store(false);
}

std::optional<std::filesystem::path> RasterizerProcess::ProgramPath() {
    // A non-empty HP_RASTERIZER decides alone: if it cannot be executed, there is no fallback to
    // the other places. An empty one counts as unset.
    if (const char* chosen = std::getenv("HP_RASTERIZER"); chosen && *chosen) {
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
    // buildDir ends in a slash so that the prefix test matches whole folder names: /x/build/ does
    // not match a game in /x/build2.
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
    // Both ends close on exec, but the copies made by dup2 do not, so the program keeps its end
    // only as standard input and output, and other programs started meanwhile inherit neither.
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
    const int spawned = posix_spawn(&child, name.c_str(), &actions, nullptr, arguments, environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must drop its copy of the program's end, or reading would never see the end of
    // the stream when the program dies.
    close(fds[1]);
    // posix_spawn returns its error number instead of setting errno, hence strerror(spawned).
    if (spawned != 0) {
        close(fds[0]);
        if (error) *error = "cannot start " + name + ": " + std::strerror(spawned);
        return false;
    }
    socket_ = fds[0];
    child_ = child;
    // Remembered so that a forked copy can tell that the program belongs to its parent.
    owner_ = getpid();
    ++starts_;
    return true;
}

// The caller holds mutex_. A second call does nothing, as socket_ is -1 after the first.
void RasterizerProcess::CloseLocked() {
    if (socket_ < 0) return;
    if (owner_ != getpid()) {
        // A forked copy of the process that started it: the program is not ours to stop.
        close(socket_);
        socket_ = -1;
        child_ = -1;
        return;
    }
    // The end of its input ends the program; it has nothing left to finish, so one that
    // does not end at once (stuck) is stopped rather than waited for.
    close(socket_);
    socket_ = -1;
    if (child_ > 0) {
        int status = 0;
        pid_t ended = 0;
        // Up to ten looks, a millisecond apart, so a stuck program delays the caller by roughly 10
        // ms; ended is still 0 only if it was running at the last look.
        for (int wait = 0; wait < 10 && (ended = waitpid(child_, &status, WNOHANG)) == 0; ++wait) usleep(1000);
        if (ended == 0) {
            kill(child_, SIGKILL);
            waitpid(child_, &status, 0);
        }
        // ended < 0 (ECHILD): someone else reaped it already.
    }
    child_ = -1;
}

void RasterizerProcess::Close() {
    const std::lock_guard lock(mutex_);
    CloseLocked();
}

void RasterizerProcess::CloseIfIdle(std::chrono::steady_clock::duration idleTime) {
    // Busy with a request is not idle, and the frame that asks must not wait for it.
    const std::unique_lock lock(mutex_, std::try_to_lock);
    if (!lock.owns_lock()) return;
    if (socket_ >= 0 && std::chrono::steady_clock::now() - lastAnswer_ >= idleTime) CloseLocked();
}

// With an idle time of 30 s and an answer 12 s ago this gives 18; after 40 s the negative rest
// becomes 0. Without a program it is 0 as well.
double RasterizerProcess::SecondsUntilIdle(std::chrono::steady_clock::duration idleTime) const {
    // Busy answering a request: its answer moves the time on, so look again shortly.
    const std::unique_lock lock(mutex_, std::try_to_lock);
    if (!lock.owns_lock()) return 0.1;
    if (socket_ < 0) return 0.0;
    const auto left = lastAnswer_ + idleTime - std::chrono::steady_clock::now();
    return std::max(0.0, std::chrono::duration<double>(left).count());
}

// False in a forked copy, even though socket_ is still set there. Unlike the idle checks, this
// waits for a request in progress.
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

// The caller holds mutex_ and keeps it until the whole answer is read, since pixel data may still
// follow the returned line. The request must end in its line break.
std::optional<std::string> RasterizerProcess::Ask(const std::string& request, std::string* error) {
    // A forked copy lets go of the inherited connection and starts a program of its own below, so
    // two processes never mix requests on one socket.
    if (socket_ >= 0 && owner_ != getpid()) CloseLocked();
    if (gaveUp_.load() || cancelled_.load()) {
        if (error) *error = cancelled_.load() ? "the game is closing" : "the rasterizer program stopped answering earlier";
        return std::nullopt;
    }
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (socket_ < 0 && !Start(error)) return std::nullopt;
        // Stays Ended when sending fails, so a program that died between requests leads to the
        // second attempt.
        RasterizerProtocol::ReadEnd end = RasterizerProtocol::ReadEnd::Ended;
        if (SendAll(socket_, request)) {
            if (auto line = RasterizerProtocol::ReadLine(socket_, static_cast<int>(answerTimeout_.count()), &end, &cancelled_))
                return line;
        }
        // Killed first, so that CloseLocked need not wait for it to end by itself. Closing the
        // socket also keeps a late answer from being taken for the reply to the next request.
        if (child_ > 0) kill(child_, SIGKILL);
        CloseLocked();
        if (end == RasterizerProtocol::ReadEnd::TimedOut) {
            // Hung: another program would most likely hang the same way, and every
            // picture waited for would hold whatever waits on it.
            gaveUp_.store(true);
            if (error) *error = "the rasterizer program gave no answer in " + std::to_string(answerTimeout_.count()) + " ms";
            return std::nullopt;
        }
        if (end == RasterizerProtocol::ReadEnd::Cancelled) {
            if (error) *error = "the game is closing";
            return std::nullopt;
        }
        // Stopped: one more try with a new one.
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
    // A request is one line, so a line break in the path would split it in two. Spaces do no harm
    // to the numbers, as the path comes last.
    if (path.find('\n') != std::string::npos) {
        if (error) *error = "a path with a line break";
        return std::nullopt;
    }
    const std::lock_guard lock(mutex_);
    // Taken after the lock, so waiting for another thread's picture does not use up this one's
    // time.
    const auto asked = std::chrono::steady_clock::now();
    const auto line = Ask("pixels " + std::to_string(width) + ' ' + std::to_string(height) + ' ' + path + '\n', error);
    if (!line) return std::nullopt;
    if (line->rfind("error ", 0) == 0) {
        if (error) *error = Printable(line->substr(6));
        // A refusal is still an answer: the program keeps running and its idle time starts again.
        lastAnswer_ = std::chrono::steady_clock::now();
        return std::nullopt;
    }
    int answeredWidth = 0;
    int answeredHeight = 0;
    // The sizes must match because the number of bytes read below comes from the request. After a
    // mismatch, unread pixels may remain in the stream, so the connection is dropped.
    if (std::sscanf(line->c_str(), "pixels %d %d", &answeredWidth, &answeredHeight) != 2 || answeredWidth != width ||
        answeredHeight != height) {
        if (error) *error = "the rasterizer answered '" + Printable(*line) + "'";
        CloseLocked();
        return std::nullopt;
    }
    std::vector<std::uint32_t> argb(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    // The whole answer within the time, however the program spaces it out.
    const auto left = answerTimeout_ - std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - asked);
    const auto end = RasterizerProtocol::ReadAllOr(socket_, argb.data(), argb.size() * sizeof(std::uint32_t),
                                                   static_cast<int>(std::max<std::int64_t>(left.count(), 0)), &cancelled_);
    if (end != RasterizerProtocol::ReadEnd::Whole) {
        // Only a timeout bars later requests; after a program that merely stopped, the next
        // request starts a new one.
        if (end == RasterizerProtocol::ReadEnd::TimedOut) gaveUp_.store(true);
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
    // A picture that declares no size is a success of 0 x 0, distinct from the nullopt of a
    // failure.
    if (*line == "none") return Vector2{0, 0};
    if (line->rfind("error ", 0) == 0) {
        if (error) *error = Printable(line->substr(6));
        return std::nullopt;
    }
    float width = 0;
    float height = 0;
    if (std::sscanf(line->c_str(), "size %f %f", &width, &height) != 2) {
        if (error) *error = "the rasterizer answered '" + Printable(*line) + "'";
        return std::nullopt;
    }
    return Vector2{width, height};
}

} // namespace Engine
