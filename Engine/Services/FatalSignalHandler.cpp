/*
 * Writes a small JSON report when the process dies of a fatal signal, then lets the signal take
 * its default course. Install and SetRecentLog do the work that allocates ahead of time and leave
 * the results in one static HandlerState; OnFatalSignal only reads that state, formats into stack
 * buffers and calls the system directly. Install has to run first, as it sets the folder the
 * report goes to and registers the handler. The recent log is optional and may be replaced at any
 * moment, because it is published through an atomic index.
 */
#include "Engine/Services/FatalSignalHandler.h"

#include <atomic>
#include <cstdio>
#include <string>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

namespace Engine {
namespace {

constexpr std::array<int, 5> FatalSignals = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};

// Everything the handler needs is prepared here beforehand: it may not allocate.
struct HandlerState {
    // Install refuses a folder or id that does not fit with its terminator, so both are whole
    // strings here.
    char folder[4096] = {};
    char installationId[64] = {};
    // The actions found by Install, in the order of FatalSignals, for Uninstall to put back.
    struct sigaction previous[FatalSignals.size()] = {};
    bool installed = false;
    // A stack for the handler alone: after a stack overflow the thread's own has no room left to
    // run it.
    alignas(16) char alternateStack[64 * 1024] = {};
    // Two copies of the escaped recent log: the writer fills the one not in use, then
    // switches, so the handler never reads a copy being written.
    char recentLog[2][16 * 1024] = {};
    // Index of the published copy, or -1 until SetRecentLog is first called.
    std::atomic<int> recentLogInUse{-1};
};

// Install makes the first call before it registers the handler, so the static is already
// constructed when a signal arrives.
HandlerState& State() {
    static HandlerState state;
    return state;
}

// Appends text to buffer at position (bounded); async-signal-safe.
void Append(char* buffer, std::size_t size, std::size_t& position, const char* text) {
    while (*text && position + 1 < size) buffer[position++] = *text++;
    buffer[position] = '\0';
}

// Formats without the C library's printf family, which is not async-signal-safe. Digits come out
// lowest first and are then turned round: 407 is collected as 7, 0, 4. The loop runs at least
// once, so 0 gives "0".
void AppendNumber(char* buffer, std::size_t size, std::size_t& position, long long value) {
    char digits[24];
    int count = 0;
    const bool negative = value < 0;
    // Negated as unsigned, since the smallest long long has no positive counterpart and negating
    // it directly would overflow.
    unsigned long long magnitude = negative ? 0ULL - static_cast<unsigned long long>(value)
                                            : static_cast<unsigned long long>(value);
    do {
        digits[count++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude && count < 23);
    if (negative) Append(buffer, size, position, "-");
    char reversed[24];
    for (int i = 0; i < count; ++i) reversed[i] = digits[count - 1 - i];
    reversed[count] = '\0';
    Append(buffer, size, position, reversed);
}

// One write may take fewer bytes than asked, so the loop goes on from where it stopped; an error
// ends it.
void WriteAll(int fd, const char* data, std::size_t length) {
    std::size_t written = 0;
    while (written < length) {
        const auto n = write(fd, data + written, length - written);
        if (n <= 0) return;
        written += static_cast<std::size_t>(n);
    }
}

const char* SignalName(int signal) {
    switch (signal) {
    case SIGSEGV: return "SIGSEGV";
    case SIGABRT: return "SIGABRT";
    case SIGBUS: return "SIGBUS";
    case SIGFPE: return "SIGFPE";
    case SIGILL: return "SIGILL";
    default: return "signal";
    }
}

void OnFatalSignal(int signal) {
    auto& state = State();
    const int savedErrno = errno;
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);

    // Longer than the folder buffer by 256 bytes, which leaves room for the file name with its
    // three numbers.
    char path[4352];
    std::size_t at = 0;
    Append(path, sizeof path, at, state.folder);
    Append(path, sizeof path, at, "/crash-");
    AppendNumber(path, sizeof path, at, static_cast<long long>(now.tv_sec));
    Append(path, sizeof path, at, "-");
    AppendNumber(path, sizeof path, at, static_cast<long long>(getpid()));
    Append(path, sizeof path, at, "-");
    AppendNumber(path, sizeof path, at, signal);
    Append(path, sizeof path, at, ".json");

    char text[512];
    std::size_t length = 0;
    Append(text, sizeof text, length, "{\n  \"kind\": \"fatal-signal\",\n  \"signal\": ");
    AppendNumber(text, sizeof text, length, signal);
    Append(text, sizeof text, length, ",\n  \"signalName\": \"");
    Append(text, sizeof text, length, SignalName(signal));
    Append(text, sizeof text, length, "\",\n  \"unixTime\": ");
    AppendNumber(text, sizeof text, length, static_cast<long long>(now.tv_sec));
    Append(text, sizeof text, length, ",\n  \"installationId\": \"");
    Append(text, sizeof text, length, state.installationId);
    Append(text, sizeof text, length, "\"");

    // O_EXCL makes the open fail rather than overwrite an existing report. Without a file the
    // handler still goes on to raise the signal again.
    const int fd = open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) {
        WriteAll(fd, text, length);
        // Acquire pairs with the release store in SetRecentLog, so the text is complete once its
        // index is seen.
        const int inUse = state.recentLogInUse.load(std::memory_order_acquire);
        if (inUse >= 0) {
            const char* log = state.recentLog[inUse];
            const char head[] = ",\n  \"recentLog\": \"";
            WriteAll(fd, head, sizeof head - 1);
            // Written straight from the state, as it can be far longer than the 512 bytes of text;
            // it was escaped when stored.
            WriteAll(fd, log, strnlen(log, sizeof state.recentLog[inUse]));
            WriteAll(fd, "\"", 1);
        }
        WriteAll(fd, "\n}\n", 3);
        close(fd);
    }

    // Let the signal do what it would have done: the default action, raised again.
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    sigaction(signal, &fallback, nullptr);
    errno = savedErrno;
    // The signal is blocked while its handler runs, so this one stays pending and takes effect on
    // return.
    raise(signal);
}

} // namespace

bool FatalSignalHandler::Install(const std::string& reportsFolder, const std::string& installationId) {
    auto& state = State();
    if (reportsFolder.size() >= sizeof state.folder || installationId.size() >= sizeof state.installationId)
        return false;
    std::error_code ignored;
    std::filesystem::create_directories(reportsFolder, ignored);
    std::memcpy(state.folder, reportsFolder.c_str(), reportsFolder.size() + 1);
    std::memcpy(state.installationId, installationId.c_str(), installationId.size() + 1);
    // A repeated call only replaces the folder and id. Registering again would save our own
    // handler as the previous action.
    if (state.installed) return true;

    stack_t stack{};
    stack.ss_sp = state.alternateStack;
    stack.ss_size = sizeof state.alternateStack;
    sigaltstack(&stack, nullptr);

    struct sigaction action {};
    action.sa_handler = &OnFatalSignal;
    sigemptyset(&action.sa_mask);
    // SA_ONSTACK selects the alternate stack set above; SA_RESETHAND restores the default action
    // on entry, so the handler is entered once per signal.
    action.sa_flags = SA_ONSTACK | SA_RESETHAND;
    for (std::size_t i = 0; i < FatalSignals.size(); ++i) sigaction(FatalSignals[i], &action, &state.previous[i]);
    state.installed = true;
    return true;
}

void FatalSignalHandler::Uninstall() {
    auto& state = State();
    if (!state.installed) return;
    for (std::size_t i = 0; i < FatalSignals.size(); ++i) sigaction(FatalSignals[i], &state.previous[i], nullptr);
    state.installed = false;
}

bool FatalSignalHandler::IsInstalled() { return State().installed; }

void FatalSignalHandler::SetRecentLog(std::string_view text) {
    auto& state = State();
    // From -1 or 1 the next copy is 0, from 0 it is 1.
    const int next = state.recentLogInUse.load(std::memory_order_relaxed) == 0 ? 1 : 0;
    char* buffer = state.recentLog[next];
    const std::size_t room = sizeof state.recentLog[next] - 1;
    // Escaped for a JSON string; when it does not fit, the oldest part goes.
    std::string escaped;
    escaped.reserve(text.size() + 64);
    for (const unsigned char c : text) {
        if (c == '"' || c == '\\') {
            escaped += '\\';
            escaped += static_cast<char>(c);
        } else if (c == '\n') {
            escaped += "\\n";
        } else if (c < 0x20) {
            char code[8];
            std::snprintf(code, sizeof code, "\\u%04x", c);
            escaped += code;
        } else {
            escaped += static_cast<char>(c);
        }
    }
    // With room for 16383 bytes, 20000 escaped bytes start at 3617, which keeps the newest end of
    // the log.
    std::size_t start = escaped.size() > room ? escaped.size() - room : 0;
    // Never begin inside an escape or a UTF-8 sequence.
    while (start < escaped.size() && start > 0 &&
           ((static_cast<unsigned char>(escaped[start]) & 0xC0) == 0x80 || escaped[start - 1] == '\\'))
        ++start;
    const std::size_t length = escaped.size() - start;
    std::memcpy(buffer, escaped.data() + start, length);
    buffer[length] = '\0';
    // Published only after the text and its terminator are in place; until then the handler uses
    // the earlier copy.
    state.recentLogInUse.store(next, std::memory_order_release);
}

} // namespace Engine
