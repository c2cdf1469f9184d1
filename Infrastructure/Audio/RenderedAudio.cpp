#include "Infrastructure/Audio/RenderedAudio.h"

#include "Engine/Audio/AudioDevice.h"
#include "Engine/Core/Application.h"
#include "Engine/Core/Log.h"

#include <filesystem>
#include <map>
#include <set>
#include <system_error>

namespace Hollowpine::Infrastructure::Audio {
namespace {

struct Library {
    std::string folder = HP_GENERATED_CONTENT_DIR;
    // Clips hold samples in the format of the backend that decoded them.
    std::weak_ptr<Engine::IAudioBackend> backend;
    std::map<std::string, std::shared_ptr<Engine::AudioClip>, std::less<>> clips;
    std::set<std::string, std::less<>> missing;
};

Library& State() {
    static Library library;
    static const bool hooked = [] {
        Engine::Application::AddTeardownHook([] { RenderedAudio::Clear(); });
        return true;
    }();
    (void)hooked;
    return library;
}

} // namespace

std::shared_ptr<Engine::AudioClip> RenderedAudio::Music(std::string_view name) {
    return Load(Folder() + "/Music/" + std::string(name) + ".ogg");
}

std::shared_ptr<Engine::AudioClip> RenderedAudio::Sound(std::string_view name) {
    return Load(Folder() + "/Audio/" + std::string(name) + ".ogg");
}

std::shared_ptr<Engine::AudioClip> RenderedAudio::Load(const std::string& path) {
    auto& library = State();
    const auto backend = Engine::AudioDevice::SharedBackend();
    if (library.backend.owner_before(backend) || backend.owner_before(library.backend) || library.backend.expired()) {
        library.clips.clear();
        library.backend = backend;
    }
    if (const auto found = library.clips.find(path); found != library.clips.end()) return found->second;
    if (library.missing.contains(path)) return nullptr;
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        Engine::Log::Warning("[RenderedAudio]: '" + path +
                             "' is missing (the build renders it from the note data); the game goes on without it");
        library.missing.insert(path);
        return nullptr;
    }
    // A file that cannot be decoded is reported by the backend, once: its empty result is kept.
    auto clip = Engine::AudioClip::Load(path);
    library.clips.emplace(path, clip);
    return clip;
}

const std::string& RenderedAudio::Folder() { return State().folder; }

void RenderedAudio::SetFolder(std::string folder) {
    auto& library = State();
    library.folder = folder.empty() ? std::string(HP_GENERATED_CONTENT_DIR) : std::move(folder);
    library.clips.clear();
    library.missing.clear();
}

void RenderedAudio::Clear() {
    auto& library = State();
    library.clips.clear();
    library.missing.clear();
    library.backend.reset();
}

} // namespace Hollowpine::Infrastructure::Audio
