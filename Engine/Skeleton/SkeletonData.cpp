/*
 * Looks up the shared parts of a character by name and edits skins. Skins use an ordered map keyed
 * by slot and name, while the other named parts are searched from the front of their vectors, so
 * the first match wins. Misses come back as -1 or null, and a missing mix as the default time.
 */
#include "Engine/Skeleton/SkeletonData.h"

#include "Engine/Skeleton/Animation.h"

namespace Engine::Skeletal {

void Skin::SetAttachment(int slot, const std::string& name, RegionAttachment attachment) {
    attachments_[Key{slot, name}] = std::move(attachment);
}

const RegionAttachment* Skin::GetAttachment(int slot, std::string_view name) const {
    const auto found = attachments_.find(std::pair<int, std::string_view>{slot, name});
    // Points into the map, so it stays valid while other entries come and go, until this one is
    // removed.
    return found == attachments_.end() ? nullptr : &found->second;
}

void Skin::RemoveAttachment(int slot, std::string_view name) {
    const auto found = attachments_.find(std::pair<int, std::string_view>{slot, name});
    if (found != attachments_.end()) attachments_.erase(found);
}

void Skin::AddSkin(const Skin& other) {
    for (const auto& [key, attachment] : other.attachments_)
        attachments_[key] = attachment;
}

int SkeletonData::FindBone(std::string_view boneName) const {
    // Returns the stored index, not the loop position, so each index must match its place in the
    // vector.
    for (const auto& bone : bones)
        if (bone.name == boneName) return bone.index;
    return -1;
}

int SkeletonData::FindSlot(std::string_view slotName) const {
    for (const auto& slot : slots)
        if (slot.name == slotName) return slot.index;
    return -1;
}

std::shared_ptr<Skin> SkeletonData::FindSkin(std::string_view skinName) const {
    for (const auto& skin : skins)
        if (skin->Name() == skinName) return skin;
    return nullptr;
}

// The temporary shared pointer ends here; the skins list still owns the skin, so the raw pointer
// lasts as long as its entry there.
const Skin* SkeletonData::DefaultSkin() const { return FindSkin("default").get(); }

const EventData* SkeletonData::FindEvent(std::string_view eventName) const {
    for (const auto& event : events)
        if (event.name == eventName) return &event;
    return nullptr;
}

std::shared_ptr<Animation> SkeletonData::FindAnimation(std::string_view animationName) const {
    for (const auto& animation : animations)
        if (animation->Name() == animationName) return animation;
    return nullptr;
}

float SkeletonData::MixFor(std::string_view from, std::string_view to) const {
    // Pairs are directional: a time set for walk to run does not apply to run to walk.
    const auto found = mixes.find({std::string(from), std::string(to)});
    return found == mixes.end() ? defaultMix : found->second;
}

} // namespace Engine::Skeletal
