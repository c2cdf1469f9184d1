#pragma once
// A skeleton on screen: the component poses a Skeleton with its AnimationState every
// frame and shows each slot's attachment as one child picture, in draw order. On a
// canvas (an object with a RectTransform) the pictures are user-interface images, in
// the world they are sprites; either way they are drawn, cached and rasterised like any
// other picture, and a pose that does not change leaves them untouched, so a still
// skeleton causes no redraw.
#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Skeleton/AnimationState.h"
#include "Engine/Skeleton/Skeleton.h"

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Engine {
class SceneObject;
}

namespace Engine::Skeletal {

class SkeletonRenderer : public Component {
public:
    ~SkeletonRenderer() override;

    // Skeleton data read once per file and shared; null (and one error naming the file
    // and the element at fault, logged the first time) when it cannot be read.
    [[nodiscard]] static std::shared_ptr<const SkeletonData> LoadData(const std::string& path);
    // Forgets what LoadData read (a new content folder).
    static void ForgetLoadedData();
    // Changes skeleton data as LoadData reads it, before any skeleton uses it (animations
    // made in code, such as those of a spoken line's mouth cues). Applied at once to the
    // data read already, too; returns an id for RemoveDataModifier.
    using DataModifier = std::function<void(SkeletonData&)>;
    static int AddDataModifier(DataModifier modifier);
    static void RemoveDataModifier(int id);
    // Applies every modifier again to the data read so far (what they make has changed).
    static void ReapplyDataModifiers();

    // Builds the skeleton and its pictures; false (and nothing drawn) without data.
    bool Initialize(std::shared_ptr<const SkeletonData> data);
    [[nodiscard]] bool IsValid() const { return skeleton_ != nullptr; }
    [[nodiscard]] Skeleton* GetSkeleton() const { return skeleton_.get(); }
    [[nodiscard]] AnimationState* State() const { return state_.get(); }

    // Sets the animation on a track; none, and one warning naming both, for a name the
    // data lacks.
    std::shared_ptr<TrackEntry> Play(int track, const std::string& animation, bool loop);
    // Wears a skin of the data by name; false (and a warning) for an unknown one.
    bool SetSkinByName(const std::string& skin);
    // Wears a skin and shows the setup attachments through it, keeping the pose.
    void SetSkin(std::shared_ptr<const Skin> skin);

    // Editor fields. Without autoUpdate someone else advances the state (a timeline).
    bool autoUpdate = true;
    float timeScale = 1;
    int sortingOrder = 0;  // world sprites: the first slot's order, the others above it

    // Advances the animation state (not the entries in `skip`) by delta times timeScale.
    void Advance(float delta, const std::set<const TrackEntry*>& skip = {});
    // Applies the state, updates the world transforms and moves the pictures.
    void Refresh();
    // The pose must be worked out again in this frame's late update, though the state
    // itself holds it still (a hook moves a bone).
    void MarkDirty() { dirty_ = true; }
    // Refresh, when the pose can have changed since the last one, `delta` seconds ago.
    void RefreshIfDue(float delta);

    // Called after the state is applied and before world transforms (bones may be moved
    // here), after world transforms, and once the pictures are placed.
    using Hook = std::function<void(SkeletonRenderer&)>;
    int AddUpdateLocal(Hook hook) { return AddHook(localHooks_, std::move(hook)); }
    int AddUpdateWorld(Hook hook) { return AddHook(worldHooks_, std::move(hook)); }
    int AddUpdateComplete(Hook hook) { return AddHook(completeHooks_, std::move(hook)); }
    int AddRebuilt(Hook hook) { return AddHook(rebuiltHooks_, std::move(hook)); }
    void RemoveHook(int id);

    // Whether any enabled skeleton plays something that moves (the frame loop keeps
    // ticking while one does).
    [[nodiscard]] static bool AnyAnimating();
    // Whether some enabled skeleton changes its pose every frame (a glide or a fade); the
    // tween runner counts one tween while it does, so the frame loop keeps ticking.
    [[nodiscard]] static bool AnyMovingContinuously();
    // How long every enabled skeleton keeps its pose at most (0: something moves now,
    // infinity: nothing will change): a resting frame loop may sleep that long.
    [[nodiscard]] static float SecondsToNextChange();
    [[nodiscard]] static int EnabledCount();

    // The picture object that draws the slot now; null when it shows nothing.
    [[nodiscard]] SceneObject* PartFor(std::string_view slot) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void LateUpdate() override;

private:
    struct Part {
        Ref<SceneObject> object;
        int slot = -1;
    };
    int AddHook(std::vector<std::pair<int, Hook>>& hooks, Hook hook);
    static void Run(const std::vector<std::pair<int, Hook>>& hooks, SkeletonRenderer& self);
    void BuildParts();
    void PlaceParts();

    std::unique_ptr<Skeleton> skeleton_;
    std::unique_ptr<AnimationState> state_;
    std::vector<Part> parts_;
    bool onCanvas_ = false;
    // A held pose is not worked out again until its next key is due.
    bool dirty_ = true;
    float sinceRefresh_ = 0;
    float nextChangeIn_ = 0;
    std::vector<std::pair<int, Hook>> localHooks_, worldHooks_, completeHooks_, rebuiltHooks_;
    int nextHook_ = 1;
};

} // namespace Engine::Skeletal
