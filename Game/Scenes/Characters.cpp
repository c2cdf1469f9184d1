/*
 * Builds skeleton characters in a scene and attaches the components that animate, dress and steer
 * them. A builder loads skeleton data, scales it to the asked height, starts the looping idle and
 * returns a Character, a pair of plain pointers that the other functions take. When the data
 * cannot be loaded the root is still set and the skeleton is null, and the functions then skip
 * what needs a skeleton. One-off animations and the idle share track 0, so a new animation there
 * takes over from the current one. The controllers sit on the skeleton's own object, while the
 * walk moves the root above it.
 */
#include "Game/Scenes/Characters.h"

#include "Engine/Core/SceneObject.h"
#include "Engine/Timeline/TimelineAsset.h"
#include "Engine/Timeline/TimelinePlayer.h"
#include "Infrastructure/Characters/LookAtTargetController.h"
#include "Infrastructure/Characters/SkeletonDirection.h"
#include "Infrastructure/State.h"
#include "Infrastructure/Characters/SkeletonExtensions/HammerEffects.h"
#include "Multiplication/UI/SparkleBurst.h"
#include "Infrastructure/Characters/Movement/WalkController.h"
#include "Infrastructure/Characters/TimelineSkeletonAnimation.h"
#include "Infrastructure/IStateEnterHandler.h"
#include "Infrastructure/Timeline/Characters/CharacterTracks.h"
#include "Infrastructure/Variables/GlobalIntegerVariable.h"
#include "Engine/Skeleton/SkeletonRenderer.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/UiFactory.h"
#include "Infrastructure/Characters/Skins/SkinableObject.h"
#include "Multiplication/App/Inventory/Inventory.h"
#include "Multiplication/App/Inventory/SkinFromInventory.h"
#include "Multiplication/App/Problems/Configuration/TextResources.h"

#include <filesystem>

namespace Hollowpine::Game::Characters {
namespace {

using Engine::Skeletal::SkeletonRenderer;

// The name may hold a folder: "friends/river" gives Skeletons/friends/river.json under the content
// folder.
std::string SkeletonFile(const std::string& name) {
    return Multiplication::App::Problems::Configuration::TextResources::ContentFolder() + "/Skeletons/" + name + ".json";
}

// The result is two objects: a root box in canvas units, and under it a "Skeleton" child that
// carries the scale from skeleton units. Callers place and move the root, so the child's centring
// offset stays untouched.
Character Build(Engine::SceneObject& parent, const std::string& name, const std::string& file, Engine::Vector2 position,
                float height) {
    Character character;
    const auto data = SkeletonRenderer::LoadData(file);
    // The root comes before the test of the data, so a caller has a valid root even without a
    // skeleton. The width is provisional: a height of 500 gives a box of 300 x 500, which stays if
    // loading failed.
    auto& root = Engine::Ui::CreateRect(parent, name, position, {height * 0.6f, height});
    character.root = &root;
    if (!data) return character;
    auto& inner = Engine::Ui::CreateRect(root, "Skeleton", {0, 0}, {1, 1});
    auto& renderer = inner.AddComponent<SkeletonRenderer>();
    renderer.Initialize(data);
    // Measured before an animation plays, so the size follows the setup pose and not some frame of
    // the idle.
    const auto bounds = renderer.GetSkeleton()->Bounds();
    // A pose of 400 x 800 asked to be 200 tall gets the scale 0.25 and a root of 100 x 200. A pose
    // without height keeps the scale 1, which avoids dividing by zero.
    const float scale = bounds.height > 0 ? height / bounds.height : 1.0f;
    root.GetComponent<Engine::RectTransform>()->SetSize({bounds.width * scale, height});
    // The box of the setup pose sits centred on the position.
    inner.GetTransform().SetLocalPosition({-bounds.Center().x * scale, -bounds.Center().y * scale, 0});
    // The scale does not apply to the object's own position, which is why the offset above is
    // already multiplied by it: a pose centred at y = 400 with scale 0.25 moves the child down by
    // 100.
    inner.GetTransform().SetLocalScale({scale, scale, 1});
    renderer.Play(0, "idle", true);
    renderer.Refresh();
    character.skeleton = &renderer;
    return character;
}

// Plays a one-off animation, then idles again.
void PlayOnce(SkeletonRenderer& renderer, const std::string& animation) {
    // When the animation does not start, nothing is queued and the track is left to what it was
    // playing.
    if (!renderer.Play(0, animation, false)) return;
    // Queued behind the one-off on the same track, looping. A skeleton without an "idle" gets
    // nothing queued.
    if (const auto idle = renderer.GetSkeleton()->Data().FindAnimation("idle"))
        renderer.State()->AddAnimation(0, idle, true, 0);
}

// Turns changes of two counters into moods by comparing each published value with the one before
// it. The fields are filled after the component is added, so they are read in Start. Either
// counter may be null, and its mood is then left out.
class MoodFromAnswers : public Engine::Component {
public:
    Engine::Ref<SkeletonRenderer> koala;
    std::shared_ptr<Infrastructure::Variables::GlobalIntegerVariable> progress;
    std::shared_ptr<Infrastructure::Variables::GlobalIntegerVariable> lives;

protected:
    void Start() override {
        // The callbacks hold this Ref and test it before use, so a value published after the
        // component is gone plays nothing.
        const Engine::Ref<MoodFromAnswers> self(this);
        if (progress)
            progress->AsObservable()
                .Subscribe([self, last = progress->Value()](int value) mutable {
                    // Only a rise counts: from 3 to 4 the koala is happy, while a reset from 4 to
                    // 0 plays nothing.
                    if (value > last && self && self->koala) PlayOnce(*self->koala, "happy");
                    // Remembered after a fall too, so that after a reset to 0 the step to 1 counts
                    // as a rise again.
                    last = value;
                })
                .AddTo(GetSceneObject());
        if (lives)
            lives->AsObservable()
                .Subscribe([self, last = lives->Value()](int value) mutable {
                    // The mirror image of the progress: from 3 to 2 the koala is sad, and a life
                    // given back passes quietly.
                    if (value < last && self && self->koala) PlayOnce(*self->koala, "sad");
                    last = value;
                })
                .AddTo(GetSceneObject());
    }
};

// Sits on the state's object while the skeleton lives elsewhere in the scene, hence a Ref that is
// tested at each entry.
class AnimationOnStateEnter : public Engine::Component, public Infrastructure::IStateEnterHandler {
public:
    Engine::Ref<SkeletonRenderer> skeleton;
    std::string animation;
    void OnEnterState() override {
        if (auto* renderer = skeleton.Get()) PlayOnce(*renderer, animation);
    }
};

// The character's clock for the timelines, added once.
Infrastructure::Characters::TimelineSkeletonAnimation& TimelineClock(SkeletonRenderer& renderer) {
    // A second timeline for the same character gets the component that is already there, so one
    // skeleton never has two clocks from here.
    auto& object = renderer.GetSceneObject();
    if (auto* clock = object.GetComponent<Infrastructure::Characters::TimelineSkeletonAnimation>()) return *clock;
    auto& clock = object.AddComponent<Infrastructure::Characters::TimelineSkeletonAnimation>();
    clock.skeletonAnimation = &renderer;
    return clock;
}

// A hammer worn makes stars fly from its head when the koala lands a jump.
void AddHammerEffects(SkeletonRenderer& renderer, Multiplication::App::Inventory::InventoryAsset& inventory) {
    // Without a "hammer" category nothing is added to the skeleton's object.
    const auto hammers = inventory.FindCategory("hammer");
    if (!hammers) return;
    auto& effects = renderer.GetSceneObject().AddComponent<Infrastructure::Characters::HammerEffects>();
    effects.skeletonAnimation = &renderer;
    // A stream of the worn hammer's id, empty when none is worn. The effects listed below are
    // keyed by the same ids, so both must come from ItemId.
    effects.category = hammers->SelectedItem().AsObservable().Select(
        [](const Multiplication::App::Inventory::ItemPointer& item) { return item ? item->ItemId() : std::string(); });
    effects.startEffectEventName = "land";
    // The maker of the stars is stored in the component and outlives this call, so it captures a
    // Ref by value and not the local reference.
    const Engine::Ref<SkeletonRenderer> shown(&renderer);
    // The burst is made in the skeleton's own units, where the hammer's picture stands.
    const auto stars = [shown](Engine::SceneObject& parent) -> Engine::SceneObject& {
        auto& burst = Multiplication::UI::SparkleBurst::Build(parent, "HammerStars", 6, 90);
        burst.radius = 260;
        burst.durationSeconds = 0.6f;
        // Looked up at each burst, because the hammer's place depends on the pose at that moment.
        // If the skeleton or the part is missing, the stars start from the parent's origin.
        const auto* head = shown ? shown->PartFor("hammer") : nullptr;
        const auto at = head ? head->GetTransform().LocalPosition() : Engine::Vector3{};
        burst.Play({at.x, at.y});
        return burst.GetSceneObject();
    };
    // Every hammer that shows something has the stars; the empty paw has none.
    const auto& data = renderer.GetSkeleton()->Data();
    for (const auto& item : hammers->items) {
        // A null item and a skin that the skeleton lacks are both passed over.
        const auto skin = item ? data.FindSkin(item->skinName) : nullptr;
        if (skin && !skin->Empty()) effects.effects.push_back({item->ItemId(), stars});
    }
}

// Puts on what the wardrobe says is worn, now and at every change.
void Dress(const Character& character) {
    if (!character.skeleton) return;
    auto& object = character.skeleton->GetSceneObject();
    auto& skins = object.AddComponent<Infrastructure::Characters::SkinableObject>();
    skins.skeleton = character.skeleton;
    auto& wardrobe = object.AddComponent<Multiplication::App::Inventory::SkinFromInventory>();
    wardrobe.target = &skins;
    wardrobe.inventory = Multiplication::App::Inventory::InventoryAsset::Game();
    // Dereferences the inventory assigned just above, so it has to come after that line.
    AddHammerEffects(*character.skeleton, *wardrobe.inventory);
}

} // namespace

// Turns a point at the feet into the centre that BuildFriend wants: feet at y = -300 with a height
// of 400 give a centre at y = -100.
Character BuildStandingFriend(Engine::SceneObject& parent, const std::string& name, const std::string& picture,
                              Engine::Vector2 at, float height, bool flip) {
    auto character = BuildFriend(parent, name, picture, {at.x, at.y + height / 2}, height);
    character.Face(!flip);
    return character;
}

// Meant to be called once for a koala: each call adds another component, and two of them would
// both react to the same answer.
void ReactToAnswers(const Character& koala, std::shared_ptr<Infrastructure::Variables::GlobalIntegerVariable> progress,
                    std::shared_ptr<Infrastructure::Variables::GlobalIntegerVariable> lives) {
    if (!koala.skeleton) return;
    auto& mood = koala.skeleton->GetSceneObject().AddComponent<MoodFromAnswers>();
    mood.koala = koala.skeleton;
    mood.progress = std::move(progress);
    mood.lives = std::move(lives);
}

// The component goes on the state, not on the character, so several characters can celebrate the
// same state through separate calls.
void PlayOnStateEnter(Engine::SceneObject& state, const Character& character, const std::string& animation) {
    if (!character.skeleton) return;
    auto& play = state.AddComponent<AnimationOnStateEnter>();
    play.skeleton = character.skeleton;
    play.animation = animation;
}

// Describes the scene in an asset first, with names in place of objects, then creates a player and
// ties those names to this scene's objects. The names in the two halves must match letter for
// letter. The player is returned without being started here.
Engine::TimelinePlayer& WalkInTimeline(Engine::SceneObject& holder, const Character& koala, Engine::Vector2 from,
                                       Engine::Vector2 to, const Character& friendCharacter) {
    using namespace Hollowpine::Timeline::Characters;
    // The koala walks from 0 to 1.4 and waves from 1.4 to 2.6, which is also the fixed length of
    // the asset.
    constexpr double Walk = 1.4, Wave = 1.2;
    auto asset = std::make_shared<Engine::TimelineAsset>("WalkIn");
    asset->SetFixedDuration(Walk + Wave);
    auto& walk = asset->AddTrack<CharacterPositionTrack>("KoalaWalk").AddClip(0, Walk);
    walk.settings.startLocation.exposedName = "WalkFrom";
    walk.settings.endLocation.exposedName = "WalkTo";
    auto& wave = asset->AddTrack<SkeletonAnimationTrack>("KoalaAnimation").AddClip(Walk, Wave);
    wave.settings.animation.AnimationName = "wave";
    // Looped so that the wave fills its clip even if the animation itself is shorter.
    wave.settings.animation.Loop = true;
    auto& lookTrack = asset->AddTrack<LookAtTargetTrack>("KoalaLook");
    // Afterwards the koala looks where it looked before (the task board).
    lookTrack.postPlaybackState = Hollowpine::Timeline::PostPlaybackState::Revert;
    auto& look = lookTrack.AddClip(Walk, Wave);
    look.settings.Target.exposedName = "Friend";
    // The friend starts 0.4 before the koala arrives, at 1.0, and the clip is longer by the same
    // 0.4, so both waves end at 2.6.
    auto& greet = asset->AddTrack<SkeletonAnimationTrack>("FriendAnimation").AddClip(Walk - 0.4, Wave + 0.4);
    greet.settings.animation.AnimationName = "wave";
    greet.settings.animation.Loop = true;

    auto& player = holder.CreateChild("WalkIn").AddComponent<Engine::TimelinePlayer>(asset);
    // Two boxes of 1 x 1 that serve as markers for the ends of the walk.
    auto& start = Engine::Ui::CreateRect(holder, "WalkFrom", from, {1, 1});
    auto& end = Engine::Ui::CreateRect(holder, "WalkTo", to, {1, 1});
    player.SetReferenceValue("WalkFrom", &start);
    player.SetReferenceValue("WalkTo", &end);
    // Without a skeleton the koala's tracks stay unbound, but the caller still receives a player.
    if (auto* renderer = koala.skeleton) {
        auto& clock = TimelineClock(*renderer);
        auto& object = renderer->GetSceneObject();
        auto* walker = object.GetComponent<Infrastructure::Characters::Movement::WalkController>();
        // A walker from an earlier walk-in is used again, so the facing states are not added
        // twice.
        if (!walker) {
            walker = &object.AddComponent<Infrastructure::Characters::Movement::WalkController>();
            walker->animationManager = &clock;
            // The root is what walks; the skeleton's object below it keeps the offset that centres
            // the picture.
            walker->target = koala.root;
            const auto facing = Infrastructure::Characters::AddFacingStates(*koala.root, *renderer);
            walker->right = facing.right;
            walker->left = facing.left;
        }
        player.SetBinding("KoalaWalk", &object);
        player.SetBinding("KoalaAnimation", &object);
        // LookAt may have added this controller already. Sharing it keeps the earlier target, to
        // which the look track reverts.
        auto* gaze = object.GetComponent<Infrastructure::Characters::LookAtTargetController>();
        if (!gaze) {
            gaze = &object.AddComponent<Infrastructure::Characters::LookAtTargetController>();
            gaze->skeletonAnimation = renderer;
        }
        player.SetBinding("KoalaLook", &object);
    }
    if (auto* renderer = friendCharacter.skeleton) {
        // The result is not needed: the call makes sure that the component is on the object before
        // the track is bound to it.
        TimelineClock(*renderer);
        player.SetBinding("FriendAnimation", &renderer->GetSceneObject());
        player.SetReferenceValue("Friend", friendCharacter.root);
    }
    return player;
}

// A repeated call adds no second controller and just moves the gaze to the new target.
void LookAt(const Character& koala, Engine::SceneObject& target) {
    auto* renderer = koala.skeleton;
    if (!renderer) return;
    auto& object = renderer->GetSceneObject();
    auto* gaze = object.GetComponent<Infrastructure::Characters::LookAtTargetController>();
    if (!gaze) {
        gaze = &object.AddComponent<Infrastructure::Characters::LookAtTargetController>();
        gaze->skeletonAnimation = renderer;
    }
    gaze->lookAtTarget = &target;
}

// Unlike PlayOnce, this queues no idle behind an animation played with loop off.
void Character::Play(const std::string& animation, bool loop) const {
    if (skeleton) skeleton->Play(0, animation, loop);
}

void Character::Face(bool right) const {
    if (!skeleton || !skeleton->GetSkeleton()) return;
    auto& x = skeleton->GetSkeleton()->scaleX;
    // The sign of scaleX is the facing, positive for right. A character that already faces the
    // asked way is left alone, without a refresh.
    if ((x > 0) == right) return;
    x = right ? 1.0f : -1.0f;
    skeleton->Refresh();
}

// Dressing comes last because it looks up skins in the skeleton data, which has to be loaded by
// then.
Character BuildKoala(Engine::SceneObject& parent, const std::string& name, Engine::Vector2 position, float height,
                     bool dressed) {
    auto character = Build(parent, name, SkeletonFile("koala"), position, height);
    if (dressed) Dress(character);
    return character;
}

// Works like Build, but the given holder is the root: it has no box to resize, so all scaling and
// centring falls to the child.
Character BuildWorldKoala(Engine::SceneObject& holder, float height, int sortingOrder, bool dressed) {
    Character character;
    character.root = &holder;
    const auto data = SkeletonRenderer::LoadData(SkeletonFile("koala"));
    if (!data) return character;
    auto& inner = holder.CreateChild("Skeleton");
    auto& renderer = inner.AddComponent<SkeletonRenderer>();
    renderer.sortingOrder = sortingOrder;
    renderer.Initialize(data);
    const auto bounds = renderer.GetSkeleton()->Bounds();
    // World units make for small scales: a pose 800 high shown 2.6 units tall gets 0.00325.
    const float scale = bounds.height > 0 ? height / bounds.height : 1.0f;
    inner.GetTransform().SetLocalPosition({-bounds.Center().x * scale, -bounds.Center().y * scale, 0});
    inner.GetTransform().SetLocalScale({scale, scale, 1});
    renderer.Play(0, "idle", true);
    renderer.Refresh();
    character.skeleton = &renderer;
    if (dressed) Dress(character);
    return character;
}

// Only the bare file name of the picture counts; its folder and extension are dropped, so
// "trees/palm.svg" would look for friends/palm.json.
Character BuildFriend(Engine::SceneObject& parent, const std::string& name, const std::string& picture,
                      Engine::Vector2 position, float height) {
    // "friends/river" or "friends/river.svg": the skeleton is friends/river.json.
    return Build(parent, name, SkeletonFile("friends/" + std::filesystem::path(picture).stem().string()), position,
                 height);
}

} // namespace Hollowpine::Game::Characters
