/*
 * Checks that the performance components report frame rates and loading times for chosen scenes.
 * Each test puts a component into the persistent scene, sets its target scenes, switches scenes
 * with LoadDirectly and then reads the recorded analytics events through Reports(). The frame-rate
 * tests depend on the fixed 60 frames per second loop, while the loading-time tests replace the
 * clock and move it by hand.
 */
#include "Engine/Core/SceneObject.h"
#include "Multiplication/Scenes/Performance/PerformanceMetricsFPS.h"
#include "Multiplication/Scenes/Performance/PerformanceMetricsLoadingProgress.h"
#include "tests/Multiplication/Scenes/SceneTestWorld.h"

namespace Hollowpine::Tests {
namespace {

using namespace Multiplication::Scenes::Performance;

class PerformanceMetricsTest : public SceneTestWorld {
  protected:
    // The component goes into the persistent scene because the tests switch the active scene
    // afterwards and still use the returned reference.
    template <class T> T& AddPersistent() {
        auto& object = Engine::SceneManager::PersistentScene().CreateObject("Metrics");
        return object.AddComponent<T>();
    }
    // Returns name and time pairs in recorded order. Both parameters are dereferenced unchecked,
    // so an event has to carry "name" and "timems" before it can be read here.
    [[nodiscard]] std::vector<std::pair<std::string, std::string>> Reports() const {
        std::vector<std::pair<std::string, std::string>> reports;
        for (const auto& event : analytics->Named("PerfomanceMetrics"))
            reports.emplace_back(*event.parameters.Find("name"), *event.parameters.Find("timems"));
        return reports;
    }
};

TEST_F(PerformanceMetricsTest, TargetedSceneReportsTheLastWindowsFrameRate) {
    auto& metrics = AddPersistent<PerformanceMetricsFPS>();
    metrics.targetedScenes = {"Map"};
    metrics.calcualtionTime = 1.0f;
    LoadDirectly("Map");
    // 1.5 s leaves room for one full window of 1 s but not for two, so a single report is
    // expected: 60 frames in 1 s give "60".
    app.RunFor(1.5);
    EXPECT_EQ(Reports(), (std::vector<std::pair<std::string, std::string>>{{"MapFPS", "60"}}));
    EXPECT_NEAR(metrics.Fps(), 60.0f, 0.5f);
}

TEST_F(PerformanceMetricsTest, SceneNotTargetedIsNotMeasured) {
    auto& metrics = AddPersistent<PerformanceMetricsFPS>();
    metrics.targetedScenes = {"Map"};
    metrics.calcualtionTime = 0.5f;
    LoadDirectly("Title");
    app.RunFor(1.0);
    EXPECT_TRUE(Reports().empty());
    EXPECT_EQ(metrics.Fps(), 0.0f);
}

TEST_F(PerformanceMetricsTest, SceneLoadDuringAMeasurementReportsNothingForTheInterruptedScene) {
    auto& metrics = AddPersistent<PerformanceMetricsFPS>();
    metrics.targetedScenes = {"Map", "Level1"};
    metrics.calcualtionTime = 1.0f;
    LoadDirectly("Map");
    // Half of the 1 s window has passed, so the Map measurement is still open when Level1 loads.
    app.RunFor(0.5);
    LoadDirectly("Level1");
    app.RunFor(1.5);
    EXPECT_EQ(Reports(), (std::vector<std::pair<std::string, std::string>>{{"Level1FPS", "60"}}));
}

TEST_F(PerformanceMetricsTest, InterruptionByAnUntargetedSceneReportsNothingAtAll) {
    auto& metrics = AddPersistent<PerformanceMetricsFPS>();
    metrics.targetedScenes = {"Map"};
    metrics.calcualtionTime = 1.0f;
    LoadDirectly("Map");
    app.RunFor(0.5);
    LoadDirectly("Title");
    app.RunFor(1.5);
    EXPECT_TRUE(Reports().empty());
}

class LoadingTimeTest : public PerformanceMetricsTest {
  protected:
    void SetUp() override {
        PerformanceMetricsTest::SetUp();
        auto& metrics = AddPersistent<PerformanceMetricsLoadingProgress>();
        metrics.targetedScenes = {"Map"};
        metrics.utcNow = [this] { return now; };
    }
    // Read through the lambda set in SetUp, so a test that adds to it moves the component's clock
    // without running frames.
    PerformanceMetricsLoadingProgress::TimePoint now{std::chrono::seconds(1'700'000'000)};
};

TEST_F(LoadingTimeTest, ReportsMillisecondsFromTheLoadingSceneToTheTarget) {
    LoadDirectly("LoadingProgressScene");
    // 1,234,600 microseconds are 1234.6 ms. The expected "1235" shows rounding to the nearest
    // millisecond, where cutting off would give "1234".
    now += std::chrono::microseconds(1'234'600);
    LoadDirectly("Map");
    EXPECT_EQ(Reports(), (std::vector<std::pair<std::string, std::string>>{{"MapLoaded", "1235"}}));
}

TEST_F(LoadingTimeTest, TargetLoadedBeforeAnyLoadingSceneReportsNothing) {
    LoadDirectly("Map");
    LoadDirectly("Title");
    EXPECT_TRUE(Reports().empty());
}

TEST_F(LoadingTimeTest, UntargetedSceneAfterTheLoadingSceneReportsNothing) {
    LoadDirectly("LoadingProgressScene");
    LoadDirectly("Title");
    EXPECT_TRUE(Reports().empty());
}

} // namespace
} // namespace Hollowpine::Tests
