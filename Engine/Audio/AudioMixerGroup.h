#pragma once
// One group of the audio mixer: a named level in decibels under a parent group.
// A source routed to a group is heard at the product of the gains of the group
// and all its ancestors, so pulling Master down quiets everything.
#include <memory>
#include <string>

namespace Engine {

class AudioMixerGroup {
public:
    AudioMixerGroup(std::string name, std::shared_ptr<AudioMixerGroup> parent, float volumeDecibels);

    [[nodiscard]] const std::string& Name() const { return name_; }
    // The group this one feeds into; empty for the mixer's root (Master).
    [[nodiscard]] const std::shared_ptr<AudioMixerGroup>& Parent() const { return parent_; }

    [[nodiscard]] float VolumeDecibels() const { return volumeDecibels_; }
    // Stored as given; levels at or below -80 dB make the group silent.
    void SetVolumeDecibels(float decibels) { volumeDecibels_ = decibels; }

    // This group's own linear gain.
    [[nodiscard]] float Gain() const;
    // The gain a source routed here is heard at: the product over this group and its ancestors.
    [[nodiscard]] float EffectiveGain() const;

private:
    std::string name_;
    std::shared_ptr<AudioMixerGroup> parent_; // strong upwards, so a routed source keeps its chain
    float volumeDecibels_;
};

} // namespace Engine
