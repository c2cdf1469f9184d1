// A skeleton on a canvas draws through the scene renderer like any picture: a still
// one presents nothing, a held pose only when a key comes, a glide every frame it moves.
#include "Engine/Core/Application.h"
#include "Engine/Core/ContentFolders.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Render/HeadlessRenderer.h"
#include "Engine/Skeleton/Animation.h"
#include "Engine/Skeleton/SkeletonRenderer.h"
#include "Engine/Tween/Tweens.h"
#include "Engine/UI/SceneRenderer.h"
#include "Engine/UI/UiFactory.h"

#include <gtest/gtest.h>

namespace Engine::Skeletal {
namespace {

class SkeletonDrawingTest : public ::testing::Test {
protected:
    SkeletonDrawingTest() {
        auto data = SkeletonRenderer::LoadData(std::string(HP_CONTENT_DIR) + "/Skeletons/koala.json");
        EXPECT_NE(data, nullptr);
        auto& object = Ui::CreateRect(canvas, "Koala", {0, -300}, {1, 1});
        koala = &object.AddComponent<SkeletonRenderer>();
        koala->Initialize(data);
        // The first frames draw the new picture. Running them here keeps those presents out of the
        // counts the tests take.
        app.RunFrames(3);
    }
    std::uint64_t PresentsOver(int frames) {
        // PresentCount is a running total, so the difference gives the presents of these frames
        // alone.
        const auto before = headless.PresentCount();
        app.RunFrames(frames);
        return headless.PresentCount() - before;
    }

    Application app;
    HeadlessRenderer headless{HeadlessOptions{192, 108, true}};
    // Built on headless, so it must stay declared after it: members are created from top to bottom
    // and destroyed the other way round.
    SceneRenderer scene{headless};
    SceneObject& canvas = Ui::CreateCanvas("Canvas");
    SkeletonRenderer* koala = nullptr;
};

TEST_F(SkeletonDrawingTest, StillSkeletonPresentsNothing) {
    EXPECT_EQ(PresentsOver(60), 0u);
    EXPECT_FALSE(SkeletonRenderer::AnyAnimating());
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

TEST_F(SkeletonDrawingTest, HeldPosesPresentOnlyTheFramesOfTheirKeys) {
    koala->Play(0, "idle", true);  // a blink held from 3.6 s to 3.75 s of each 6 s turn
    app.RunFrames(1);
    // At 60 frames a second these 300 frames cover five seconds, which include the changes at 3.6
    // s and 3.75 s. That makes two presents.
    EXPECT_EQ(PresentsOver(300), 2u) << "the eyes closed and opened once in five seconds";
    // The turn comes round at 6 s to the open eyes it shows already: nothing to draw, and
    // nothing to wake a sleeping loop for before the next blink at 9.6 s.
    EXPECT_GT(koala->State()->SecondsToNextChange(), 4.0f);
    // 1 + 300 + 63 frames come to about 6.07 s, just past the start of the second turn at 6 s.
    EXPECT_EQ(PresentsOver(63), 0u) << "through the start of the next turn";
    EXPECT_EQ(Tweens::ActiveCount(), 0u) << "nothing glides: the frame loop may rest between keys";
}

TEST_F(SkeletonDrawingTest, WalkPresentsEveryFrameAndKeepsTheLoopTicking) {
    koala->Play(0, "walk", true);
    EXPECT_EQ(PresentsOver(30), 30u);
    EXPECT_TRUE(SkeletonRenderer::AnyMovingContinuously());
    // A single tween stands for the moving skeleton, which keeps a loop that watches the tween
    // count from resting.
    EXPECT_EQ(Tweens::ActiveCount(), 1u);
    koala->State()->ClearTracks();
    app.RunFrames(2);
    EXPECT_EQ(Tweens::ActiveCount(), 0u) << "the stand-in tween goes once nothing moves";
}

TEST(SkeletonDataModifiers, ChangeTheDataReadAlreadyAndAllReadAfterUntilRemoved) {
    const std::string koalaFile = std::string(HP_CONTENT_DIR) + "/Skeletons/koala.json";
    const std::string otterFile = std::string(HP_CONTENT_DIR) + "/Skeletons/friends/river.json";
    const auto koala = SkeletonRenderer::LoadData(koalaFile);
    ASSERT_NE(koala, nullptr);
    std::vector<std::string> modified;
    // The lambda writes to the local list, so it has to be removed before the test ends.
    const int id = SkeletonRenderer::AddDataModifier([&modified](SkeletonData& data) {
        modified.push_back(data.name);
        // Erasing first makes the modifier repeatable. It runs again on the same data below and
        // would otherwise add a second "made" each time.
        std::erase_if(data.animations, [](const auto& animation) { return animation->Name() == "made"; });
        data.animations.push_back(std::make_shared<Animation>("made", 1.0f));
    });
    EXPECT_NE(koala->FindAnimation("made"), nullptr) << "the data read already";
    const auto otter = SkeletonRenderer::LoadData(otterFile);
    ASSERT_NE(otter, nullptr);
    EXPECT_NE(otter->FindAnimation("made"), nullptr) << "as it is read";
    const auto count = modified.size();
    SkeletonRenderer::ReapplyDataModifiers();
    // The two are the koala and the otter, each passed to the modifier once.
    EXPECT_EQ(modified.size(), count + 2) << "once more for each data read";
    EXPECT_EQ(SkeletonRenderer::LoadData(otterFile), otter) << "still read once";

    SkeletonRenderer::RemoveDataModifier(id);
    // Forgetting comes after the removal. Data read again while the modifier was still registered
    // would get "made" once more.
    SkeletonRenderer::ForgetLoadedData();
    EXPECT_EQ(SkeletonRenderer::LoadData(koalaFile)->FindAnimation("made"), nullptr);
    SkeletonRenderer::ReapplyDataModifiers();
    // The count has not moved since the reapply above, so a removed modifier is no longer called.
    EXPECT_EQ(modified.size(), count + 2);
}

TEST_F(SkeletonDrawingTest, MissingAnimationWarnsAndLeavesTheTrackEmpty) {
    // An unknown name gives a null pointer and no exception, so code that uses the returned entry
    // has to check it first.
    EXPECT_EQ(koala->Play(0, "moonwalk", true), nullptr);
    EXPECT_EQ(koala->State()->GetCurrent(0), nullptr);
}

} // namespace
} // namespace Engine::Skeletal
