/*
 * Feeds synthetic pointer input through the event system to a swipe area and counts the left,
 * right, down and up events it raises. A swipe depends on distance and duration, judged separately
 * per axis, so one diagonal drag can raise two events. The fixture builds the window, canvas and
 * area, subscribes a counter to each direction and offers a frame-exact drag. A table covers the
 * limits; two further tests cover taps and deactivation before or during a drag.
 */
#include "Engine/Core/Application.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Input/Input.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/UiFactory.h"
#include "Infrastructure/Mobile/SwipeGesture.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

using namespace Engine;
using Hollowpine::Infrastructure::Mobile::SwipeGesture;

namespace {

// The order of the fields matters: the table writes expectations as bare lists, so {1, 0, 0, 1}
// means one left and one up.
struct Heard {
    int left = 0, right = 0, down = 0, up = 0;
    bool operator==(const Heard&) const = default;
};

// Lets GoogleTest print readable counts on a mismatch. It must live in the namespace of Heard to
// be found by argument-dependent lookup.
std::ostream& operator<<(std::ostream& out, const Heard& h) {
    return out << "left " << h.left << ", right " << h.right << ", down " << h.down << ", up " << h.up;
}

// A full-screen swipe area on a 1920 x 1080 window, driven at 60 frames a second.
class SwipeGestureTest : public ::testing::Test {
  protected:
    // Input and the screen size are set up before the event system and the canvas. The application
    // already exists at this point, being the first member declared.
    SwipeGestureTest() {
        Input::Install();
        Input::SetScreenSize({1920, 1080});
        events = std::make_unique<EventSystem>();
        SceneObject& canvas = Ui::CreateCanvas("Canvas");
        SceneObject& area = Ui::CreateImage(canvas, "SwipeArea", {0, 0}, {1920, 1080}).GetSceneObject();
        swipe = &area.AddComponent<SwipeGesture>();
        app.RunFrame();
        Listen();
    }
    void Listen() {
        swipe->OnSwipeLeft().Subscribe([this] { ++heard.left; }).AddTo(listeners);
        swipe->OnSwipeRight().Subscribe([this] { ++heard.right; }).AddTo(listeners);
        swipe->OnSwipeDown().Subscribe([this] { ++heard.down; }).AddTo(listeners);
        swipe->OnSwipeUp().Subscribe([this] { ++heard.up; }).AddTo(listeners);
    }
    // Drags from `from` to `to` (window pixels, y down) over `frames` frames: the drag
    // begins exactly at `from` in the first frame and ends in the last.
    void Drag(Vector2 from, Vector2 to, int frames) {
        Input::InjectPointerDown(from + Vector2{0, 12}); // past the drag threshold on the first move
        Input::InjectPointerMove(from);
        app.RunFrame();
        // The drag began in the frame before, and the release comes one frame after these, so
        // begin and end lie exactly `frames` steps apart: 30 gives 0.5 s, 72 gives 1.2 s.
        app.RunFrames(frames - 1);
        // The halfway move and the release reach the same frame, so the gesture is judged by its
        // start and end points.
        Input::InjectPointerMove((from + to) * 0.5f);
        Input::InjectPointerUp(to);
        app.RunFrame();
    }
    // The handlers write to heard, which is destroyed before listeners because it is declared
    // later; disposing here ends the subscriptions while it still exists.
    ~SwipeGestureTest() override { listeners.Dispose(); }

    Application app;
    std::unique_ptr<EventSystem> events;
    SwipeGesture* swipe = nullptr;
    CompositeDisposable listeners;
    Heard heard;
};

struct SwipeCase {
    const char* name;
    Vector2 movement; // window pixels, y down
    int frames;       // at 60 frames a second
    Heard expected;
};

class SwipeCases : public SwipeGestureTest, public ::testing::WithParamInterface<SwipeCase> {};

TEST_P(SwipeCases, QuickLongDragsRaiseOneSwipePerAxis) {
    const SwipeCase& c = GetParam();
    // The centre of the window leaves room in every direction for the longest drag in the table,
    // 150 pixels per axis.
    const Vector2 start{960, 540};
    Drag(start, start + c.movement, c.frames);
    EXPECT_EQ(heard, c.expected);
}

// The distance limit lies at 100 pixels inclusive: 100 counts and 99 does not. The time limit is
// bracketed by 57 frames (0.95 s), which passes, and 63 frames (1.05 s), which does not. In the
// mixed diagonal, 150 across counts while 60 down is too short. The last argument names each case
// after its row.
INSTANTIATE_TEST_SUITE_P(Swipes, SwipeCases,
                         ::testing::Values(SwipeCase{"Left150In05s", {-150, 0}, 30, {1, 0, 0, 0}},
                                           SwipeCase{"Left150In12sIsTooSlow", {-150, 0}, 72, {0, 0, 0, 0}},
                                           SwipeCase{"Left80IsTooShort", {-80, 0}, 30, {0, 0, 0, 0}},
                                           SwipeCase{"Right150In05s", {150, 0}, 30, {0, 1, 0, 0}},
                                           SwipeCase{"ExactlyTheDistanceCounts", {100, 0}, 30, {0, 1, 0, 0}},
                                           SwipeCase{"JustShortOfTheDistance", {99, 0}, 30, {0, 0, 0, 0}},
                                           SwipeCase{"JustUnderTheTime", {0, 150}, 57, {0, 0, 1, 0}},
                                           SwipeCase{"JustOverTheTime", {0, 150}, 63, {0, 0, 0, 0}},
                                           SwipeCase{"UpIsTowardsTheTopOfTheScreen", {0, -150}, 30, {0, 0, 0, 1}},
                                           SwipeCase{"DiagonalLeftAndUpRaisesBoth", {-150, -150}, 30, {1, 0, 0, 1}},
                                           SwipeCase{"DiagonalWithOneShortAxisRaisesOne", {150, 60}, 30, {0, 1, 0, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SwipeGestureTest, TapAndDragsBegunElsewhereRaiseNothing) {
    Input::InjectTap({960, 540});
    app.RunFrame();
    swipe->GetSceneObject().SetActive(false);
    // This drag is 260 pixels long and lasts 10 frames, so it would count as a left swipe if the
    // area were active. The same drag is repeated below to prove that.
    Drag({960, 540}, {700, 540}, 10);
    swipe->GetSceneObject().SetActive(true);
    app.RunFrame();
    EXPECT_EQ(heard, Heard{});
    Drag({960, 540}, {700, 540}, 10);
    EXPECT_EQ(heard, (Heard{1, 0, 0, 0})) << "listening again after reactivation";
}

TEST_F(SwipeGestureTest, DeactivatedGestureIgnoresTheEndOfADragItSawBegin) {
    // Pressing 12 pixels lower and then moving starts the drag within this first frame, as Drag
    // does, but leaves it open so the component can be disabled midway.
    Input::InjectPointerDown({960, 552});
    Input::InjectPointerMove({960, 540});
    app.RunFrame();
    swipe->SetEnabled(false);
    // The release is 260 pixels left of the start and comes one frame later, so distance and time
    // alone would make it a swipe.
    Input::InjectPointerUp({700, 540});
    app.RunFrame();
    EXPECT_EQ(heard, Heard{});
}

} // namespace
