#pragma once
// What the game and its rasterizer program (tools/rasterizer) say to each other over the
// program's standard input and output. Requests are one line each:
//
//   pixels <width> <height> <path>     the picture drawn at that size
//   size <path>                        the size the picture declares
//
// and each gets one answer line, the pixels following theirs:
//
//   pixels <width> <height>            then width * height straight-alpha ARGB8888 words
//   size <width> <height>
//   none                               the picture declares no size
//   error <message>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstddef>
#include <optional>
#include <string>

namespace Engine::RasterizerProtocol {

constexpr std::size_t MaxLineLength = 8192;

// How a read ended.
enum class ReadEnd { Whole, Ended, TimedOut, Cancelled };

// Reads exactly size bytes: Ended at the end of input or on an error, TimedOut when
// they have not all come within timeoutMs (negative: wait as long as it takes; a writer
// that trickles them gains nothing), Cancelled as soon as *cancel is set (looked at
// every few milliseconds while waiting).
inline ReadEnd ReadAllOr(int fd, void* data, std::size_t size, int timeoutMs, const std::atomic<bool>* cancel = nullptr) {
    constexpr int SliceMs = 20;
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(std::max(timeoutMs, 0));
    auto* at = static_cast<char*>(data);
    while (size > 0) {
        if (timeoutMs >= 0 || cancel) {
            for (;;) {
                if (cancel && cancel->load()) return ReadEnd::Cancelled;
                long long wait = cancel ? SliceMs : -1;
                if (timeoutMs >= 0) {
                    wait = std::max<long long>(0, std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count());
                    if (cancel) wait = std::min<long long>(wait, SliceMs);
                }
                pollfd ready{fd, POLLIN, 0};
                const int got = poll(&ready, 1, static_cast<int>(wait));
                if (got < 0 && errno == EINTR) continue;
                if (got < 0) return ReadEnd::Ended;
                if (got > 0) break;
                if (timeoutMs >= 0 && Clock::now() >= deadline) return ReadEnd::TimedOut;
            }
        }
        const ssize_t got = read(fd, at, size);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return ReadEnd::Ended;
        at += got;
        size -= static_cast<std::size_t>(got);
    }
    return ReadEnd::Whole;
}

// Reads exactly size bytes; false at the end of input, on an error, or when they have
// not come within timeoutMs (negative: wait as long as it takes).
inline bool ReadAll(int fd, void* data, std::size_t size, int timeoutMs = -1) {
    return ReadAllOr(fd, data, size, timeoutMs) == ReadEnd::Whole;
}

// One line without its newline, within timeoutMs in all; nullopt at the end of input, on
// an error, past MaxLineLength or when the wait ends (*end says which). Lines are short,
// so they are read a byte at a time: nothing after the newline (the pixels) is taken
// from the stream.
inline std::optional<std::string> ReadLine(int fd, int timeoutMs = -1, ReadEnd* end = nullptr,
                                           const std::atomic<bool>* cancel = nullptr) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(std::max(timeoutMs, 0));
    const auto left = [&] {
        if (timeoutMs < 0) return -1;
        return static_cast<int>(std::max<long long>(
            0, std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count()));
    };
    std::string line;
    char c = 0;
    ReadEnd got = ReadEnd::Whole;
    while ((got = ReadAllOr(fd, &c, 1, left(), cancel)) == ReadEnd::Whole) {
        if (c == '\n') return line;
        if (line.size() >= MaxLineLength) {
            got = ReadEnd::Ended;
            break;
        }
        line.push_back(c);
    }
    if (end) *end = got;
    return std::nullopt;
}

} // namespace Engine::RasterizerProtocol
