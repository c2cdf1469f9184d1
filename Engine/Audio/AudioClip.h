#pragma once
// A sound that sources play: decoded samples (an SDL2_mixer chunk) and its length.
// A null clip has only a name and a length; the null backend plays it by its clock.
#include <memory>
#include <string>

#include "Engine/Core/Asset.h"

struct Mix_Chunk;

namespace Engine {

class AudioClip : public Asset {
public:
    // A clip with samples; chunk may be empty for a clip that only has a length.
    AudioClip(std::string name, double lengthSeconds, std::shared_ptr<Mix_Chunk> chunk);

    // A clip without samples that lasts lengthSeconds (tests, headless runs).
    [[nodiscard]] static std::shared_ptr<AudioClip> CreateNull(std::string name, double lengthSeconds);
    // Loads a WAV or OGG file through the current audio backend; empty (and an error logged)
    // when the file cannot be read.
    [[nodiscard]] static std::shared_ptr<AudioClip> Load(const std::string& path);

    // Length in seconds at normal pitch.
    [[nodiscard]] double Length() const { return lengthSeconds_; }
    // The decoded samples, or null for a clip without them.
    [[nodiscard]] Mix_Chunk* Chunk() const { return chunk_.get(); }

private:
    double lengthSeconds_;
    std::shared_ptr<Mix_Chunk> chunk_;
};

} // namespace Engine
