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

#include <cerrno>
#include <cstddef>
#include <optional>
#include <string>

namespace Engine::RasterizerProtocol {

constexpr std::size_t MaxLineLength = 8192;

// Reads exactly size bytes; false at the end of input, on an error, or when nothing
// arrives for timeoutMs (negative: wait as long as it takes).
inline bool ReadAll(int fd, void* data, std::size_t size, int timeoutMs = -1) {
    auto* at = static_cast<char*>(data);
    while (size > 0) {
        if (timeoutMs >= 0) {
            pollfd wait{fd, POLLIN, 0};
            const int ready = poll(&wait, 1, timeoutMs);
            if (ready < 0 && errno == EINTR) continue;
            if (ready <= 0) return false;
        }
        const ssize_t got = read(fd, at, size);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        at += got;
        size -= static_cast<std::size_t>(got);
    }
    return true;
}

// One line without its newline; nullopt at the end of input, on an error or past
// MaxLineLength. Lines are short, so they are read a byte at a time: nothing after
// the newline (the pixels) is taken from the stream.
inline std::optional<std::string> ReadLine(int fd, int timeoutMs = -1) {
    std::string line;
    char c = 0;
    while (ReadAll(fd, &c, 1, timeoutMs)) {
        if (c == '\n') return line;
        if (line.size() >= MaxLineLength) return std::nullopt;
        line.push_back(c);
    }
    return std::nullopt;
}

} // namespace Engine::RasterizerProtocol
