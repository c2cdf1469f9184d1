/*
 * Keeps all groups in one flat vector, and the tree exists only in each group's parent pointer.
 * AddGroup looks the parent up among the groups already stored, so a parent has to be added before
 * its children and no cycle can form. ExposeVolume ties a parameter name to a group handle once;
 * SetFloat and GetFloat then go from that map straight to the group.
 */
#include "Engine/Audio/AudioMixer.h"

#include "Engine/Core/Exceptions.h"

namespace Engine {

AudioMixer::AudioMixer(std::string name, float masterVolumeDecibels) : Asset(std::move(name)) {
    // The root goes in first because Master() returns the front element; its null parent ends the
    // walk up the chain.
    groups_.push_back(std::make_shared<AudioMixerGroup>(std::string(MasterGroupName), nullptr, masterVolumeDecibels));
}

const std::shared_ptr<AudioMixerGroup>& AudioMixer::AddGroup(std::string name, std::string_view parentName,
                                                             float volumeDecibels) {
    if (name.empty()) throw ArgumentException("A mixer group needs a name.", "name");
    // FindGroup returns the first match, so a second group of the same name could never be reached
    // by name.
    if (FindGroup(name)) throw ArgumentException("The mixer already has a group named '" + name + "'.", "name");
    auto parent = FindGroup(parentName);
    if (!parent) throw KeyNotFoundException("The mixer has no group named '" + std::string(parentName) + "'.");
    groups_.push_back(std::make_shared<AudioMixerGroup>(std::move(name), std::move(parent), volumeDecibels));
    // The reference points into groups_ and holds only until the next AddGroup, which may move the
    // elements; copy the handle to keep it.
    return groups_.back();
}

std::shared_ptr<AudioMixerGroup> AudioMixer::FindGroup(std::string_view name) const {
    for (const auto& group : groups_) {
        if (group->Name() == name) return group;
    }
    return nullptr;
}

std::vector<std::shared_ptr<AudioMixerGroup>> AudioMixer::Children(const AudioMixerGroup& group) const {
    std::vector<std::shared_ptr<AudioMixerGroup>> children;
    for (const auto& candidate : groups_) {
        // Compared by address, so a group of another mixer has no children here even if its name
        // matches.
        if (candidate->Parent().get() == &group) children.push_back(candidate);
    }
    return children;
}

void AudioMixer::ExposeVolume(std::string parameterName, std::string_view groupName) {
    if (parameterName.empty()) throw ArgumentException("An exposed parameter needs a name.", "parameterName");
    if (HasParameter(parameterName))
        throw ArgumentException("The mixer already exposes '" + parameterName + "'.", "parameterName");
    auto group = FindGroup(groupName);
    if (!group) throw KeyNotFoundException("The mixer has no group named '" + std::string(groupName) + "'.");
    // Several parameters may lead to the same group; the last SetFloat through either name wins.
    parameters_.emplace(std::move(parameterName), std::move(group));
}

bool AudioMixer::HasParameter(std::string_view parameterName) const {
    return parameters_.find(parameterName) != parameters_.end();
}

bool AudioMixer::SetFloat(std::string_view parameterName, float decibels) {
    const auto found = parameters_.find(parameterName);
    if (found == parameters_.end()) return false;
    found->second->SetVolumeDecibels(decibels);
    return true;
}

bool AudioMixer::GetFloat(std::string_view parameterName, float& decibels) const {
    const auto found = parameters_.find(parameterName);
    if (found == parameters_.end()) return false;
    decibels = found->second->VolumeDecibels();
    return true;
}

} // namespace Engine
