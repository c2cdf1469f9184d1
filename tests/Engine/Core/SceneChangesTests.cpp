// The counts drawing relies on to tell a still scene from a changed one: every change of
// a transform's value and every change of the tree's shape is counted, and writing the
// same value again is not.
#include "Engine/Core/Application.h"
#include "Engine/Core/ComponentSystem.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace Engine {
namespace {

// Has no behaviour of its own: the tests need just its presence and its enabled state.
class Marker : public Component {};

// A small tree to change. The references are initialised in declaration order, so root has to
// stand before its children and a before marker.
struct Tree {
    SceneObject& root = CreateObject("Root");
    SceneObject& a = root.CreateChild("A");
    SceneObject& b = root.CreateChild("B");
    SceneObject& hidden = root.CreateChild("Hidden");
    Marker& marker = a.AddComponent<Marker>();
    Tree() {
        (void)hidden.AddComponent<Marker>();
        // Leaves one inactive object that already carries a component, the starting point for the
        // Activate and AddComponentToInactive cases.
        hidden.SetActive(false);
    }
};

// One named edit of the tree. The name becomes the test's suffix.
struct ShapeChange {
    std::string name;
    std::function<void(Tree&)> apply;
};

class EachShapeChange : public ::testing::TestWithParam<ShapeChange> {
protected:
    Application app;
};

TEST_P(EachShapeChange, IsCounted) {
    Tree tree;
    // A frame before the baseline lets the work of building the tree settle, so a higher count
    // afterwards comes from the change under test.
    app.RunFrame();
    const std::uint64_t before = SceneChanges::HierarchyVersion();
    GetParam().apply(tree);
    app.RunFrame();  // destruction is deferred to the end of the frame
    // Asks for a higher count, not exactly one more: an edit may be counted more than once.
    EXPECT_GT(SceneChanges::HierarchyVersion(), before);
}

// The lambdas capture nothing and work on the tree they are given, since a fresh one is built for
// each case.
INSTANTIATE_TEST_SUITE_P(
    Tree, EachShapeChange,
    ::testing::Values(ShapeChange{"Deactivate", [](Tree& t) { t.a.SetActive(false); }},
                      ShapeChange{"Activate", [](Tree& t) { t.hidden.SetActive(true); }},
                      ShapeChange{"DisableComponent", [](Tree& t) { t.marker.SetEnabled(false); }},
                      ShapeChange{"AddComponent", [](Tree& t) { (void)t.b.AddComponent<Marker>(); }},
                      ShapeChange{"AddComponentToInactive", [](Tree& t) { (void)t.hidden.AddComponent<Marker>(); }},
                      ShapeChange{"DestroyComponent", [](Tree& t) { Destroy(&t.marker); }},
                      ShapeChange{"DestroyObject", [](Tree& t) { Destroy(&t.b); }},
                      ShapeChange{"Reparent", [](Tree& t) { t.b.SetParent(&t.a); }},
                      ShapeChange{"Reorder", [](Tree& t) { t.b.SetAsFirstSibling(); }},
                      ShapeChange{"MarkPersistent", [](Tree& t) { t.root.MarkPersistent(); }}),
    [](const auto& info) { return info.param.name; });

TEST(SceneChanges, TransformsAreCountedOnlyWhenTheirValueChanges) {
    Application app;
    Transform& transform = CreateObject("Moved").GetTransform();
    // Read after the object is created, so its creation does not enter the sums below.
    std::uint64_t count = SceneChanges::TransformVersion();
    transform.SetLocalPosition({1, 2, 0});
    EXPECT_EQ(SceneChanges::TransformVersion(), ++count);
    transform.SetLocalPosition({1, 2, 0});
    // Zero rotation and unit scale are what a new transform starts with, so these writes change
    // nothing either.
    transform.SetLocalEulerAngles({0, 0, 0});
    transform.SetLocalScale({1, 1, 1});
    EXPECT_EQ(SceneChanges::TransformVersion(), count) << "the same values again";
    transform.SetLocalEulerAngles({0, 0, 45});
    transform.SetLocalScale({2, 2, 1});
    // The object has no parent, so the world position is its local one and moves from (1, 2) to
    // (5, 5): the third real change after the rotation and the scale.
    transform.SetPosition({5, 5, 0});
    EXPECT_EQ(SceneChanges::TransformVersion(), count + 3);
}

} // namespace
} // namespace Engine
