#include "Engine/Core/Application.h"
#include "Engine/Core/ComponentSystem.h"
#include "Engine/Core/Exceptions.h"
#include "Engine/Core/SceneManager.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

int destroyed = 0;
class CountsDestruction : public Component {
protected:
    void OnDestroy() override { ++destroyed; }
};

class SceneManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        destroyed = 0;
        SceneManager::Register("First", [](Scene& scene) { scene.CreateObject("FirstRoot").AddComponent<CountsDestruction>(); });
        SceneManager::Register("Second", [](Scene& scene) { scene.CreateObject("SecondRoot"); });
    }
    Application app;
};

TEST_F(SceneManagerTest, ProgressHoldsAtNinetyPercentUntilActivationIsAllowed) {
    auto load = SceneManager::LoadSceneAsync("First");
    load->SetAllowSceneActivation(false);
    EXPECT_EQ(load->Progress(), 0.0f);
    app.RunFrames(5);
    EXPECT_FLOAT_EQ(load->Progress(), 0.9f);
    EXPECT_FALSE(load->IsDone());
    EXPECT_NE(SceneManager::ActiveScene().Name(), "First");
    load->SetAllowSceneActivation(true);
    app.RunFrame();
    EXPECT_TRUE(load->IsDone());
    EXPECT_EQ(SceneManager::ActiveScene().Name(), "First");
    EXPECT_EQ(SceneManager::ActiveScene().Path(), "Scenes/First.scene");
}

TEST_F(SceneManagerTest, LoadDestroysOldSceneButKeepsPersistentObjects) {
    SceneManager::LoadSceneAsync("First");
    app.RunFrames(2);
    auto& keeper = CreateObject("Keeper");
    keeper.MarkPersistent();
    Ref<SceneObject> keeperRef = &keeper;
    std::string loadedName;
    auto listener = SceneManager::AddSceneLoadedListener([&](Scene& scene) { loadedName = scene.Name(); });
    SceneManager::LoadSceneAsync("Scenes/Second.scene");
    app.RunFrames(2);
    EXPECT_EQ(loadedName, "Second");
    EXPECT_EQ(destroyed, 1);
    EXPECT_TRUE(keeperRef);
    EXPECT_TRUE(keeperRef->ActiveInHierarchy());
    listener.Dispose();
}

TEST_F(SceneManagerTest, UnknownSceneIsRefusedWithItsName) {
    try {
        (void)SceneManager::LoadSceneAsync("Nowhere");
        FAIL() << "expected an error";
    } catch (const ArgumentException& error) {
        EXPECT_NE(std::string(error.what()).find("Nowhere"), std::string::npos);
    }
}

} // namespace
