/*
 * Turns one Skeleton and its AnimationState into child pictures, doing work only when the pose can
 * have changed. Update advances the state and tells the frame loop how soon it is needed again;
 * LateUpdate then runs Refresh if something is dirty or the next key is due, and Refresh feeds
 * PlaceParts. Initialize must come first, since without a state the other calls return early.
 * Loaded data, data modifiers and the list of enabled renderers are shared by all instances, and
 * changing loaded data reaches every skeleton built on it.
 */
#include "Engine/Skeleton/SkeletonRenderer.h"

#include "Engine/Core/FrameRequests.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Time.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Skeleton/SkeletonJson.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/Tween/Tweens.h"
#include "Engine/UI/UiFactory.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

namespace Engine::Skeletal {
namespace {

// Holds raw pointers, so a renderer must leave the list before it dies; both OnDisable and the
// destructor see to that.
std::vector<SkeletonRenderer*>& EnabledRenderers() {
    static std::vector<SkeletonRenderer*> enabled;
    return enabled;
}

// Read data stays changeable here only, for the modifiers; skeletons see it as const.
std::map<std::string, std::shared_ptr<SkeletonData>>& Loaded() {
    static std::map<std::string, std::shared_ptr<SkeletonData>> loaded;
    return loaded;
}

std::vector<std::pair<int, SkeletonRenderer::DataModifier>>& Modifiers() {
    static std::vector<std::pair<int, SkeletonRenderer::DataModifier>> modifiers;
    return modifiers;
}

// Stands in the tween runner while any skeleton animates, so that whatever asks the
// runner whether something moves (the frame loop, before it rests) sees the skeletons too.
class SkeletonsAnimating final : public Tweener {
public:
    // The duration of 1e9 seconds is over thirty years, so time does not run out; the link asks
    // the renderers themselves whether one still moves.
    SkeletonsAnimating() : Tweener(1e9f) { SetLink([] { return SkeletonRenderer::AnyMovingContinuously(); }); }

protected:
    void Apply(float, float) override {}
};

// The runner owns the tween and only a weak pointer stays here, so a call each frame from many
// renderers adds a new one only once the last has gone or become inactive.
void KeepTheLoopTicking() {
    static std::weak_ptr<SkeletonsAnimating> running;
    if (const auto alive = running.lock(); alive && alive->IsActive()) return;
    auto tween = std::make_shared<SkeletonsAnimating>();
    running = tween;
    Tweens::Runner().Add(std::move(tween));
}

// Rounded so that float noise of one pose computed twice cannot count as a change.
float Tidy(float value) { return std::round(value * 1000.0f) / 1000.0f; }

} // namespace

SkeletonRenderer::~SkeletonRenderer() { std::erase(EnabledRenderers(), this); }

std::shared_ptr<const SkeletonData> SkeletonRenderer::LoadData(const std::string& path) {
    auto& loaded = Loaded();
    if (const auto found = loaded.find(path); found != loaded.end()) return found->second;
    auto result = SkeletonJson::ReadFile(path);
    if (!result.data) Log::Error("[Skeleton]: " + result.error);
    if (result.data) {
        const auto modifiers = Modifiers();  // a modifier may add or remove one
        for (const auto& [id, modifier] : modifiers)
            modifier(*result.data);
    }
    // A failure is stored too, as null: later calls for this path neither read the file nor log
    // again until ForgetLoadedData.
    loaded[path] = result.data;
    return result.data;
}

// Callers that still hold a shared pointer keep the old data; the next LoadData of the same path
// reads a separate copy.
void SkeletonRenderer::ForgetLoadedData() { Loaded().clear(); }

int SkeletonRenderer::AddDataModifier(DataModifier modifier) {
    static int nextId = 1;
    const int id = nextId++;
    Modifiers().emplace_back(id, modifier);
    for (const auto& [path, data] : Loaded())
        if (data) modifier(*data);
    return id;
}

// What the modifier has already done to loaded data stays; only later reads and reapplications go
// without it.
void SkeletonRenderer::RemoveDataModifier(int id) {
    std::erase_if(Modifiers(), [id](const auto& modifier) { return modifier.first == id; });
}

// The data is not reset first, so each modifier meets its own earlier result and must replace what
// it made rather than add to it.
void SkeletonRenderer::ReapplyDataModifiers() {
    const auto modifiers = Modifiers();
    for (const auto& [path, data] : Loaded())
        if (data)
            for (const auto& [id, modifier] : modifiers)
                modifier(*data);
}

// May be called again to change the data: the old pictures are destroyed first, while hooks stay
// registered. Null data leaves the component empty. Whether it sits on a canvas is decided here,
// before BuildParts picks the kind of picture.
bool SkeletonRenderer::Initialize(std::shared_ptr<const SkeletonData> data) {
    for (auto& part : parts_)
        if (auto* object = part.object.Get()) DestroyImmediate(object);
    parts_.clear();
    skeleton_.reset();
    state_.reset();
    if (!data) return false;
    skeleton_ = std::make_unique<Skeleton>(data);
    state_ = std::make_unique<AnimationState>(data);
    onCanvas_ = GetSceneObject().GetComponent<RectTransform>() != nullptr;
    BuildParts();
    Refresh();
    // Runs last, so these hooks find the new skeleton already posed and its pictures placed.
    Run(rebuiltHooks_, *this);
    return true;
}

std::shared_ptr<TrackEntry> SkeletonRenderer::Play(int track, const std::string& animation, bool loop) {
    if (!state_) return nullptr;
    auto entry = state_->SetAnimation(track, animation, loop);
    dirty_ = true;
    if (!entry)
        Log::Warning("[Skeleton]: " + skeleton_->Data().name + " has no animation '" + animation + "'");
    return entry;
}

bool SkeletonRenderer::SetSkinByName(const std::string& skin) {
    if (!skeleton_) return false;
    auto found = skeleton_->Data().FindSkin(skin);
    if (!found) {
        Log::Warning("[Skeleton]: " + skeleton_->Data().name + " has no skin '" + skin + "'");
        return false;
    }
    SetSkin(found);
    return true;
}

void SkeletonRenderer::SetSkin(std::shared_ptr<const Skin> skin) {
    if (!skeleton_) return;
    skeleton_->SetSkin(std::move(skin));
    // Comes after the new skin is set, so the setup attachments are looked up in it; Refresh then
    // applies the animation state over them again.
    skeleton_->SetSlotsToSetupPose();
    Refresh();
}

void SkeletonRenderer::Advance(float delta, const std::set<const TrackEntry*>& skip) {
    if (!state_) return;
    // Entries that start, end or finish their fade in this step change the pose.
    const int tracks = state_->TrackCount();
    // Kept for comparing addresses only and not dereferenced, as Update may release an entry.
    std::vector<const TrackEntry*> before(static_cast<std::size_t>(tracks));
    for (int track = 0; track < tracks; ++track)
        before[static_cast<std::size_t>(track)] = state_->GetCurrent(track).get();
    state_->Update(delta * timeScale, skip);
    // A changed count settles the matter, and the loop below then does not run, so it cannot ask
    // for a track that has gone.
    if (state_->TrackCount() != tracks) dirty_ = true;
    for (int track = 0; track < tracks && !dirty_; ++track)
        if (state_->GetCurrent(track).get() != before[static_cast<std::size_t>(track)]) dirty_ = true;
}

void SkeletonRenderer::Refresh() {
    if (!skeleton_) return;
    // Cleared before the hooks run, so a hook that calls MarkDirty gets another refresh next time
    // instead of losing its request.
    dirty_ = false;
    sinceRefresh_ = 0;
    state_->Apply(*skeleton_);
    Run(localHooks_, *this);
    skeleton_->UpdateWorldTransform();
    Run(worldHooks_, *this);
    PlaceParts();
    Run(completeHooks_, *this);
    // Turns animation seconds into game seconds: a key 2 s ahead at timeScale 0.5 is due in 4 s.
    // The floor avoids dividing by zero when the skeleton is paused, and infinity stays infinity.
    nextChangeIn_ = state_->SecondsToNextChange() / std::max(1e-6f, std::fabs(timeScale));
}

// All four lists draw their ids from one counter, so an id matches at most one hook and searching
// every list is harmless.
void SkeletonRenderer::RemoveHook(int id) {
    for (auto* hooks : {&localHooks_, &worldHooks_, &completeHooks_, &rebuiltHooks_})
        std::erase_if(*hooks, [id](const auto& hook) { return hook.first == id; });
}

int SkeletonRenderer::AddHook(std::vector<std::pair<int, Hook>>& hooks, Hook hook) {
    const int id = nextHook_++;
    hooks.emplace_back(id, std::move(hook));
    return id;
}

void SkeletonRenderer::Run(const std::vector<std::pair<int, Hook>>& hooks, SkeletonRenderer& self) {
    // It also means that a hook removed by an earlier one still runs this time, and one added now
    // waits for the next run.
    const auto copy = hooks;  // a hook may remove itself
    for (const auto& [id, hook] : copy)
        hook(self);
}

bool SkeletonRenderer::AnyAnimating() {
    return std::any_of(EnabledRenderers().begin(), EnabledRenderers().end(), [](const SkeletonRenderer* renderer) {
        return renderer->state_ && renderer->state_->IsAnimating();
    });
}

bool SkeletonRenderer::AnyMovingContinuously() { return SecondsToNextChange() <= 0; }

// Infinity when no enabled renderer has a state.
float SkeletonRenderer::SecondsToNextChange() {
    float soonest = std::numeric_limits<float>::infinity();
    for (const auto* renderer : EnabledRenderers())
        if (renderer->state_) soonest = std::min(soonest, renderer->state_->SecondsToNextChange());
    return soonest;
}

int SkeletonRenderer::EnabledCount() { return static_cast<int>(EnabledRenderers().size()); }

// Goes by the slot each part was last given, since a part belongs to a place in the draw order and
// its slot can change between refreshes.
SceneObject* SkeletonRenderer::PartFor(std::string_view slot) const {
    if (!skeleton_) return nullptr;
    const int index = skeleton_->Data().FindSlot(slot);
    for (const auto& part : parts_)
        if (part.slot == index && part.object && part.object->ActiveSelf()) return part.object.Get();
    return nullptr;
}

void SkeletonRenderer::OnEnable() {
    if (std::find(EnabledRenderers().begin(), EnabledRenderers().end(), this) == EnabledRenderers().end()) EnabledRenderers().push_back(this);
}

void SkeletonRenderer::OnDisable() { std::erase(EnabledRenderers(), this); }

void SkeletonRenderer::Update() {
    if (autoUpdate) Advance(Time::DeltaTime());
    if (!state_) return;
    // A pose that moves asks for the next frame; one that holds (the idle koala between
    // two blinks) asks to be woken at its next key, so a still screen may sleep till then.
    const float next = state_->SecondsToNextChange();
    if (next <= 0)
        KeepTheLoopTicking();
    else if (autoUpdate && std::isfinite(next))
        FrameRequests::WakeAfter(next / std::max(1e-6f, std::fabs(timeScale)), TimeKind::Game);
}

void SkeletonRenderer::LateUpdate() {
    if (autoUpdate) RefreshIfDue(Time::DeltaTime());
}

// The 0.0001 s of slack lets a frame that lands just short of the key through: 0.09995 s counts as
// 0.1 s. While the pose moves, nextChangeIn_ is 0 and every call refreshes.
void SkeletonRenderer::RefreshIfDue(float delta) {
    sinceRefresh_ += delta;
    // A held pose stays as it is until its next key: nothing to work out before then.
    if (dirty_ || sinceRefresh_ + 1e-4f >= nextChangeIn_) Refresh();
}

// Makes one part per slot, hidden and without a slot until PlaceParts assigns them. On a canvas no
// sorting order is set later, so the order of creation matters.
void SkeletonRenderer::BuildParts() {
    auto& owner = GetSceneObject();
    const auto count = skeleton_->Slots().size();
    for (std::size_t i = 0; i < count; ++i) {
        const std::string name = "Part" + std::to_string(i + 1);
        SceneObject* object = nullptr;
        if (onCanvas_) {
            auto& image = Ui::CreateImage(owner, name, {0, 0}, {1, 1});
            image.raycastTarget = false;
            object = &image.GetSceneObject();
        } else {
            object = &owner.CreateChild(name);
            object->AddComponent<SpriteRenderer>();
        }
        object->SetActive(false);
        parts_.push_back(Part{object, -1});
    }
}

// Part i shows whatever slot is i-th in the draw order, so a change of order moves pictures
// between parts instead of reordering the children. Values are compared before most writes, to
// leave an unchanged picture untouched.
void SkeletonRenderer::PlaceParts() {
    const auto& order = skeleton_->DrawOrder();
    for (std::size_t i = 0; i < parts_.size() && i < order.size(); ++i) {
        auto* object = parts_[i].object.Get();
        // The child may have been destroyed from outside; its place in the order is then skipped.
        if (!object) continue;
        const int slotIndex = order[i];
        parts_[i].slot = slotIndex;
        const auto& slot = skeleton_->Slots()[static_cast<std::size_t>(slotIndex)];
        const auto* attachment = skeleton_->AttachmentOf(slotIndex);
        const Color& whole = skeleton_->color;
        // Skeleton, slot and attachment tints multiply: alphas of 0.5, 0.5 and 1 give 0.25.
        const Color color{whole.r * slot.color.r * (attachment ? attachment->color.r : 1),
                          whole.g * slot.color.g * (attachment ? attachment->color.g : 1),
                          whole.b * slot.color.b * (attachment ? attachment->color.b : 1),
                          whole.a * slot.color.a * (attachment ? attachment->color.a : 1)};
        const bool shown = attachment && color.a > 0.001f;
        if (object->ActiveSelf() != shown) object->SetActive(shown);
        if (!shown) continue;
        // The picture's frame on its bone, then the bone's in the skeleton.
        const auto& bone = skeleton_->Bones()[static_cast<std::size_t>(slot.data->bone)];
        const Affine2D local = Affine2D::Compose({attachment->x, attachment->y, 0}, attachment->rotation,
                                                 {attachment->scaleX, attachment->scaleY, 1});
        const Affine2D m = bone.world * local;
        // Splits the matrix into scale and rotation; any shear is dropped. The determinant carries
        // the sign, so mirroring ends up in scaleY. With a=0, b=2, c=-3, d=0: scaleX is 2, the
        // determinant 6, scaleY 3 and the rotation 90 degrees. With a=-1, d=1 and the rest 0:
        // scaleX 1, scaleY -1 and 180 degrees, which together flip x. A zero scaleX gives zero
        // rather than a division by it.
        const float scaleX = std::hypot(m.a, m.b);
        const float scaleY = scaleX == 0 ? 0 : (m.a * m.d - m.b * m.c) / scaleX;
        const float rotation = std::atan2(m.b, m.a) * Mathf::Rad2Deg;
        auto& transform = object->GetTransform();
        transform.SetLocalPosition({Tidy(m.tx), Tidy(m.ty), 0});
        transform.SetLocalEulerAngles({0, 0, Tidy(rotation)});
        transform.SetLocalScale({Tidy(scaleX), Tidy(scaleY), 1});
        const Vector2 size{attachment->width, attachment->height};
        if (onCanvas_) {
            auto* rect = object->GetComponent<RectTransform>();
            if (rect && rect->Size() != size) rect->SetSize(size);
            if (auto* image = object->GetComponent<Image>()) {
                if (!image->sprite || image->sprite->picture != attachment->picture) image->SetSprite(attachment->picture);
                if (image->color != color) image->color = color;
            }
        } else if (auto* sprite = object->GetComponent<SpriteRenderer>()) {
            // The size is part of the sprite in the world, so a change of size alone also needs a
            // new one; on a canvas it goes to the RectTransform.
            if (!sprite->sprite || sprite->sprite->picture != attachment->picture || sprite->sprite->size != size)
                sprite->sprite = Sprite{.picture = attachment->picture, .size = size};
            sprite->color = color;
            // Follows the draw order: with sortingOrder 10, the third slot drawn gets 12, so
            // skeletons whose ranges overlap interleave.
            sprite->sortingOrder = sortingOrder + static_cast<int>(i);
        }
    }
}

} // namespace Engine::Skeletal
