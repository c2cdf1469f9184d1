// The game's SVG rasterizer: answers the requests of Engine/Render/RasterizerProtocol.h
// on its standard input and output until the input ends. It runs as its own process so
// that librsvg, cairo and the libraries they pull in never load into the game.
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "Engine/Render/RasterizerProtocol.h"
#include "tools/rasterizer/RsvgRenderer.h"

namespace {

bool WriteAll(const void* data, std::size_t size) {
    const auto* at = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t written = write(STDOUT_FILENO, at, size);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        at += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

bool WriteLine(std::string line) {
    for (char& c : line)
        if (c == '\n') c = ' ';
    line.push_back('\n');
    return WriteAll(line.data(), line.size());
}

bool AnswerPixels(const std::string& arguments) {
    int width = 0;
    int height = 0;
    int consumed = 0;
    if (std::sscanf(arguments.c_str(), "%d %d %n", &width, &height, &consumed) != 2 || consumed <= 0)
        return WriteLine("error malformed request");
    std::string error;
    const auto argb = Engine::RsvgRenderer::Render(arguments.substr(static_cast<std::size_t>(consumed)), width, height, &error);
    if (!argb) return WriteLine("error " + (error.empty() ? std::string("SVG could not be drawn") : error));
    return WriteLine("pixels " + std::to_string(width) + ' ' + std::to_string(height)) &&
           WriteAll(argb->data(), argb->size() * sizeof(std::uint32_t));
}

bool AnswerSize(const std::string& path) {
    std::string error;
    const auto size = Engine::RsvgRenderer::DeclaredSize(path, &error);
    if (!size) return WriteLine(error.empty() ? "none" : "error " + error);
    char line[96];
    // Nine significant digits give every float back exactly.
    std::snprintf(line, sizeof line, "size %.9g %.9g", static_cast<double>(size->first), static_cast<double>(size->second));
    return WriteLine(line);
}

} // namespace

int main() {
    // A game that went away is the end of the work, not a signal to die of.
    signal(SIGPIPE, SIG_IGN);
    while (const auto line = Engine::RasterizerProtocol::ReadLine(STDIN_FILENO)) {
        bool answered = false;
        if (line->rfind("pixels ", 0) == 0) answered = AnswerPixels(line->substr(7));
        else if (line->rfind("size ", 0) == 0) answered = AnswerSize(line->substr(5));
        else answered = WriteLine("error unknown request");
        if (!answered) return 1;
    }
    return 0;
}
