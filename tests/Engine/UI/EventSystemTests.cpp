/*
 * Feeds pointer input to a scene and checks which object gets the click, what tint it shows and
 * how an awaited click ends. The fixture supplies one canvas; tests add controls under it, tap in
 * canvas units or inject input in window pixels, and read counters afterwards. Directly injected
 * input is followed by a frame before anything is expected of it. Canvas positions start at the
 * centre with y upwards, window positions at the top left with y downwards, which is why the world
 * test subtracts its y.
 */
#include "Engine/UI/EventSystem.h"

#include "Engine/Async/Task.h"
#include "Engine/Core/ComponentSystem.h"
#include "Engine/Physics2D/Collider2D.h"
#include "Engine/Render/Camera.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/UiFactory.h"
#include "UiTestSupport.h"

namespace Engine {
namespace {

using Testing::ClickCounter;
using Testing::UiTest;

class EventSystemTest : public UiTest {
protected:
    SceneObject& canvas = Ui::CreateCanvas("Canvas");
};

TEST_F(EventSystemTest, TapReachesTheTopmostRaycastTarget) {
    auto& below = Ui::CreateImage(canvas, "Below", {0, 0}, {400, 400}).GetSceneObject().AddComponent<ClickCounter>();
    // Above spans x from -50 to 150 and Below from -200 to 200, so x = 50 lies in both, -150 in
    // Below alone and 500 in neither. Where both match, the one created later wins.
    auto& above = Ui::CreateImage(canvas, "Above", {50, 0}, {200, 200}).GetSceneObject().AddComponent<ClickCounter>();
    TapCanvas({50, 0});
    EXPECT_EQ(above.clicks, 1);
    EXPECT_EQ(below.clicks, 0);
    TapCanvas({-150, 0}); // only the lower one is there
    EXPECT_EQ(above.clicks, 1);
    EXPECT_EQ(below.clicks, 1);
    TapCanvas({500, 0}); // nothing there
    EXPECT_EQ(below.clicks + above.clicks, 2);
}

TEST_F(EventSystemTest, GraphicThatIsNoRaycastTargetLetsTheTapThrough) {
    auto& below = Ui::CreateImage(canvas, "Below", {0, 0}, {400, 400}).GetSceneObject().AddComponent<ClickCounter>();
    auto& overlay = Ui::CreateImage(canvas, "Overlay", {0, 0}, {400, 400});
    // The overlay covers exactly the same rectangle as Below and would win the hit by order, so
    // this flag alone decides the outcome. It has a counter too, which shows that the tap is
    // passed on and not delivered twice.
    overlay.raycastTarget = false;
    auto& overlayCounter = overlay.GetSceneObject().AddComponent<ClickCounter>();
    TapCanvas({0, 0});
    EXPECT_EQ(below.clicks, 1);
    EXPECT_EQ(overlayCounter.clicks, 0);
}

TEST_F(EventSystemTest, EventsBubbleToTheNearestAncestorWithAHandler) {
    auto& panel = Ui::CreateRect(canvas, "Panel", {0, 0}, {600, 600});
    auto& counter = panel.AddComponent<ClickCounter>();
    // The icon is what the tap hits, but it has no handler, so both the press and the click climb
    // to the counter on Panel.
    Ui::CreateImage(panel, "Icon", {0, 0}, {100, 100});
    TapCanvas({0, 0});
    EXPECT_EQ(counter.clicks, 1);
    EXPECT_EQ(counter.downs, 1);
}

TEST_F(EventSystemTest, ClickNeedsReleaseOverThePressedObject) {
    auto& a = Ui::CreateImage(canvas, "A", {-300, 0}, {100, 100}).GetSceneObject().AddComponent<ClickCounter>();
    auto& b = Ui::CreateImage(canvas, "B", {300, 0}, {100, 100}).GetSceneObject().AddComponent<ClickCounter>();
    const auto mapping = Input::Mapping();
    Input::InjectPointerDown(mapping.CanvasToWindow({-300, 0}));
    // The release is 4 window pixels away from the press but still over A: a click asks for the
    // same object, not the same point.
    Input::InjectPointerUp(mapping.CanvasToWindow({-300, 0}) + Vector2{4, 0});
    app.RunFrame();
    EXPECT_EQ(a.clicks, 1);
    // The press lands on A and the release on B. Neither may count it, so a stays at the 1 from
    // the first tap and b at 0.
    Input::InjectDrag(mapping.CanvasToWindow({-300, 0}), mapping.CanvasToWindow({300, 0}));
    app.RunFrame();
    EXPECT_EQ(a.clicks, 1);
    EXPECT_EQ(b.clicks, 0);
}

// One combination of the two switches that can block a button: its own flag and that of the group
// above it. clickExpected is true when both are true, and serves as the expected value of
// IsInteractable() as well.
struct BlockCase {
    const char* name;
    bool buttonInteractable;
    bool groupInteractable;
    bool clickExpected;
};

// The fixture already brings in the test base class through UiTest, so the parameter is added with
// WithParamInterface; TestWithParam would bring in that base a second time.
class ButtonInteraction : public EventSystemTest, public ::testing::WithParamInterface<BlockCase> {};

TEST_P(ButtonInteraction, DisabledButtonsAndNonInteractableGroupsStopClicks) {
    auto& group = Ui::CreateRect(canvas, "Group", {0, 0}, {800, 800}).AddComponent<CanvasGroup>();
    group.interactable = GetParam().groupInteractable;
    auto& behind = Ui::CreateImage(canvas, "Behind", {0, 0}, {300, 300}).GetSceneObject().AddComponent<ClickCounter>();
    // Behind is created after the group and would lie on top of the button, taking the tap itself.
    // As first sibling it lies underneath, where it can show whether a blocked button lets the tap
    // through.
    behind.GetSceneObject().SetAsFirstSibling();
    auto& button = Ui::CreateButton(group.GetSceneObject(), "Button", "", {0, 0}, {200, 100});
    button.SetInteractable(GetParam().buttonInteractable);
    int clicks = 0;
    // The handler keeps a reference to the local counter while the button lives on in the scene,
    // so the subscription is disposed before the test body ends.
    auto subscription = button.OnClickAsObservable().Subscribe([&clicks](Unit) { ++clicks; });
    TapCanvas({0, 0});
    EXPECT_EQ(clicks, GetParam().clickExpected ? 1 : 0);
    // The button still takes the hit, so nothing behind it is clicked.
    EXPECT_EQ(behind.clicks, 0);
    EXPECT_EQ(button.IsInteractable(), GetParam().clickExpected);
    subscription.Dispose();
}

// All four combinations of the two flags; a click is expected in the first alone. The name becomes
// part of the test's name, so it has to be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Flags, ButtonInteraction,
                         ::testing::Values(BlockCase{"Enabled", true, true, true}, BlockCase{"ButtonDisabled", false, true, false},
                                           BlockCase{"GroupNotInteractable", true, false, false},
                                           BlockCase{"Both", false, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EventSystemTest, NestedGroupsAndTheirInteractableFlags) {
    auto& outer = Ui::CreateRect(canvas, "Outer", {0, 0}, {800, 800});
    auto& outerGroup = outer.AddComponent<CanvasGroup>();
    auto& inner = Ui::CreateRect(outer, "Inner", {0, 0}, {800, 800});
    auto& innerGroup = inner.AddComponent<CanvasGroup>();
    auto& button = Ui::CreateButton(inner, "Button", "", {0, 0}, {200, 100});
    outerGroup.alpha = 0.5f;
    innerGroup.alpha = 0.5f;
    // Alphas multiply up the tree: 0.5 * 0.5 = 0.25.
    EXPECT_FLOAT_EQ(CanvasGroup::AlphaFor(button.GetSceneObject()), 0.25f);
    outerGroup.interactable = false;
    EXPECT_FALSE(button.IsInteractable());
    // Ignoring the parents cuts off everything above the inner group at once: the outer
    // interactable = false no longer blocks the button, and the alpha is the inner 0.5 alone.
    innerGroup.ignoreParentGroups = true;
    EXPECT_TRUE(button.IsInteractable());
    EXPECT_FLOAT_EQ(CanvasGroup::AlphaFor(button.GetSceneObject()), 0.5f);
}

// A control remembers the groups above it between frames; changes of the tree reach it.
TEST_F(EventSystemTest, GroupsAddedOrLeftLaterStillDecideInteraction) {
    auto& panel = Ui::CreateRect(canvas, "Panel", {0, 0}, {800, 800});
    auto& button = Ui::CreateButton(panel, "Button", "", {0, 0}, {200, 100});
    // A frame and a query while no group exists give the button an answer to remember; the steps
    // below then show that this answer does not go stale.
    app.RunFrame();
    EXPECT_TRUE(button.IsInteractable());
    panel.AddComponent<CanvasGroup>().interactable = false;
    EXPECT_FALSE(button.IsInteractable());
    // IsInteractable() already answers correctly before this frame. The tint is compared after it,
    // as the change came from a group above and not through the button's own SetInteractable().
    app.RunFrame();
    EXPECT_EQ(button.GetComponent<Image>()->TransitionTint(), button.colors.disabledColor);
    // Moving the button out of the panel frees it and moving it back blocks it again, both without
    // a frame in between.
    button.GetSceneObject().SetParent(&canvas);
    EXPECT_TRUE(button.IsInteractable());
    button.GetSceneObject().SetParent(&panel);
    EXPECT_FALSE(button.IsInteractable());
    // A disabled group component counts as absent, even though its interactable flag is still
    // false.
    panel.GetComponent<CanvasGroup>()->SetEnabled(false);
    EXPECT_TRUE(button.IsInteractable());
}

TEST_F(EventSystemTest, GroupNotBlockingRaycastsLetsHitsThrough) {
    auto& behind = Ui::CreateImage(canvas, "Behind", {0, 0}, {400, 400}).GetSceneObject().AddComponent<ClickCounter>();
    auto& overlay = Ui::CreateRect(canvas, "Overlay", {0, 0}, {1920, 1080});
    auto& group = overlay.AddComponent<CanvasGroup>();
    auto& front = Ui::CreateImage(overlay, "Front", {0, 0}, {400, 400}).GetSceneObject().AddComponent<ClickCounter>();
    TapCanvas({0, 0});
    EXPECT_EQ(front.clicks, 1);
    EXPECT_EQ(behind.clicks, 0);
    // The flag on the group takes the images below it out of hit testing. Front is still a raycast
    // target itself, yet the same tap now passes it and reaches Behind.
    group.blocksRaycasts = false;
    TapCanvas({0, 0});
    EXPECT_EQ(front.clicks, 1);
    EXPECT_EQ(behind.clicks, 1);
}

TEST_F(EventSystemTest, InactiveObjectsAreNotHit) {
    auto& image = Ui::CreateImage(canvas, "Image", {0, 0}, {400, 400});
    auto& counter = image.GetSceneObject().AddComponent<ClickCounter>();
    // The counter is read through its reference, which stays valid because the object is switched
    // off and not destroyed.
    image.GetSceneObject().SetActive(false);
    TapCanvas({0, 0});
    EXPECT_EQ(counter.clicks, 0);
}

// A window size in pixels, to be compared with the canvas of 1920 x 1080 units. Square has another
// shape than the canvas and so gets bars.
struct WindowCase {
    const char* name;
    Vector2 window;
};

class LetterBoxedHits : public EventSystemTest, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(LetterBoxedHits, ButtonStaysHittableWhereDrawn) {
    // The input side must know the same window size as the mapping built by hand below; otherwise
    // the tap would be converted back with another scale.
    Input::SetScreenSize(GetParam().window);
    // A button in the top right corner of the canvas, anchored there.
    auto& button = Ui::CreateButton(canvas, "Corner", "", {0, 0}, {200, 100});
    auto* rect = button.GetComponent<RectTransform>();
    // The button's own top right corner is tied to that of the canvas and then moved in by 20
    // units. Its centre is therefore (960 - 20 - 100, 540 - 20 - 50) = (840, 470) and its right
    // edge lies at x = 940.
    rect->Anchor({1, 1});
    rect->SetAnchoredPosition({-20, -20});
    int clicks = 0;
    auto subscription = button.OnClickAsObservable().Subscribe([&clicks](Unit) { ++clicks; });

    // Its centre in canvas units, then in window pixels through the letter-boxing.
    const Vector2 centre = rect->CanvasCenter();
    EXPECT_NEAR(centre.x, 960 - 20 - 100, 1e-3f);
    EXPECT_NEAR(centre.y, 540 - 20 - 50, 1e-3f);
    // In the Square case the scale is 1000 / 1920, about 0.52. The canvas is then 562.5 px high
    // with bars of 218.75 px above and below, and the centre (840, 470) lands near (937.5, 255.2).
    const ScreenMapping mapping{{1920, 1080}, GetParam().window};
    const Vector2 inWindow = mapping.CanvasToWindow(centre);
    Input::InjectTap(inWindow);
    app.RunFrame();
    EXPECT_EQ(clicks, 1);
    // Just outside its right edge (in the bar or on the canvas) nothing is clicked.
    Input::InjectTap(mapping.CanvasToWindow({960 - 20 + 5, centre.y}));
    app.RunFrame();
    EXPECT_EQ(clicks, 1);
    subscription.Dispose();
}

INSTANTIATE_TEST_SUITE_P(Windows, LetterBoxedHits,
                         ::testing::Values(WindowCase{"HD", {1280, 720}}, WindowCase{"FullHD", {1920, 1080}},
                                           WindowCase{"Square", {1000, 1000}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EventSystemTest, RotatedRectanglesAreHitWhereTheyAre) {
    auto& image = Ui::CreateImage(canvas, "Bar", {300, 0}, {400, 40});
    auto& counter = image.GetSceneObject().AddComponent<ClickCounter>();
    // Unturned, the bar spans x from 100 to 500 and y from -20 to 20. Turned by 90 degrees around
    // its centre it spans x from 280 to 320 and y from -200 to 200, so (300, 150) is now inside
    // and (450, 0) outside.
    image.GetTransform().SetLocalEulerAngles({0, 0, 90});
    TapCanvas({300, 150}); // inside once turned upright
    EXPECT_EQ(counter.clicks, 1);
    TapCanvas({450, 0}); // where it would be unturned
    EXPECT_EQ(counter.clicks, 1);
}

TEST_F(EventSystemTest, WorldCollidersAreHitThroughTheCamera) {
    auto& cameraObject = CreateObject("Camera");
    cameraObject.AddComponent<Camera>().SetOrthographicSize(5);
    auto& box = CreateObject("Box");
    box.GetTransform().SetPosition({2, 1, 0});
    box.AddComponent<BoxCollider2D>().size = {1, 1};
    auto& counter = box.AddComponent<ClickCounter>();
    // 1080 px for 10 units: 108 px per unit, origin at the window centre.
    Input::InjectTap({960 + 2 * 108, 540 - 1 * 108});
    app.RunFrame();
    EXPECT_EQ(counter.clicks, 1);
    // The user interface comes first.
    auto& blocker = Ui::CreateImage(canvas, "Blocker", {216, 108}, {100, 100}).GetSceneObject().AddComponent<ClickCounter>();
    Input::InjectTap({960 + 2 * 108, 540 - 1 * 108});
    app.RunFrame();
    EXPECT_EQ(counter.clicks, 1);
    EXPECT_EQ(blocker.clicks, 1);
}

// Waits for one click and records how the wait ended; a cancelled wait arrives as an exception.
// The coroutine keeps its parameters as references, so the counters must outlive the task.
Task<void> AwaitClick(Button& button, int& completed, int& cancelled) {
    try {
        co_await button.OnClickAsync();
        ++completed;
    } catch (const OperationCanceledException&) {
        ++cancelled;
    }
}

TEST_F(EventSystemTest, OnClickAsyncCompletesOnClick) {
    auto& button = Ui::CreateButton(canvas, "Button", "", {0, 0}, {200, 100});
    int completed = 0, cancelled = 0;
    auto task = AwaitClick(button, completed, cancelled);
    // A frame without input must leave the wait pending.
    app.RunFrame();
    EXPECT_EQ(completed, 0);
    TapCanvas({0, 0});
    app.RunFrame();
    EXPECT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(cancelled, 0);
}

TEST_F(EventSystemTest, OnClickAsyncIsCancelledWhenTheButtonIsDestroyed) {
    auto& button = Ui::CreateButton(canvas, "Button", "", {0, 0}, {200, 100});
    auto task = button.OnClickAsync();
    // Destroying the button must end the wait as cancelled instead of leaving it pending for good.
    // The button reference is not used after this point.
    Destroy(&button.GetSceneObject());
    app.RunFrames(2);
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_TRUE(task.IsCanceled());
}

TEST_F(EventSystemTest, OnClickAsyncIsCancelledByItsToken) {
    auto& button = Ui::CreateButton(canvas, "Button", "", {0, 0}, {200, 100});
    CancellationTokenSource source;
    auto task = button.OnClickAsync(source.Token());
    // The button stays alive here, so the cancellation can come from the token alone.
    source.Cancel();
    app.RunFrame();
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_TRUE(task.IsCanceled());
}

TEST_F(EventSystemTest, PressFromCodeIsIgnoredWhileNotInteractable) {
    auto& button = Ui::CreateButton(canvas, "Button", "", {0, 0}, {200, 100});
    int clicks = 0;
    auto subscription = button.OnClickAsObservable().Subscribe([&clicks](Unit) { ++clicks; });
    button.SetInteractable(false);
    // Press() reports to the same subscribers as a tap but needs no frame: the count is read right
    // after the call.
    button.Press();
    EXPECT_EQ(clicks, 0);
    button.SetInteractable(true);
    button.Press();
    EXPECT_EQ(clicks, 1);
    subscription.Dispose();
}

TEST_F(EventSystemTest, ButtonTintsItsGraphicByState) {
    auto& button = Ui::CreateButton(canvas, "Button", "", {0, 0}, {200, 100});
    auto* image = button.GetComponent<Image>();
    button.SetInteractable(false);
    EXPECT_EQ(image->TransitionTint(), button.colors.disabledColor);
    button.SetInteractable(true);
    EXPECT_EQ(image->TransitionTint(), button.colors.normalColor);
    // The press is injected without its release, so the pressed colour is still there after the
    // frame. Canvas (0, 0) is the centre of the button.
    Input::InjectPointerDown(Input::Mapping().CanvasToWindow({0, 0}));
    app.RunFrame();
    EXPECT_EQ(image->TransitionTint(), button.colors.pressedColor);
    Input::InjectPointerUp(Input::Mapping().CanvasToWindow({0, 0}));
    app.RunFrame();
    EXPECT_EQ(image->TransitionTint(), button.colors.normalColor);
}

} // namespace
} // namespace Engine
