/*
 * Runs the position bindings inside a small application and checks where objects and variables end
 * up. The tests fill in a binding's fields straight after AddComponent and then run a frame, since
 * the bindings take effect from the first frame. One direction moves an object as soon as its
 * variable is set; the other writes the variable during a frame, so those checks come after
 * RunFrame. The interface tests add a camera and a canvas to the shared fixture.
 */
#include "Engine/Core/Application.h"
#include "Engine/Core/Asset.h"
#include "Engine/Core/ComponentSystem.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Input/Input.h"
#include "Engine/Render/Camera.h"
#include "Engine/UI/UiFactory.h"
#include "Infrastructure/App/Variables/Bindings/SynchronizePositionFromVariable.h"
#include "Infrastructure/App/Variables/Bindings/SynchronizePositionToVariable.h"
#include "Infrastructure/App/Variables/Bindings/SynchronizeUIPositionToVariable.h"

#include <gtest/gtest.h>
#include <memory>

using namespace Engine;
using namespace Hollowpine::Infrastructure::App::Variables::Bindings;
using Hollowpine::Infrastructure::Variables::GlobalVectorVariable;

namespace {

void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

class PositionBindingTest : public ::testing::Test {
  protected:
    // Declared first so that the application exists before the asset below and before the scene
    // objects a derived fixture creates.
    Application app;
    std::shared_ptr<GlobalVectorVariable> place = Assets::Create<GlobalVectorVariable>("KoalaPosition");
};

TEST_F(PositionBindingTest, ObjectFollowsTheVariableInWorldSpaceWhenItHasASource) {
    SceneObject& parent = CreateObject("Map");
    // The offset tells world space from local: written as a local position, {1, 2, 0} would put
    // the child at {11, 2, 0}.
    parent.GetTransform().SetPosition({10, 0, 0});
    SceneObject& koala = parent.CreateChild("Koala");
    place->SetValue({1, 2, 0});
    auto& follow = koala.AddComponent<SynchronizePositionFromVariable>();
    follow.source = place;
    app.RunFrame();
    ExpectNear(koala.GetTransform().Position(), {1, 2, 0});
    // No frame runs before the next check: once bound, the object moves inside SetValue.
    place->SetValue({4, 5, 0});
    ExpectNear(koala.GetTransform().Position(), {4, 5, 0});

    SceneObject& unbound = CreateObject("Unbound");
    unbound.GetTransform().SetPosition({7, 7, 0});
    unbound.AddComponent<SynchronizePositionFromVariable>();
    app.RunFrame();
    ExpectNear(unbound.GetTransform().Position(), {7, 7, 0});
}

TEST_F(PositionBindingTest, MovedObjectIsWrittenOnTheFirstFrameAndOnEveryFrameItMoved) {
    SceneObject& koala = CreateObject("Koala");
    koala.GetTransform().SetPosition({3, 1, 0});
    auto& report = CreateObject("Reporter").AddComponent<SynchronizePositionToVariable>();
    report.target = &koala;
    report.variable = place;
    int notifications = 0;
    auto listener = place->Subscribe([&](const Vector3&) { ++notifications; });
    app.RunFrame();
    ExpectNear(place->Value(), {3, 1, 0});
    koala.GetTransform().SetPosition({6, 2, 0});
    // Moving the object notifies nobody until a frame runs. The three frames below then raise the
    // count from 2 to 3, one write for the single move.
    EXPECT_EQ(notifications, 2);
    app.RunFrames(3);
    ExpectNear(place->Value(), {6, 2, 0});
    EXPECT_EQ(notifications, 3) << "a still object writes nothing new";
    // The lambda refers to a local counter, while the variable belongs to the fixture and outlives
    // the test body, so the subscription has to end here.
    listener.Dispose();
}

class UiPositionBindingTest : public PositionBindingTest {
  protected:
    // The member initialisers below run before this body, so the camera already exists. An
    // orthographic size is half the view height, so 5 gives 10 units over 1080 rows.
    UiPositionBindingTest() {
        Input::SetScreenSize({1920, 1080});
        cameraObject.GetTransform().SetPosition({2, 1, -10});
        camera.SetOrthographicSize(5); // 108 window pixels per world unit on 1080 rows
    }
    SceneObject& cameraObject = CreateObject("Main Camera");
    Camera& camera = cameraObject.AddComponent<Camera>();
    SceneObject& canvas = Ui::CreateCanvas("Canvas");
};

TEST_F(UiPositionBindingTest, InterfacePointFollowsTheCameraAsItMoves) {
    SceneObject& coinCounter = Ui::CreateRect(canvas, "CoinCounter", {216, 108}, {100, 100});
    auto& sync = CreateObject("Sync").AddComponent<SynchronizeUIPositionToVariable>();
    sync.target = &coinCounter;
    sync.variable = place;
    app.RunFrame();
    ExpectNear(sync.InitialCameraPosition(), {2, 1, -10});
    // {216, 108} pixels are 2 and 1 world units, added to the camera's {2, 1}; z is the camera's
    // own.
    ExpectNear(sync.ObjectPosition(), {4, 2, -10});
    ExpectNear(place->Value(), {4, 2, -10});
    // Only the camera moves, 3 units to the right, and the written x goes from 4 to 7 although the
    // rect keeps its place on screen.
    cameraObject.GetTransform().SetPosition({5, 1, -10});
    app.RunFrame();
    ExpectNear(place->Value(), {7, 2, -10});
}

TEST_F(UiPositionBindingTest, WithoutAMainCameraTheReadingItselfIsWritten) {
    SceneObject& coinCounter = Ui::CreateRect(canvas, "CoinCounter", {0, 0}, {100, 100});
    auto& sync = CreateObject("Sync").AddComponent<SynchronizeUIPositionToVariable>();
    sync.target = &coinCounter;
    sync.variable = place;
    app.RunFrame();
    // A rect with no pixel offset reads as the camera's own position.
    ExpectNear(place->Value(), {2, 1, -10});
    camera.SetEnabled(false);
    cameraObject.GetTransform().SetPosition({9, 9, -10});
    app.RunFrame();
    ExpectNear(place->Value(), {9, 9, -10});
}

// A plain TEST, because the fixture above would already supply a camera. The value {1, 1, 1}
// matches no camera or rect position here, so a stray write would show.
TEST(UiPositionBindingNoCameraTest, NothingIsBoundWithoutAMainCameraOnTheFirstFrame) {
    Application app;
    auto place = Assets::Create<GlobalVectorVariable>("KoalaPosition");
    place->SetValue({1, 1, 1});
    SceneObject& canvas = Ui::CreateCanvas("Canvas");
    auto& sync = CreateObject("Sync").AddComponent<SynchronizeUIPositionToVariable>();
    sync.target = &Ui::CreateRect(canvas, "CoinCounter", {0, 0}, {100, 100});
    sync.variable = place;
    app.RunFrame();
    CreateObject("Late Camera").AddComponent<Camera>();
    app.RunFrames(2);
    ExpectNear(place->Value(), {1, 1, 1});
}

} // namespace
