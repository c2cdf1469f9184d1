#pragma once
// A renderer without a window for tests, automation and benchmarks. Without a surface
// it draws nothing at all; with one it draws into a software SDL surface whose frames
// can be read back or saved as PNG.
#include <string>

#include "Engine/Render/SdlRendererBase.h"

struct SDL_Surface;

namespace Engine {

struct HeadlessOptions {
    int width = 1280;
    int height = 720;
    bool softwareSurface = false;
};

class HeadlessRenderer final : public SdlRendererBase {
public:
    explicit HeadlessRenderer(HeadlessOptions options = {});
    ~HeadlessRenderer() override;

    [[nodiscard]] Size OutputSize() const override;
    [[nodiscard]] bool ShowsFramesLive() const override { return false; }
    [[nodiscard]] bool HasSurface() const { return surface_ != nullptr; }
    // Writes the current frame as PNG; false (and a warning) without a surface or on failure.
    bool SaveFramePng(const std::string& path) const;

private:
    Size size_;
    SDL_Surface* surface_ = nullptr;
};

} // namespace Engine
