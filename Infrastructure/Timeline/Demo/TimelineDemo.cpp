/*
 * Builds a widget tree and a timeline asset in code, then hands both to a player on the parent
 * object. The canvas comes first because the widgets are created beneath it, and the ball's start
 * position is read from the finished widget so the motion keys can be relative to it. Tracks hold
 * no pointers to widgets: each is tied to its object by the track's name when the player is set
 * up, and playback starts only after that.
 */
#include "Infrastructure/Timeline/Demo/TimelineDemo.h"

#include "Engine/Timeline/TimelinePlayer.h"
#include "Engine/Timeline/TransformPositionTrack.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UiFactory.h"
#include "Infrastructure/Timeline/CanvasGroup/CanvasGroupAlphaTweenTrack.h"

#include <memory>

namespace Hollowpine::Infrastructure::Timeline {

using Hollowpine::Timeline::CanvasGroup::CanvasGroupAlphaTweenTrack;
using Hollowpine::Timeline::Tweens::ValueSource;

namespace {

// A clip that fades from one alpha to another.
void Fade(CanvasGroupAlphaTweenTrack& track, double start, double duration, float from, float to,
          Engine::TweenType ease) {
    auto& settings = track.AddClip(start, duration).settings;
    // With both ends custom, no end is taken from the group's current alpha, so each lap fades
    // between the same values.
    settings.From = settings.To = ValueSource::CustomValue;
    settings.FromValue = from;
    settings.ToValue = to;
    settings.tweenType = ease;
}

// UI widgets draw only inside a canvas.
void MakeCanvasIfNeeded(Engine::SceneObject& parent) {
    if (parent.GetComponentInParent<Engine::Canvas>()) return;
    if (!parent.GetComponent<Engine::RectTransform>()) parent.AddComponent<Engine::RectTransform>();
    parent.AddComponent<Engine::Canvas>().sortingOrder = 1;
}

} // namespace

void BuildTimelineDemo(Engine::SceneObject& parent) {
    MakeCanvasIfNeeded(parent);
    auto& panel = Engine::Ui::CreateRect(parent, "Demo Panel", {720, -400}, {360, 160});
    panel.AddComponent<Engine::CanvasGroup>().alpha = 0;
    Engine::Ui::CreateImage(panel, "Backdrop", {0, 0}, {360, 160}, Engine::Color{0.93f, 0.96f, 0.87f, 1})
        .raycastTarget = false;
    auto& caption = Engine::Ui::CreateText(panel, "Caption", "A looping timeline", {0, 48}, {340, 44}, 28);
    caption.color = Engine::Color{0.22f, 0.27f, 0.32f, 1};
    caption.raycastTarget = false;
    auto& ball = Engine::Ui::CreateImage(panel, "Ball", {-130, -20}, {56, 56}, Engine::Color{0.96f, 0.55f, 0.2f, 1});
    ball.raycastTarget = false;
    const Engine::Vector3 left = ball.GetTransform().LocalPosition();
    const Engine::Vector3 right = left + Engine::Vector3{240, 0, 0};

    auto timeline = std::make_shared<Engine::TimelineAsset>("Timeline Demo");
    // The panel: in quickly, out gently.
    auto& fade = timeline->AddTrack<CanvasGroupAlphaTweenTrack>("Demo Fade");
    Fade(fade, 0.0, 0.5, 0, 1, Engine::TweenType::Deceleration);
    // Overlaps the ball's last 0.1 s: the move ends at 0.4 + 2.4 = 2.8, the fade at 2.7 + 0.5 =
    // 3.2.
    Fade(fade, 2.7, 0.5, 1, 0, Engine::TweenType::Harmonic);
    // The ball: across and back while the panel shows.
    auto& move = timeline->AddTrack<Engine::TransformPositionTrack>("Demo Ball Move");
    move.AddClip<Engine::TransformPositionClip>(0.4, 2.4)
        .AddKey(0, left)
        .AddKey(1.2, right, Engine::Ease::OutBack)
        .AddKey(2.4, left, Engine::Ease::InOutSine);
    // The fade ends at 3.2, which leaves 0.4 s of rest.
    timeline->SetFixedDuration(3.6); // a short rest, hidden, before the next lap

    auto& player = parent.AddComponent<Engine::TimelinePlayer>(timeline);
    player.endMode = Engine::TimelineEndMode::Loop;
    // The name must match the one given to AddTrack; the mixer finds the CanvasGroup on the panel.
    player.SetBinding("Demo Fade", &panel);
    player.SetBinding("Demo Ball Move", &ball.GetSceneObject());
    // Covers a parent that is inactive now and wakes later.
    player.playOnAwake = true;
    if (player.IsActiveAndEnabled()) player.Play(); // already awake: playOnAwake comes too late for this time
}

} // namespace Hollowpine::Infrastructure::Timeline
