#pragma once
// One posed copy of a skeleton's data: its bones' local and world transforms, its slots'
// colours and attachments, the draw order and the skin it wears. When the current skin
// lacks an attachment a slot asks for, the data's default skin supplies it, unless that
// fallback is switched off for this skeleton (then only the skin's own attachments show;
// with no skin at all the default skin still does).
#include "Engine/Core/Transform.h"
#include "Engine/Skeleton/SkeletonData.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::Skeletal {

struct Bone {
    const BoneData* data = nullptr;
    int parent = -1;
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
    Affine2D world{};  // skeleton space; updated by UpdateWorldTransform

    void SetToSetupPose();
    [[nodiscard]] float WorldX() const { return world.tx; }
    [[nodiscard]] float WorldY() const { return world.ty; }
    // The direction of the bone's x axis in skeleton space, in degrees.
    [[nodiscard]] float WorldRotationX() const;
    [[nodiscard]] float WorldScaleX() const;
    [[nodiscard]] float WorldScaleY() const;
};

struct Slot {
    const SlotData* data = nullptr;
    Color color = Color::White();
    std::string attachment;  // the name asked for; empty for none
};

class Skeleton {
public:
    explicit Skeleton(std::shared_ptr<const SkeletonData> data);

    [[nodiscard]] const SkeletonData& Data() const { return *data_; }
    [[nodiscard]] const std::shared_ptr<const SkeletonData>& DataPointer() const { return data_; }
    std::vector<Bone>& Bones() { return bones_; }
    [[nodiscard]] const std::vector<Bone>& Bones() const { return bones_; }
    std::vector<Slot>& Slots() { return slots_; }
    [[nodiscard]] const std::vector<Slot>& Slots() const { return slots_; }
    std::vector<int>& DrawOrder() { return drawOrder_; }
    [[nodiscard]] const std::vector<int>& DrawOrder() const { return drawOrder_; }

    [[nodiscard]] Bone* FindBone(std::string_view name);
    [[nodiscard]] Slot* FindSlot(std::string_view name);

    // The skin worn; none wears the data's default skin.
    void SetSkin(std::shared_ptr<const Skin> skin);
    [[nodiscard]] const std::shared_ptr<const Skin>& GetSkin() const { return skin_; }
    void SetDefaultSkinFallback(bool on) { defaultSkinFallback_ = on; }
    [[nodiscard]] bool DefaultSkinFallback() const { return defaultSkinFallback_; }
    // What the slot shows under `name` with the skin worn now; null for nothing.
    [[nodiscard]] const RegionAttachment* GetAttachment(int slot, std::string_view name) const;
    // The attachment the slot shows now; null for none.
    [[nodiscard]] const RegionAttachment* AttachmentOf(int slot) const;
    // Shows `attachment` on the slot (empty for nothing); false for an unknown slot.
    bool SetAttachment(std::string_view slot, std::string attachment);

    void SetToSetupPose();
    void SetBonesToSetupPose();
    void SetSlotsToSetupPose();
    void SetDrawOrderToSetupPose();
    // Bones' world transforms, parents first.
    void UpdateWorldTransform();
    // The box around every attachment shown now, in skeleton space (y up: x, y is the
    // bottom left corner); empty when nothing is shown.
    [[nodiscard]] Rect Bounds() const;

    // The whole skeleton's placement in its own space (a mirror has a negative scale).
    float x = 0, y = 0, scaleX = 1, scaleY = 1;
    // Tints every slot (a fade of the whole character goes through its alpha).
    Color color = Color::White();

private:
    std::shared_ptr<const SkeletonData> data_;
    std::vector<Bone> bones_;
    std::vector<Slot> slots_;
    std::vector<int> drawOrder_;
    std::shared_ptr<const Skin> skin_;
    bool defaultSkinFallback_ = true;
};

} // namespace Engine::Skeletal
