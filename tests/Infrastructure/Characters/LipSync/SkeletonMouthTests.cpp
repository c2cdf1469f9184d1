#include "Engine/Core/Application.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Skeleton/Skeleton.h"
#include "Engine/Skeleton/SkeletonRenderer.h"
#include "Engine/UI/UiFactory.h"
#include "Infrastructure/Characters/LipSync/SkeletonMouth.h"

#include <gtest/gtest.h>

namespace Hollowpine::Infrastructure::Characters::LipSync {
namespace {

using Engine::Skeletal::SkeletonRenderer;

// The koala's skeleton, idling: its idle animation keys the mouth slot itself.
class SkeletonMouthTest : public ::testing::Test {
  protected:
    SkeletonMouthTest() {
        auto& object = Engine::Ui::CreateRect(canvas, "Koala", {0, 0}, {1, 1});
        koala = &object.AddComponent<SkeletonRenderer>();
        koala->Initialize(SkeletonRenderer::LoadData(std::string(HP_CONTENT_DIR) + "/Skeletons/koala.json"));
        koala->Play(0, "idle", true);
        app.RunFrames(2);
    }
    [[nodiscard]] std::string Mouth() const {
        auto* slot = koala->GetSkeleton()->FindSlot(SkeletonMouth::SlotName);
        return slot ? slot->attachment : "(no slot)";
    }

    Engine::Application app;
    Engine::SceneObject& canvas = Engine::Ui::CreateCanvas("Canvas");
    SkeletonRenderer* koala = nullptr;
};

TEST_F(SkeletonMouthTest, ALinesShapeWinsOverTheAnimationAndAtRestTheAnimationHasTheMouthAgain) {
    ASSERT_TRUE(koala->IsValid());
    const auto idling = Mouth();
    const auto mouth = SkeletonMouth::Of(koala);
    ASSERT_NE(mouth, nullptr);
    EXPECT_EQ(SkeletonMouth::Of(koala), mouth) << "one mouth per skeleton";
    for (const auto shape : {MouthShape::A, MouthShape::D, MouthShape::G}) {
        mouth->SetMouthShape(shape);
        app.RunFrames(2);
        EXPECT_EQ(Mouth(), std::string("mouth_") + Letter(shape));
    }
    mouth->SetMouthShape(MouthShape::X);
    EXPECT_FALSE(mouth->Held());
    app.RunFrames(2);
    EXPECT_EQ(Mouth(), idling);
}

TEST(SkeletonMouth, NoSkeletonNoMouth) { EXPECT_EQ(SkeletonMouth::Of(nullptr), nullptr); }

} // namespace
} // namespace Hollowpine::Infrastructure::Characters::LipSync
