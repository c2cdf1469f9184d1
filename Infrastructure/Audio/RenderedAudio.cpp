#include "Infrastructure/Audio/RenderedAudio.h"

#include "Engine/Audio/AudioDevice.h"
#include "Engine/Core/Application.h"
#include "Engine/Core/ContentFolders.h"
#include "Engine/Core/Log.h"

#include <filesystem>
#include <map>
#include <set>
#include <system_error>

namespace Hollowpine::Infrastructure::Audio {
namespace {

struct Library {
    // Set by tests; empty: the run's generated content folder.
    std::string folder;
    // Clips hold samples in the format of the backend that decoded them.
    std::weak_ptr<Engine::IAudioBackend> backend;
    std::map<std::string, std::shared_ptr<Engine::AudioClip>, std::less<>> clips;
    // Held by their users only: a theme nobody plays gives its memory back.
    std::map<std::string, std::weak_ptr<Engine::AudioClip>, std::less<>> streams;
    std::set<std::string, std::less<>> missing;
    // Streamed files that could not be read; the backend has said so once.
    std::set<std::string, std::less<>> unreadable;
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

void ForgetClips(Library& library) {
    library.clips.clear();
    library.streams.clear();
    library.unreadable.clear();
}

// The library of the current backend, emptied when the backend changed.
Library& LibraryOfBackend() {
    auto& library = State();
    const auto backend = Engine::AudioDevice::SharedBackend();
    if (library.backend.owner_before(backend) || backend.owner_before(library.backend) || library.backend.expired()) {
        ForgetClips(library);
        library.backend = backend;
    }
    return library;
}

// False, after one warning per path, when the file is not there.
bool Exists(Library& library, const std::string& path) {
    if (library.missing.contains(path)) return false;
    std::error_code error;
    if (std::filesystem::is_regular_file(path, error)) return true;
    Engine::Log::Warning("[RenderedAudio]: '" + path +
                         "' is missing (the build renders it from the note data); the game goes on without it");
    library.missing.insert(path);
    return false;
}

} // namespace

std::shared_ptr<Engine::AudioClip> RenderedAudio::Theme(std::string_view name) {
    return LoadStreamed(Folder() + "/Music/" + std::string(name) + ".ogg");
}

std::shared_ptr<Engine::AudioClip> RenderedAudio::Music(std::string_view name) {
    return Load(Folder() + "/Music/" + std::string(name) + ".ogg");
}

std::shared_ptr<Engine::AudioClip> RenderedAudio::Sound(std::string_view name) {
    return Load(Folder() + "/Audio/" + std::string(name) + ".ogg");
}

std::shared_ptr<Engine::AudioClip> RenderedAudio::Load(const std::string& path) {
    auto& library = LibraryOfBackend();
    if (const auto found = library.clips.find(path); found != library.clips.end()) return found->second;
    if (!Exists(library, path)) return nullptr;
    // A file that cannot be decoded is reported by the backend, once: its empty result is kept.
    auto clip = Engine::AudioClip::Load(path);
    library.clips.emplace(path, clip);
    return clip;
}

std::shared_ptr<Engine::AudioClip> RenderedAudio::LoadStreamed(const std::string& path) {
    auto& library = LibraryOfBackend();
    if (const auto found = library.streams.find(path); found != library.streams.end()) {
        if (auto held = found->second.lock()) return held;
    }
    if (library.unreadable.contains(path) || !Exists(library, path)) return nullptr;
    auto clip = Engine::AudioClip::LoadStreamed(path);
    if (clip)
        library.streams.insert_or_assign(path, clip);
    else
        library.unreadable.insert(path);
    return clip;
}

const std::string& RenderedAudio::Folder() {
    const auto& chosen = State().folder;
    return chosen.empty() ? Engine::ContentFolders::Generated() : chosen;
}

void RenderedAudio::SetFolder(std::string folder) {
    auto& library = State();
    library.folder = std::move(folder);
    ForgetClips(library);
    library.missing.clear();
}

void RenderedAudio::Clear() {
    auto& library = State();
    ForgetClips(library);
    library.missing.clear();
    library.backend.reset();
}

} // namespace Hollowpine::Infrastructure::Audio
