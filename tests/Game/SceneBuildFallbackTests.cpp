// A screen whose builder throws leads to the fallback screen, which the player can leave;
// a fallback that fails itself is not loaded again and again.
#include "Engine/Core/Application.h"
#include "Engine/Core/Exceptions.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneManager.h"
#include "Game/Application/SceneBuildFallback.h"

#include <gtest/gtest.h>

namespace {

using namespace Hollowpine;

// Two scenes are registered for each test: Safe counts its builds and can be made to throw, Broken
// throws every time. The listener collects the error lines, which the tests count and search for
// the cause.
class SceneBuildFallbackTest : public ::testing::Test {
protected:
    SceneBuildFallbackTest() : app(std::make_unique<Engine::FixedStepClock>(1.0 / 60.0)) {
        Engine::Log::SetConsoleEnabled(false);
        // The count goes up before the throw, so a failed build counts too; safeFails is read at
        // build time, so a test may set it after this registration.
        Engine::SceneManager::Register("Safe", [this](Engine::Scene& scene) {
            ++safeBuilds;
            scene.CreateObject("SafeMarker");
            if (safeFails) throw Engine::Exception("the safe screen is broken too");
        });
        Engine::SceneManager::Register("Broken", [](Engine::Scene& scene) {
            scene.CreateObject("HalfBuilt");
            throw Engine::FormatException("'section' is 99");
        });
        errorId = Engine::Log::AddListener([this](const Engine::LogLine& line) {
            if (line.level == Engine::LogLevel::Error && line.type == Engine::LogType::Error) errors.push_back(line.message);
        });
    }
    ~SceneBuildFallbackTest() override {
        // The listener captures this, so it has to go before the members it writes to are
        // destroyed.
        Engine::Log::RemoveListener(errorId);
        Engine::Log::SetConsoleEnabled(true);
    }

    Engine::Application app;
    int safeBuilds = 0;
    bool safeFails = false;
    std::vector<std::string> errors;
    Engine::Log::ListenerId errorId = 0;
};

TEST_F(SceneBuildFallbackTest, AScreenThatFailsToBuildLeadsToTheFallback) {
    auto fallback = Game::FallBackWhenASceneFailsToBuild("Safe");
    (void)Engine::SceneManager::LoadSceneAsync("Broken");
    ASSERT_TRUE(app.RunUntil([] { return Engine::SceneManager::ActiveScene().Name() == "Safe"; }, 5.0));
    EXPECT_NE(Engine::SceneManager::ActiveScene().Find("SafeMarker"), nullptr);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Broken"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("'section' is 99"), std::string::npos) << errors[0];
    fallback.Dispose();
}

TEST_F(SceneBuildFallbackTest, AFallbackThatFailsItselfIsLoadedOnceOnly) {
    safeFails = true;
    auto fallback = Game::FallBackWhenASceneFailsToBuild("Safe");
    (void)Engine::SceneManager::LoadSceneAsync("Broken");
    // Runs the full second instead of stopping at Safe, so that a repeated load would have time to
    // show in safeBuilds.
    app.RunFor(1.0);
    EXPECT_EQ(safeBuilds, 1);
    EXPECT_EQ(Engine::SceneManager::ActiveScene().Name(), "Safe");
    // One line for Broken and one for Safe, whose own failure starts no further load.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[1].find("no screen to go back to"), std::string::npos) << errors[1];
    fallback.Dispose();
}

// The counterpart: with no fallback installed, the scene whose builder threw still becomes the
// active one.
TEST_F(SceneBuildFallbackTest, WithoutTheFallbackTheHalfBuiltScreenStays) {
    (void)Engine::SceneManager::LoadSceneAsync("Broken");
    app.RunFor(0.5);
    EXPECT_EQ(Engine::SceneManager::ActiveScene().Name(), "Broken");
    EXPECT_EQ(safeBuilds, 0);
}

} // namespace
