/*
 * Checks which objects outlive a scene load: the one behind a Singleton, and those carrying
 * KeepAlive or PersistentAcrossScenesComponent. Most tests create an object, hold it through a
 * Ref, load a registered scene and then see whether the Ref is still set. KeepAlive acts as soon
 * as it is added, while PersistentAcrossScenesComponent needs a frame to run first.
 */
#include "Engine/Core/Application.h"
#include "Engine/Core/SceneManager.h"
#include "Infrastructure/KeepAlive.h"
#include "Infrastructure/PersistentAcrossScenesComponent.h"
#include "Infrastructure/Singleton.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

using namespace Engine;
using namespace Hollowpine::Infrastructure;

namespace Hollowpine::Testing {
// Counts its Awake calls, so a second creation or a repeated start would show. The singleton's
// object is named after this class without its namespaces.
class RatingPromptComponent : public Singleton<RatingPromptComponent> {
public:
    int awakes = 0;

protected:
    void Awake() override { ++awakes; }
};
} // namespace Hollowpine::Testing

namespace {

using Hollowpine::Testing::RatingPromptComponent;

class SingletonTest : public ::testing::Test {
protected:
    void SetUp() override {
        SceneManager::Register("NextScene", [](Scene& scene) { scene.CreateObject("Content"); });
    }
    void LoadNextScene() {
        // Loading finishes over several frames, so the application is run until it is done or the
        // limit is reached. A failed assertion here leaves only this helper, not the calling test.
        auto load = SceneManager::LoadSceneAsync("NextScene");
        ASSERT_TRUE(app.RunUntil([&] { return load->IsDone(); }, 5.0));
    }
    static bool IsPersistent(const SceneObject& object) { return object.GetScene() == &SceneManager::PersistentScene(); }
    Application app;
};

TEST_F(SingletonTest, InstanceIsCreatedOnceOnAnObjectNamedAfterTheType) {
    auto& first = RatingPromptComponent::Instance();
    auto& second = RatingPromptComponent::Instance();
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(first.GetSceneObject().Name(), "RatingPromptComponent (singleton)");
    EXPECT_EQ(first.awakes, 1);
}

TEST_F(SingletonTest, InstanceSurvivesASceneLoad) {
    auto& instance = RatingPromptComponent::Instance();
    // Calling Instance() after the load could not tell a survivor from a replacement. The Ref
    // becomes empty when its target is destroyed, so it proves that this very object lived on.
    Ref<RatingPromptComponent> handle(&instance);
    LoadNextScene();
    ASSERT_TRUE(handle);
    EXPECT_EQ(&RatingPromptComponent::Instance(), handle.Get());
    EXPECT_TRUE(IsPersistent(handle->GetSceneObject()));
}

// The component is placed before the first access, yet Instance() creates its own instead of
// adopting it.
TEST_F(SingletonTest, AComponentPlacedByHandIsNeverTheInstance) {
    auto& byHand = CreateObject("Placed").AddComponent<RatingPromptComponent>();
    EXPECT_NE(&RatingPromptComponent::Instance(), &byHand);
}

TEST_F(SingletonTest, ConcurrentFirstAccessCreatesOneInstance) {
    std::vector<RatingPromptComponent*> seen(4, nullptr);
    std::vector<std::thread> threads;
    // Each thread writes to its own element of a vector that no longer grows, so no lock is
    // needed. The results are read after all threads have joined.
    for (std::size_t i = 0; i < seen.size(); ++i)
        threads.emplace_back([&seen, i] { seen[i] = &RatingPromptComponent::Instance(); });
    for (auto& thread : threads) thread.join();
    for (auto* instance : seen) EXPECT_EQ(instance, seen.front());
}

TEST_F(SingletonTest, KeepAliveKeepsItsObjectFromCreation) {
    auto& object = CreateObject("Kept");
    object.AddComponent<KeepAlive>();
    EXPECT_TRUE(IsPersistent(object));
    Ref<SceneObject> handle(&object);
    LoadNextScene();
    EXPECT_TRUE(handle);
}

// The component sits on the child, but the root moves to the persistent scene and takes the tree
// with it.
TEST_F(SingletonTest, KeepAliveOnAChildKeepsTheWholeTree) {
    auto& root = CreateObject("Root");
    root.CreateChild("Child").AddComponent<KeepAlive>();
    EXPECT_TRUE(IsPersistent(root));
}

TEST_F(SingletonTest, PersistentAcrossScenesComponentKeepsItsObjectFromTheFirstFrame) {
    auto& object = CreateObject("Kept");
    object.AddComponent<PersistentAcrossScenesComponent>();
    EXPECT_FALSE(IsPersistent(object));
    // The object is still in its ordinary scene until this frame has run, so the load must come
    // after it.
    app.RunFrame();
    EXPECT_TRUE(IsPersistent(object));
    Ref<SceneObject> handle(&object);
    LoadNextScene();
    EXPECT_TRUE(handle);
}

// The counterpart of the survival tests: it proves that the load does destroy ordinary objects,
// without which a surviving Ref would mean nothing.
TEST_F(SingletonTest, AnObjectWithoutKeepersIsDestroyedByASceneLoad) {
    Ref<SceneObject> handle(&CreateObject("Plain"));
    LoadNextScene();
    EXPECT_FALSE(handle);
}

} // namespace
