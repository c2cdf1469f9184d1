#pragma once
// What a character is made of, shared by every copy of it on screen: bones (a hierarchy
// of local transforms, parents listed before their children), slots (what is drawn on
// which bone, back to front), skins (named sets of attachments per slot), events and
// animations. Read from our JSON format (docs/skeleton-format.md) by SkeletonJson.
// Units are the skeleton's own (the pixels of its pictures), y up, angles in degrees
// counter-clockwise.
#include "Engine/Core/Math.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine::Skeletal {

class Animation;

struct BoneData {
    std::string name;
    int index = 0;
    int parent = -1;  // -1 for a root
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
    float length = 0;
};

struct SlotData {
    std::string name;
    int index = 0;
    int bone = 0;
    Color color = Color::White();
    std::string attachment;  // shown in the setup pose; empty for none
};

// A picture placed on its slot's bone: its centre at (x, y) of the bone, turned and scaled.
struct RegionAttachment {
    std::string name;
    std::string picture;  // the file, as the reader resolved it
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
    float width = 0, height = 0;
    Color color = Color::White();
    friend bool operator==(const RegionAttachment&, const RegionAttachment&) = default;
};

// Attachments by slot and name. Adding one skin to another replaces what both place
// under the same slot and name.
class Skin {
public:
    explicit Skin(std::string name) : name_(std::move(name)) {}

    [[nodiscard]] const std::string& Name() const { return name_; }
    void SetAttachment(int slot, const std::string& name, RegionAttachment attachment);
    [[nodiscard]] const RegionAttachment* GetAttachment(int slot, std::string_view name) const;
    void RemoveAttachment(int slot, std::string_view name);
    // Every attachment of `other`, over what this skin has under the same slot and name.
    void AddSkin(const Skin& other);
    void Clear() { attachments_.clear(); }
    [[nodiscard]] bool Empty() const { return attachments_.empty(); }

    using Key = std::pair<int, std::string>;
    // Orders keys by slot, then name; looks up with a string view without a copy.
    struct KeyLess {
        using is_transparent = void;
        template <typename A, typename B>
        bool operator()(const A& a, const B& b) const {
            return a.first != b.first ? a.first < b.first : std::string_view(a.second) < std::string_view(b.second);
        }
    };
    [[nodiscard]] const std::map<Key, RegionAttachment, KeyLess>& Attachments() const { return attachments_; }

private:
    std::string name_;
    std::map<Key, RegionAttachment, KeyLess> attachments_;
};

struct EventData {
    std::string name;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
};

// One firing of an event key.
struct Event {
    const EventData* data = nullptr;
    float time = 0;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
};

class SkeletonData {
public:
    std::string name;  // the file it was read from
    std::vector<BoneData> bones;
    std::vector<SlotData> slots;
    std::vector<std::shared_ptr<Skin>> skins;  // "default" first when there is one
    std::vector<EventData> events;
    std::vector<std::shared_ptr<Animation>> animations;
    float defaultMix = 0;
    std::map<std::pair<std::string, std::string>, float> mixes;  // (from, to) -> seconds

    [[nodiscard]] int FindBone(std::string_view boneName) const;
    [[nodiscard]] int FindSlot(std::string_view slotName) const;
    [[nodiscard]] std::shared_ptr<Skin> FindSkin(std::string_view skinName) const;
    [[nodiscard]] const Skin* DefaultSkin() const;
    [[nodiscard]] const EventData* FindEvent(std::string_view eventName) const;
    [[nodiscard]] std::shared_ptr<Animation> FindAnimation(std::string_view animationName) const;
    // The cross-fade from one animation into another: the pair's own, else the default.
    [[nodiscard]] float MixFor(std::string_view from, std::string_view to) const;
};

} // namespace Engine::Skeletal
