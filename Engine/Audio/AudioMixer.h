#pragma once
// The audio mixer: a tree of groups under Master, and volume parameters exposed by
// name so that game code can set a group's level in decibels without knowing the tree.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "Engine/Audio/AudioMixerGroup.h"
#include "Engine/Core/Asset.h"

namespace Engine {

// A data asset: scenes share the one mixer by reference.
class AudioMixer : public Asset {
public:
    static constexpr std::string_view MasterGroupName = "Master";

    // A mixer with only its Master group, at the given level.
    explicit AudioMixer(std::string name = "AudioMixer", float masterVolumeDecibels = 0.0f);

    [[nodiscard]] const std::shared_ptr<AudioMixerGroup>& Master() const { return groups_.front(); }

    // Adds a group under the named parent at its authored level. Throws ArgumentException
    // when the name is taken or empty, KeyNotFoundException when the parent is unknown.
    const std::shared_ptr<AudioMixerGroup>& AddGroup(std::string name, std::string_view parentName = MasterGroupName,
                                                     float volumeDecibels = 0.0f);
    // The named group, or empty.
    [[nodiscard]] std::shared_ptr<AudioMixerGroup> FindGroup(std::string_view name) const;
    // Every group, Master first, then in the order they were added.
    [[nodiscard]] const std::vector<std::shared_ptr<AudioMixerGroup>>& Groups() const { return groups_; }
    // The direct children of a group, in the order they were added.
    [[nodiscard]] std::vector<std::shared_ptr<AudioMixerGroup>> Children(const AudioMixerGroup& group) const;

    // Exposes the volume of a group under a parameter name. Throws ArgumentException when the
    // name is empty or already exposed, KeyNotFoundException when the group is unknown.
    void ExposeVolume(std::string parameterName, std::string_view groupName);
    [[nodiscard]] bool HasParameter(std::string_view parameterName) const;

    // Sets the group level behind an exposed parameter, in decibels; false for an unknown name.
    bool SetFloat(std::string_view parameterName, float decibels);
    // Reads the group level behind an exposed parameter; false (and value untouched) for an unknown name.
    bool GetFloat(std::string_view parameterName, float& decibels) const;

private:
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    using ParameterMap = std::unordered_map<std::string, std::shared_ptr<AudioMixerGroup>, NameHash, std::equal_to<>>;

    std::vector<std::shared_ptr<AudioMixerGroup>> groups_;
    ParameterMap parameters_;
};

} // namespace Engine
