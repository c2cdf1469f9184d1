// Frame pacing of a real-time run: a window's vsync is trusted to hold the frames only as
// long as it really does.
#include "Engine/Core/Application.h"
#include "Engine/Core/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Engine;

namespace {

struct PacingWarnings {
    std::vector<std::string> lines;
    Log::ListenerId id = Log::AddListener([this](const LogLine& line) {
        if (line.level == LogLevel::Warning && line.message.find("pace") != std::string::npos)
            lines.push_back(line.message);
    });
    ~PacingWarnings() { Log::RemoveListener(id); }
};

TEST(FramePacingTest, VsyncThatDoesNotHoldTheFramesIsReplacedByTheTargetRateOnce) {
    PacingWarnings warnings;
    Application app(std::make_unique<RealClock>());
    app.SetTargetFrameRate(240);
    app.SetPacedExternally(true);
    // Empty frames take microseconds: nothing holds them, as on a display without vsync.
    app.Run(60);
    EXPECT_FALSE(app.IsPacedExternally());
    ASSERT_EQ(warnings.lines.size(), 1u);
    EXPECT_NE(warnings.lines[0].find("240 per second"), std::string::npos) << warnings.lines[0];
}

TEST(FramePacingTest, FixedStepRunsAreNeverPacedOrWarnedAbout) {
    PacingWarnings warnings;
    Application app;  // the fixed-step clock of tests and headless runs
    app.SetPacedExternally(true);
    app.Run(60);
    EXPECT_TRUE(app.IsPacedExternally());
    EXPECT_TRUE(warnings.lines.empty());
}

} // namespace
