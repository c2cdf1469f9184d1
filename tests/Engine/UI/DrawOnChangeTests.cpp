// A still screen presents nothing; each kind of visible change draws exactly one frame;
// whatever moves on its own (tweens, timelines, particles) draws every frame it moves.
#include "Engine/Core/ComponentSystem.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/HeadlessRenderer.h"
#include "Engine/Render/ParticleSystem.h"
#include "Engine/Render/SdlWindowRenderer.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Timeline/TimelinePlayer.h"
#include "Engine/Timeline/TransformPositionTrack.h"
#include "Engine/Tween/Tweens.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/SceneRenderer.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UiFactory.h"
#include "UiTestSupport.h"

#include <SDL.h>

#include <functional>
#include <string>

namespace Engine {
namespace {

// A camera, a world sprite outside the panel, and a canvas with a panel (in a group,
// holding a label anchored to its top left), a badge and a hidden hint.
class DrawOnChangeTest : public Testing::UiTest {
public:
    // By the time this body runs, the members below have been built. Hiding the hint and anchoring
    // the label come before the three frames, which draw the first picture, so each test starts
    // from a screen that has come to rest.
    DrawOnChangeTest() {
        camera.SetBackgroundColor(Color(0.1f, 0.1f, 0.1f, 1));
        sprite.sprite = Sprite{};
        sprite.color = Color(0, 1, 0, 1);
        sprite.GetTransform().SetLocalPosition({-7, 4, 0});
        hint.GetSceneObject().SetActive(false);
        RectOf(label).Anchor({0.0f, 1.0f});
        app.RunFrames(3);
    }

    [[nodiscard]] std::uint64_t Presents() const { return headless.PresentCount(); }
    // Frames presented while the loop runs this many frames.
    std::uint64_t PresentsOver(int frames) {
        // Counts by difference, so the frames presented during setup do not matter.
        const std::uint64_t before = Presents();
        app.RunFrames(frames);
        return Presents() - before;
    }
    // Dereferences without a check, so the component's object must have a RectTransform, as the UI
    // objects made here do.
    static RectTransform& RectOf(Component& component) { return *component.GetSceneObject().GetComponent<RectTransform>(); }

    // The declaration order is the order of construction and has to stay: the scene renderer takes
    // the headless one, the panel needs the canvas, and the group and label are attached to the
    // panel's object.
    HeadlessRenderer headless{HeadlessOptions{192, 108, true}};
    SceneRenderer scene{headless};
    Camera& camera = CreateObject("Camera").AddComponent<Camera>();
    SpriteRenderer& sprite = CreateObject("Ball").AddComponent<SpriteRenderer>();
    SceneObject& canvas = Ui::CreateCanvas("Canvas");
    Image& panel = Ui::CreateImage(canvas, "Panel", {0, 0}, {800, 600}, Color(0.2f, 0.3f, 0.8f, 1));
    CanvasGroup& group = panel.GetSceneObject().AddComponent<CanvasGroup>();
    Text& label = Ui::CreateText(panel.GetSceneObject(), "Label", "7 x 8", {150, -60}, {300, 100}, 48);
    Image& badge = Ui::CreateImage(canvas, "Badge", {300, 200}, {100, 100}, Color(1, 0.5f, 0, 1));
    Image& hint = Ui::CreateImage(canvas, "Hint", {-300, 200}, {100, 100}, Color(1, 1, 1, 1));
};

TEST_F(DrawOnChangeTest, StillScreenPresentsNothingForASecondOfFrames) {
    const std::uint64_t before = Presents();
    app.RunFor(1.0);
    EXPECT_EQ(Presents(), before);
    EXPECT_GT(Presents(), 0u) << "the first frames were drawn";
}

// Assigns the values already in place, partly through setters and partly straight to fields. A
// write alone must not count as a change; the value has to differ.
TEST_F(DrawOnChangeTest, WritingTheSameValuesAgainDrawsNothing) {
    panel.GetTransform().SetLocalPosition(panel.GetTransform().LocalPosition());
    panel.color = Color(0.2f, 0.3f, 0.8f, 1);
    label.SetText("7 x 8");
    group.alpha = 1.0f;
    panel.GetSceneObject().SetActive(true);
    RectOf(badge).sizeDelta = {100, 100};
    EXPECT_EQ(PresentsOver(30), 0u);
}

struct Change {
    // Also used as the test's name, so it has to be unique and made of letters, digits or
    // underscores.
    std::string name;
    std::function<void(DrawOnChangeTest&)> apply;
};

// Each change runs on a fresh fixture, so no entry sees the effect of another.
class EachChange : public DrawOnChangeTest, public ::testing::WithParamInterface<Change> {};

TEST_P(EachChange, DrawsExactlyOneFrame) {
    GetParam().apply(*this);
    // The count of 1 over 30 frames rules out both a missed change and one that goes on causing
    // draws after it has been shown.
    EXPECT_EQ(PresentsOver(30), 1u);
}

// The frame drawn for the change shows it.
TEST_P(EachChange, DrawnFrameDiffersFromThePictureBefore) {
    // The picture is taken before the change is applied, since the renderer's pixels are replaced
    // by the next drawn frame.
    const RgbaImage before = headless.ReadPixels();
    GetParam().apply(*this);
    app.RunFrames(2);
    EXPECT_NE(headless.ReadPixels().pixels, before.pixels);
}

// A white 8 x 8 picture with columns 0, 2, 4 and 6 in black, so it cannot be mistaken for the
// panel's flat colour.
RgbaImage Stripes() {
    RgbaImage stripes(8, 8, {255, 255, 255, 255});
    for (int x = 0; x < 8; x += 2)
        for (int y = 0; y < 8; ++y) stripes.Set(x, y, {0, 0, 0, 255});
    return stripes;
}

using T = DrawOnChangeTest;
// Both EachChange tests use these entries, so a new one must alter the pixels as well as cause a
// draw. A change that stays covered by other graphics or falls outside the view would fail the
// picture test.
const Change changes[] = {
    {"Move", [](T& t) { t.badge.GetTransform().SetLocalPosition({100, 0, 0}); }},
    {"Turn", [](T& t) { t.badge.GetTransform().SetLocalEulerAngles({0, 0, 30}); }},
    {"Scale", [](T& t) { t.badge.GetTransform().SetLocalScale({2, 2, 1}); }},
    {"Hide", [](T& t) { t.badge.GetSceneObject().SetActive(false); }},
    {"Show", [](T& t) { t.hint.GetSceneObject().SetActive(true); }},
    {"DisableGraphic", [](T& t) { t.badge.SetEnabled(false); }},
    {"Picture", [](T& t) { t.panel.sprite = UiSprite{"", t.headless.CreateTexture(Stripes()), Color::White()}; }},
    {"Text", [](T& t) { t.label.SetText("7 x 9 = 63"); }},
    {"Colour", [](T& t) { t.badge.color = Color(0, 1, 1, 1); }},
    {"TransitionTint", [](T& t) { t.badge.SetTransitionTint(Color(0.5f, 0.5f, 0.5f, 1)); }},
    {"Fill",
     [](T& t) {
         // Two properties change here between frames, and together they still cost one draw.
         t.panel.fillMethod = FillMethod::Horizontal;
         t.panel.SetFillAmount(0.5f);
     }},
    {"GroupAlpha", [](T& t) { t.group.alpha = 0.5f; }},
    {"Size", [](T& t) { T::RectOf(t.badge).sizeDelta = {200, 40}; }},
    {"Anchors", [](T& t) { T::RectOf(t.badge).anchorMin = {0, 0}; }},
    // The label is anchored to the panel's top left: it moves while the frame is drawn,
    // and that move belongs to the same frame.
    {"ParentResizeMovesAnchoredChild", [](T& t) { T::RectOf(t.panel).sizeDelta = {600, 400}; }},
    {"SiblingOrder", [](T& t) { t.panel.GetSceneObject().SetAsLastSibling(); }},
    {"Reparent", [](T& t) { t.badge.GetSceneObject().SetParent(&t.label.GetSceneObject()); }},
    {"NewGraphic", [](T& t) { Ui::CreateImage(t.canvas, "New", {-400, -300}, {200, 200}); }},
    {"Destroy", [](T& t) { Destroy(&t.badge.GetSceneObject()); }},
    {"CameraBackground", [](T& t) { t.camera.SetBackgroundColor(Color(0.5f, 0, 0, 1)); }},
    {"CameraSize", [](T& t) { t.camera.SetOrthographicSize(2.0f); }},
    {"SpriteColour", [](T& t) { t.sprite.color = Color(1, 0, 1, 1); }},
    {"SpriteMoved", [](T& t) { t.sprite.GetTransform().SetLocalPosition({-6, 3, 0}); }},
    {"CanvasReferenceSize", [](T& t) { t.canvas.GetComponent<Canvas>()->referenceResolution = {960, 540}; }},
};

INSTANTIATE_TEST_SUITE_P(DrawOnChange, EachChange, ::testing::ValuesIn(changes),
                         [](const ::testing::TestParamInfo<Change>& info) { return info.param.name; });

TEST_F(DrawOnChangeTest, RunningTweenDrawsEveryFrameAndStopsWithIt) {
    auto tween = Tweens::MoveLocal(badge.GetTransform(), {-500, -300, 0}, 0.5f);
    int frames = 0;
    // The limit of 120 frames keeps the loop from running forever if the tween does not end.
    while (Tweens::ActiveCount() > 0 && frames < 120) {
        const std::uint64_t before = Presents();
        app.RunFrame();
        ++frames;
        // The frame that finishes the tween is checked too, since the count of active tweens is
        // read again after it; that frame shows the final position.
        EXPECT_EQ(Presents(), before + 1) << "frame " << frames << " of the tween";
    }
    // 0.5 s is 30 frames of 1/60 s; the bound of 29 leaves room for rounding in the summed time.
    EXPECT_GE(frames, 29);
    EXPECT_EQ(PresentsOver(30), 0u) << "nothing moves once the tween is done";
}

TEST_F(DrawOnChangeTest, PlayingTimelineDrawsEveryFrameAndStopsWithIt) {
    auto timeline = std::make_shared<TimelineAsset>("Slide");
    // The clip moves the badge from x = 0 to x = 400 between 0 and 1 s, so its position differs on
    // each frame of playback.
    timeline->AddTrack<TransformPositionTrack>("Move").AddClip<TransformPositionClip>(0, 1).AddKey(0, {0, 0}).AddKey(1, {400, 0});
    auto& player = CreateObject("Director").AddComponent<TimelinePlayer>();
    player.SetTimeline(timeline);
    player.SetBinding("Move", &badge.GetSceneObject());
    // Lets the new player settle before Play, so the frames counted next belong to playback.
    app.RunFrames(2);
    player.Play();
    // 50 frames are about 0.83 s, still inside the clip. The further second takes the player past
    // its end, after which the screen must be still again.
    EXPECT_EQ(PresentsOver(50), 50u);
    app.RunFor(1.0);
    EXPECT_EQ(PresentsOver(30), 0u);
}

TEST_F(DrawOnChangeTest, ParticlesInFlightDrawEveryFrameAndOnceMoreWhenTheyAreGone) {
    auto& effect = CreateObject("Sparkle").AddComponent<ParticleSystem>();
    effect.GetTransform().SetLocalPosition({-7, -4, 0});
    // Equal limits give the particles one common lifetime of 0.25 s, about 15 frames, so those
    // emitted together also vanish together.
    effect.lifetimeMin = effect.lifetimeMax = 0.25f;
    // Stopped so that the five particles emitted by hand below are the ones in flight; otherwise
    // emission could keep the loop going.
    effect.Stop(true);
    app.RunFrames(2);
    EXPECT_EQ(PresentsOver(10), 0u) << "a stopped effect without particles draws nothing";
    effect.Emit(5);
    int frames = 0;
    while (effect.ParticleCount() > 0 && frames < 60) {
        const std::uint64_t before = Presents();
        app.RunFrame();
        ++frames;
        // Holds for the frame on which the count drops to zero as well: it has to be drawn to wipe
        // the last particles off the screen.
        EXPECT_EQ(Presents(), before + 1) << "frame " << frames << " of the effect";
    }
    EXPECT_FALSE(effect.IsRunning());
    EXPECT_EQ(PresentsOver(30), 0u);
    // The last frame drawn is already the one without particles.
    const RgbaImage shown = headless.ReadPixels();
    // Forces a draw of the present state. Equal pixels mean that the picture already on screen was
    // up to date.
    scene.RenderFrame();
    EXPECT_EQ(headless.ReadPixels().pixels, shown.pixels);
}

TEST_F(DrawOnChangeTest, InvalidateDrawsTheNextFrameOnce) {
    // Asks for a draw although nothing has changed. The request is used up by the first frame and
    // does not carry on to the other nine.
    scene.Invalidate();
    EXPECT_EQ(PresentsOver(10), 1u);
}

TEST_F(DrawOnChangeTest, EveryFrameModeDrawsAStillScreen) {
    // This second renderer presents through the same headless target, so the shared count covers
    // both. The fixture's own renderer adds nothing on a still screen, which leaves exactly the
    // ten from this one.
    SceneRenderer everyFrame{headless, SceneRendererOptions{DrawMode::EveryFrame}};
    const std::uint64_t before = Presents();
    app.RunFrames(10);
    // Both renderers tick; the one that draws every frame does so ten times.
    EXPECT_EQ(Presents() - before, 10u);
    EXPECT_EQ(everyFrame.DrawnFrames(), 10u);
}

// A window drawn in software on SDL's dummy video driver.
class WindowDrawOnChangeTest : public Testing::UiTest {
protected:
    WindowDrawOnChangeTest() {
        Ui::CreateImage(canvas, "Panel", {0, 0}, {800, 600}, Color(0.2f, 0.3f, 0.8f, 1));
        app.RunFrames(3);
    }
    // Static, because it is called to initialise the window member, before the rest of the fixture
    // has been constructed.
    static WindowOptions Options() {
        WindowOptions options;
        options.width = 320;
        options.height = 180;
        options.renderer = RendererChoice::Software;
        return options;
    }
    std::uint64_t PresentsOver(int frames) {
        const std::uint64_t before = window.PresentCount();
        app.RunFrames(frames);
        return window.PresentCount() - before;
    }

    // Declared before the scene renderer that draws into it, so it is built first and destroyed
    // after it.
    SdlWindowRenderer window{Options()};
    SceneRenderer scene{window};
    SceneObject& canvas = Ui::CreateCanvas("Canvas");
};

TEST_F(WindowDrawOnChangeTest, ExposedWindowIsDrawnOnceAgain) {
    EXPECT_EQ(PresentsOver(30), 0u);
    // Imitates the system reporting that the window was uncovered. Nothing in the scene changes,
    // yet the window's contents have to be drawn again.
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = SDL_WINDOWEVENT_EXPOSED;
    event.window.windowID = SDL_GetWindowID(window.Window());
    // SDL copies the event into its queue, so the local variable need not outlive the call; the
    // frame loop handles it on a later frame.
    SDL_PushEvent(&event);
    EXPECT_EQ(PresentsOver(30), 1u);
}

TEST_F(WindowDrawOnChangeTest, ResizedWindowIsDrawnOnceAtItsNewSize) {
    EXPECT_EQ(PresentsOver(30), 0u);
    // Doubles both sides of the 320 x 180 window. The resize as a whole must cost one draw,
    // however it is reported.
    SDL_SetWindowSize(window.Window(), 640, 360);
    EXPECT_EQ(PresentsOver(30), 1u);
    const RgbaImage frame = window.ReadPixels();
    EXPECT_EQ(frame.width, 640);
    // The centre of the 640 x 360 frame lies on the panel, whose blue of 0.8 becomes 204 as a
    // byte. This shows that the picture was redrawn at the new size.
    EXPECT_EQ(frame.At(320, 180).b, static_cast<std::uint8_t>(std::lround(0.8f * 255)));
}

} // namespace
} // namespace Engine
