/*
 * Poses a set of bones and slots built from shared, read-only skeleton data. The constructor sizes
 * the arrays to the data, takes the setup pose and computes world transforms once. After that,
 * callers change local values and must call UpdateWorldTransform before reading world positions or
 * Bounds, since both use the stored matrices. Attachments are kept as names and resolved through
 * the worn skin at each lookup, so a skin change takes effect without touching the slots.
 */
#include "Engine/Skeleton/Skeleton.h"

#include <algorithm>
#include <cmath>

namespace Engine::Skeletal {

void Bone::SetToSetupPose() {
    x = data->x;
    y = data->y;
    rotation = data->rotation;
    scaleX = data->scaleX;
    scaleY = data->scaleY;
}

float Bone::WorldRotationX() const { return std::atan2(world.b, world.a) * Mathf::Rad2Deg; }
float Bone::WorldScaleX() const { return std::hypot(world.a, world.b); }
// The determinant over the x scale keeps the sign of a mirror: a=2, b=0, c=0, d=-3 gives -6/2 =
// -3. A collapsed x axis gives 0 instead of dividing by zero.
float Bone::WorldScaleY() const {
    const float sx = WorldScaleX();
    return sx == 0 ? 0 : (world.a * world.d - world.b * world.c) / sx;
}

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
    bones_.resize(data_->bones.size());
    for (std::size_t i = 0; i < bones_.size(); ++i) {
        // Points into the shared data's vector, which data_ keeps alive; adding or removing bones
        // there would leave this dangling.
        bones_[i].data = &data_->bones[i];
        bones_[i].parent = data_->bones[i].parent;
    }
    slots_.resize(data_->slots.size());
    for (std::size_t i = 0; i < slots_.size(); ++i)
        slots_[i].data = &data_->slots[i];
    SetToSetupPose();
    UpdateWorldTransform();
}

Bone* Skeleton::FindBone(std::string_view name) {
    const int index = data_->FindBone(name);
    return index < 0 ? nullptr : &bones_[static_cast<std::size_t>(index)];
}

Slot* Skeleton::FindSlot(std::string_view name) {
    const int index = data_->FindSlot(name);
    return index < 0 ? nullptr : &slots_[static_cast<std::size_t>(index)];
}

void Skeleton::SetSkin(std::shared_ptr<const Skin> skin) { skin_ = std::move(skin); }

const RegionAttachment* Skeleton::GetAttachment(int slot, std::string_view name) const {
    if (name.empty()) return nullptr;
    if (skin_)
        if (const auto* found = skin_->GetAttachment(slot, name)) return found;
    // A worn skin that lacks the name ends the search here when the fallback is off; with no skin
    // worn, the default skin is still asked.
    if (skin_ && !defaultSkinFallback_) return nullptr;
    const auto* fallback = data_->DefaultSkin();
    return fallback ? fallback->GetAttachment(slot, name) : nullptr;
}

const RegionAttachment* Skeleton::AttachmentOf(int slot) const {
    return GetAttachment(slot, slots_[static_cast<std::size_t>(slot)].attachment);
}

bool Skeleton::SetAttachment(std::string_view slot, std::string attachment) {
    auto* found = FindSlot(slot);
    if (!found) return false;
    // The name is stored unchecked; one that no skin has makes AttachmentOf return null.
    found->attachment = std::move(attachment);
    return true;
}

void Skeleton::SetToSetupPose() {
    SetBonesToSetupPose();
    SetSlotsToSetupPose();
}

void Skeleton::SetBonesToSetupPose() {
    for (auto& bone : bones_)
        bone.SetToSetupPose();
}

void Skeleton::SetSlotsToSetupPose() {
    for (auto& slot : slots_) {
        slot.color = slot.data->color;
        slot.attachment = slot.data->attachment;
    }
    SetDrawOrderToSetupPose();
}

void Skeleton::SetDrawOrderToSetupPose() {
    drawOrder_.resize(slots_.size());
    for (std::size_t i = 0; i < drawOrder_.size(); ++i)
        drawOrder_[i] = static_cast<int>(i);
}

void Skeleton::UpdateWorldTransform() {
    // The skeleton's own placement acts as the parent of root bones, so moving or mirroring it
    // reaches every bone through the chain.
    const Affine2D root = Affine2D::Compose({x, y, 0}, 0, {scaleX, scaleY, 1});
    for (auto& bone : bones_) {
        const Affine2D local = Affine2D::Compose({bone.x, bone.y, 0}, bone.rotation, {bone.scaleX, bone.scaleY, 1});
        // The reader puts parents before their children, so a parent is already done.
        const Affine2D& parent = bone.parent >= 0 ? bones_[static_cast<std::size_t>(bone.parent)].world : root;
        bone.world = parent * local;
    }
}

Rect Skeleton::Bounds() const {
    float left = 1e30f, bottom = 1e30f, right = -1e30f, top = -1e30f;
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        const auto* attachment = AttachmentOf(static_cast<int>(i));
        if (!attachment) continue;
        const auto& bone = bones_[static_cast<std::size_t>(slots_[i].data->bone)];
        // The attachment's placement is relative to its bone, so it is applied first and the
        // bone's world transform after it.
        const Affine2D m = bone.world * Affine2D::Compose({attachment->x, attachment->y, 0}, attachment->rotation,
                                                          {attachment->scaleX, attachment->scaleY, 1});
        for (const float cx : {-0.5f, 0.5f})
            for (const float cy : {-0.5f, 0.5f}) {
                // Corners lie half a size from the centre: a 10 by 4 picture gives (±5, ±2) before
                // the transform.
                const auto p = m.Apply({cx * attachment->width, cy * attachment->height, 0});
                left = std::min(left, p.x);
                right = std::max(right, p.x);
                bottom = std::min(bottom, p.y);
                top = std::max(top, p.y);
            }
    }
    // The starting limits are still inverted only if no corner was visited.
    if (right < left) return {};
    return {left, bottom, right - left, top - bottom};
}

} // namespace Engine::Skeletal
