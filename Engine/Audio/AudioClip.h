#pragma once
// A sound that sources play: decoded samples (an SDL2_mixer chunk) and its length, or a
// piece of music named by its file, which the backend decodes only while it plays (one at
// a time, so that no theme is held while it is not heard).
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
    // A clip decoded from the file at path only while it plays. Backends play one such
    // clip at a time.
    [[nodiscard]] static std::shared_ptr<AudioClip> CreateStreamed(std::string name, double lengthSeconds,
                                                                   std::string path);
    // Loads a WAV or OGG file through the current audio backend; empty (and an error logged)
    // when the file cannot be read.
    [[nodiscard]] static std::shared_ptr<AudioClip> Load(const std::string& path);
    // The same for a clip streamed from its file (see CreateStreamed).
    [[nodiscard]] static std::shared_ptr<AudioClip> LoadStreamed(const std::string& path);

    // Length in seconds at normal pitch.
    [[nodiscard]] double Length() const { return lengthSeconds_; }
    // The decoded samples, or null for a clip without them (streamed clips included).
    [[nodiscard]] Mix_Chunk* Chunk() const { return chunk_.get(); }
    [[nodiscard]] bool IsStreamed() const { return streamed_; }
    // The file a streamed clip is decoded from; empty for other clips.
    [[nodiscard]] const std::string& StreamPath() const { return streamPath_; }

private:
    double lengthSeconds_;
    std::shared_ptr<Mix_Chunk> chunk_;
    std::string streamPath_;
    bool streamed_ = false;
};

} // namespace Engine
