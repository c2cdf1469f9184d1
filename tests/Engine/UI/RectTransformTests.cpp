/*
 * Checks how a rectangle's size, corners and centre follow from its anchors, its offset and the
 * objects above it. The tests build a small tree under one canvas, change it and read the result
 * without running a frame, so values have to be current whenever they are asked for.
 */
#include "Engine/UI/RectTransform.h"

#include "Engine/Core/ComponentSystem.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/UiFactory.h"
#include "UiTestSupport.h"

namespace Engine {
namespace {

class RectTransformTest : public Testing::UiTest {
protected:
    SceneObject& canvas = Ui::CreateCanvas("Canvas");
};

TEST_F(RectTransformTest, StretchedChildFillsItsParent) {
    auto& panel = Ui::CreateRect(canvas, "Panel", {100, 50}, {800, 400});
    auto* rect = Ui::CreateRect(panel, "Fill", {0, 0}, {0, 0}).GetComponent<RectTransform>();
    rect->Stretch();
    EXPECT_EQ(rect->Size(), (Vector2{800, 400}));
    const auto corners = rect->CanvasCorners();
    // Corner 0 is the lower left and corner 2 the upper right: (-300, -150) and (500, 250) for a
    // panel of 800 x 400 around (100, 50).
    EXPECT_EQ(corners[0], (Vector2{100 - 400, 50 - 200}));
    EXPECT_EQ(corners[2], (Vector2{100 + 400, 50 + 200}));
}

// The neighbours a rectangle is laid out with are remembered; moving it or changing
// the components around it must still be seen.
TEST_F(RectTransformTest, StretchedChildFollowsItsParentAfterTheTreeChanges) {
    auto& small = Ui::CreateRect(canvas, "Small", {0, 0}, {200, 100});
    auto& large = Ui::CreateRect(canvas, "Large", {0, 0}, {800, 400});
    auto* rect = Ui::CreateRect(small, "Fill", {0, 0}, {0, 0}).GetComponent<RectTransform>();
    rect->Stretch();
    EXPECT_EQ(rect->Size(), (Vector2{200, 100}));
    rect->GetSceneObject().SetParent(&large);
    EXPECT_EQ(rect->Size(), (Vector2{800, 400}));
    EXPECT_EQ(rect->RootCanvas(), canvas.GetComponent<Canvas>());
    rect->GetSceneObject().SetParent(&canvas);
    EXPECT_EQ(rect->Size(), (Vector2{1920, 1080})) << "directly under the canvas: its reference size";
    // Removed at once, because the size is read without a frame in between. The object itself
    // stays and can still become the parent.
    DestroyImmediate(large.GetComponent<RectTransform>());
    rect->GetSceneObject().SetParent(&large);
    EXPECT_EQ(rect->Size(), (Vector2{0, 0})) << "a parent without a rectangle gives none";
}

TEST_F(RectTransformTest, AnchoredChildFollowsItsParentsResize) {
    auto& panel = Ui::CreateRect(canvas, "Panel", {0, 0}, {800, 400});
    auto* child = Ui::CreateRect(panel, "Corner", {0, 0}, {100, 100}).GetComponent<RectTransform>();
    child->Anchor({1, 1});
    child->SetAnchoredPosition({-10, -10});
    EXPECT_EQ(child->CanvasCenter(), (Vector2{400 - 10 - 50, 200 - 10 - 50}));
    // The top right corner of the panel moves from (400, 200) to (500, 300). The offset of -10
    // stays as it is, and the child's centre goes from (340, 140) to (440, 240).
    panel.GetComponent<RectTransform>()->sizeDelta = {1000, 600};
    EXPECT_EQ(child->AnchoredPosition(), (Vector2{-10, -10}));
    EXPECT_EQ(child->CanvasCenter(), (Vector2{500 - 10 - 50, 300 - 10 - 50}));
}

TEST_F(RectTransformTest, PositionTweensMoveTheAnchoredPosition) {
    auto* rect = Ui::CreateRect(canvas, "Moving", {0, 0}, {100, 100}).GetComponent<RectTransform>();
    // The rectangle hangs at the canvas centre, so its position and its anchored position are the
    // same numbers.
    rect->GetTransform().SetPosition({250, -40, 0});
    EXPECT_EQ(rect->AnchoredPosition(), (Vector2{250, -40}));
}

TEST_F(RectTransformTest, NegativeScaleMirrorsChildrenAroundThePivot) {
    auto& layout = Ui::CreateRect(canvas, "Layout", {0, 0}, {600, 200});
    auto* left = Ui::CreateRect(layout, "Left", {-200, 0}, {100, 100}).GetComponent<RectTransform>();
    // The layout's pivot is at x = 0, so the child's centre flips from -200 to 200.
    layout.GetComponent<RectTransform>()->SetLocalScale({-1, 1, 1});
    EXPECT_EQ(left->CanvasCenter(), (Vector2{200, 0}));
}

} // namespace
} // namespace Engine
