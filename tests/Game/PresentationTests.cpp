/*
 * Runs the presentation under a real Application and checks when frames are presented, by counting
 * them at the renderer. A frame is presented only when the picture has changed, so a still screen
 * costs none, yet a screenshot of it must still show its content. Work handed to
 * WhenFirstFrameShown waits for the first frame with content if there is a window and runs at once
 * if there is none. One further test draws the window icon from its generated picture.
 */
#include "Game/Application/Presentation.h"

#include "Engine/Core/Application.h"
#include "Engine/Core/ContentFolders.h"
#include "Engine/Render/SvgRasterizer.h"
#include "Engine/Render/IRenderer.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/UiFactory.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace Hollowpine::Game;

namespace {

class HeadlessPresentationTest : public ::testing::Test {
protected:
    // A failed start leaves presentation null and the reason in error, so each test asserts the
    // pointer before using it.
    HeadlessPresentationTest() {
        PresentationOptions options;
        options.headless = true;
        options.screenshotDir = (std::filesystem::path(::testing::TempDir()) / "presentation-shots").string();
        options.width = 320;
        options.height = 180;
        presentation = Presentation::Start(options, error);
    }
    [[nodiscard]] std::uint64_t Presents() const { return presentation->Renderer().PresentCount(); }

    // Declared before presentation, so the application exists when Start runs and is destroyed
    // after the presentation.
    Engine::Application app;
    std::string error;
    std::unique_ptr<Presentation> presentation;
};

TEST_F(HeadlessPresentationTest, StillScreenPresentsNothingUntilSomethingChanges) {
    ASSERT_TRUE(presentation) << error;
    auto& canvas = Engine::Ui::CreateCanvas("Canvas");
    auto& panel = Engine::Ui::CreateImage(canvas, "Panel", {0, 0}, {400, 300}, Engine::Color(1, 0, 0, 1));
    app.RunFrames(2);
    // The count once the new canvas has been drawn; later checks are relative to it, since the
    // frames needed to settle are not fixed.
    const std::uint64_t settled = Presents();
    EXPECT_GE(settled, 1u);
    app.RunFor(1.0);
    EXPECT_EQ(Presents(), settled);
    panel.color = Engine::Color(0, 0, 1, 1);
    app.RunFor(1.0);
    // One change of colour gives exactly one more frame, although a whole second of frames runs.
    EXPECT_EQ(Presents(), settled + 1);
}

TEST_F(HeadlessPresentationTest, ScreenshotOfAStillScreenShowsIt) {
    ASSERT_TRUE(presentation) << error;
    auto& canvas = Engine::Ui::CreateCanvas("Canvas");
    Engine::Ui::CreateImage(canvas, "Panel", {0, 0}, {1920, 1080}, Engine::Color(0, 1, 0, 1));
    app.RunFor(1.0);
    ASSERT_TRUE(presentation->SaveScreenshot("still"));
    const auto shot = Engine::LoadImageFile(
        (std::filesystem::path(::testing::TempDir()) / "presentation-shots" / "still.png").string());
    ASSERT_TRUE(shot);
    // The middle of the 320 x 180 picture. The panel is far larger than that and green, so full
    // green and no red prove that it was drawn.
    const Engine::Rgba8 centre = shot->At(160, 90);
    EXPECT_EQ(centre.g, 255);
    EXPECT_EQ(centre.r, 0);
}

} // namespace

namespace {

TEST(WindowIconTest, TheKoalaHeadOfTheDesktopEntryIsDrawnForTheWindow) {
    const std::string path =
        (std::filesystem::path(Engine::ContentFolders::Generated()) / WindowIconPicture).string();
    ASSERT_TRUE(std::filesystem::exists(path)) << path;
    std::string error;
    const auto icon = Engine::SvgRasterizer::Rasterize(path, WindowIconPixels, WindowIconPixels, &error);
    ASSERT_TRUE(icon) << error;
    EXPECT_EQ(icon->width, WindowIconPixels);
    EXPECT_EQ(icon->height, WindowIconPixels);
    EXPECT_EQ(icon->At(WindowIconPixels / 2, WindowIconPixels / 2).a, 255) << "the head fills the middle";
}

// What the first screen does not need waits until the window has shown its first frame
// with content; without a window there is nothing to wait for.
TEST(FirstFrameTest, WorkWaitsForTheWindowsFirstFrameWithContent) {
    Engine::Application app;
    PresentationOptions options;
    options.renderer = Engine::RendererChoice::Software;
    std::string error;
    auto presentation = Presentation::Start(options, error);
    ASSERT_TRUE(presentation) << error;
    int ran = 0;
    presentation->WhenFirstFrameShown([&] { ++ran; });
    app.RunFrames(3);
    // The count of presents below is 0 as well: frames without content are not presented and so do
    // not release the work.
    EXPECT_EQ(ran, 0) << "no screen yet: the window stays hidden and the work waits";
    EXPECT_EQ(presentation->Renderer().PresentCount(), 0u);

    auto& canvas = Engine::Ui::CreateCanvas("Canvas");
    Engine::Ui::CreateImage(canvas, "Panel", {0, 0}, {400, 300}, Engine::Color(1, 0, 0, 1));
    app.RunFrames(1);
    EXPECT_EQ(presentation->Renderer().PresentCount(), 1u);
    EXPECT_EQ(ran, 1) << "right after the first frame was presented";
    app.RunFrames(3);
    // Further frames must not run the work again.
    EXPECT_EQ(ran, 1);
}

TEST_F(HeadlessPresentationTest, WorkForAfterTheFirstFrameRunsAtOnceWithoutAWindow) {
    ASSERT_TRUE(presentation) << error;
    bool ran = false;
    presentation->WhenFirstFrameShown([&] { ran = true; });
    // No frame has been run here, so the work was done inside the call itself.
    EXPECT_TRUE(ran);
}

} // namespace
