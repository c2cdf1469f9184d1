/*
 * Caches the first reading of each parameter per mixer, in one registry shared by all callers and
 * emptied at application teardown.
 */
#include "Infrastructure/Audio/AuthoredMixerLevels.h"

#include "Engine/Core/Application.h"

#include <map>
#include <string>

namespace Hollowpine::Infrastructure::Audio {
namespace {

using Levels = std::map<std::string, float, std::less<>>;
using Registry = std::map<std::weak_ptr<Engine::AudioMixer>, Levels, std::owner_less<>>;

// The hook is registered once, on first use, however often the registry is fetched.
Registry& Known() {
    static Registry registry;
    static const bool hooked = [] {
        Engine::Application::AddTeardownHook([] { AuthoredMixerLevels::Clear(); });
        return true;
    }();
    (void)hooked;
    return registry;
}

} // namespace

std::optional<float> AuthoredMixerLevels::Get(const std::shared_ptr<Engine::AudioMixer>& mixer,
                                              std::string_view parameterName) {
    if (!mixer) return std::nullopt;
    auto& registry = Known();
    // Keys compare by ownership, so expired mixers keep a valid order until they are dropped here.
    std::erase_if(registry, [](const auto& entry) { return entry.first.expired(); });
    Levels& levels = registry[mixer];
    if (const auto found = levels.find(parameterName); found != levels.end()) return found->second;
    float decibels = 0.0f;
    // A failed read is not stored, so a parameter exposed later can still be picked up.
    if (!mixer->GetFloat(parameterName, decibels)) return std::nullopt;
    levels.emplace(std::string(parameterName), decibels);
    return decibels;
}

void AuthoredMixerLevels::Clear() { Known().clear(); }

} // namespace Hollowpine::Infrastructure::Audio
