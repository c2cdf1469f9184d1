/*
 * Exercises the scene helpers against a live Application: find-or-add for components and children,
 * bulk deactivation, single-axis position setters, and the check that turns a destroyed object
 * into null. The fixture's Application provides the scene in which CreateObject places its
 * objects. The tests compare addresses rather than names, because a helper that built a duplicate
 * would otherwise look correct.
 */
#include "Engine/Core/Application.h"
#include "Engine/Core/ComponentSystem.h"
#include "Infrastructure/Extensions/EngineObjectExtensions.h"
#include "Infrastructure/Extensions/SceneObjectExtensions.h"
#include "Infrastructure/Extensions/TransformExtensions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Engine;
using namespace Hollowpine::Infrastructure;

namespace {

class Marker : public Component {};

class SceneHelpersTest : public ::testing::Test {
protected:
    Application app;
};

TEST_F(SceneHelpersTest, GetOrAddComponentAddsOnlyWhenMissing) {
    auto& object = CreateObject("A");
    auto& added = SceneObjectExtensions::GetOrAddComponent<Marker>(object);
    auto& found = SceneObjectExtensions::GetOrAddComponent<Marker>(object);
    EXPECT_EQ(&added, &found);
    EXPECT_EQ(object.GetComponents<Marker>().size(), 1u);
}

TEST_F(SceneHelpersTest, GetOrCreateChildObjectFindsADirectChildOrCreatesIt) {
    auto& parent = CreateObject("Parent");
    auto& existing = parent.CreateChild("Hint");
    // Deep sits two levels below Parent, so the search for it under Parent has to miss and create
    // a new child.
    parent.CreateChild("Other").CreateChild("Deep");
    EXPECT_EQ(&SceneObjectExtensions::GetOrCreateChildObject(parent, "Hint"), &existing);
    auto& created = SceneObjectExtensions::GetOrCreateChildObject(parent, "Deep");
    EXPECT_EQ(created.Parent(), &parent) << "a grandchild of that name does not count";
    // The three direct children are Hint, Other and the new Deep; the call for Hint added none.
    EXPECT_EQ(parent.ChildCount(), 3);
}

TEST_F(SceneHelpersTest, DisableAllDeactivatesEveryObject) {
    auto& a = CreateObject("A");
    auto& b = CreateObject("B");
    // The null entry in the middle must be skipped without stopping the loop, or b would stay
    // active.
    std::vector<SceneObject*> objects{&a, nullptr, &b};
    SceneObjectExtensions::DisableAll(objects);
    EXPECT_FALSE(a.ActiveSelf());
    EXPECT_FALSE(b.ActiveSelf());
}

TEST_F(SceneHelpersTest, TransformSettersReplaceOneCoordinate) {
    auto& parent = CreateObject("Parent");
    parent.GetTransform().SetLocalPosition({10, 20, 0});
    auto& child = parent.CreateChild("Child");
    child.GetTransform().SetLocalPosition({1, 2, 3});
    TransformExtensions::SetPositionX(child.GetTransform(), 5);
    // World position is parent plus local: x was 10 + 1 = 11 and becomes 5, while y stays 20 + 2 =
    // 22.
    EXPECT_EQ(child.GetTransform().Position(), (Vector3{5, 22, 3}));
    TransformExtensions::SetPositionY(child.GetTransform(), 0);
    EXPECT_EQ(child.GetTransform().Position(), (Vector3{5, 0, 3}));
    TransformExtensions::SetLocalPositionY(child.GetTransform(), 7);
    // The local view of the earlier world change: 5 - 10 = -5 in x. Only y is replaced by the
    // local setter.
    EXPECT_EQ(child.GetTransform().LocalPosition(), (Vector3{-5, 7, 3}));
    EXPECT_EQ(TransformExtensions::SetPositionX(Vector3{1, 2, 3}, 9), (Vector3{9, 2, 3}));
    EXPECT_EQ(TransformExtensions::SetPositionY(Vector3{1, 2, 3}, 9), (Vector3{1, 9, 3}));
}

TEST_F(SceneHelpersTest, CheckedIsEmptyForMissingOrDestroyedObjects) {
    auto& object = CreateObject("A");
    Ref<SceneObject> handle(&object);
    SceneObject* missing = nullptr;
    EXPECT_EQ(EngineObjectExtensions::Checked(&object), &object);
    EXPECT_EQ(EngineObjectExtensions::Checked(missing), nullptr);
    // The lock keeps the memory alive past destruction, so keep.get() below is still a valid
    // pointer to pass.
    auto keep = handle.Lock();
    DestroyImmediate(&object);
    EXPECT_EQ(EngineObjectExtensions::Checked(keep.get()), nullptr) << "memory still held, object destroyed";
    EXPECT_EQ(EngineObjectExtensions::Checked(handle), nullptr);
}

} // namespace
