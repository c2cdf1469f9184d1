// The window's drawing path: the engine's software drawing onto the window surface
// where GL would draw in software, with the window's exposures and resizes reported so
// that the scene is drawn again.
#include "Engine/Render/GlProbe.h"
#include "Engine/Render/SdlWindowRenderer.h"
#include "RenderTestSupport.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace Engine;

namespace {

// GoogleTest builds a new fixture for every test, so the window, its present count and any pending
// exposure start fresh each time. The size is given outright, so the pixel positions the tests
// sample do not depend on the display.
class SoftwareWindowTest : public ::testing::Test {
protected:
    static WindowOptions Options() {
        WindowOptions options;
        options.width = 160;
        options.height = 90;
        options.renderer = RendererChoice::Software;
        return options;
    }
    // SDL copies the event into its queue, so the local may go out of scope right after the push.
    // The window id is a parameter so that a test can also address an event to another window.
    void PushWindowEvent(Uint8 kind, Uint32 windowId) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = kind;
        event.window.windowID = windowId;
        SDL_PushEvent(&event);
    }
    // Draws and presents one whole frame, then reads a pixel back. The rectangle covers x 10 to 49
    // and y 10 to 39: a point such as (20, 20) takes the colour, while (100, 60) stays black.
    Rgba8 DrawnAt(Color color, int x, int y) {
        window.BeginFrame();
        window.Clear(Color::Black());
        window.FillRect({10, 10, 40, 30}, color);
        window.EndFrame();
        return window.ReadPixels().At(x, y);
    }

    SdlWindowRenderer window{Options()};
};

TEST_F(SoftwareWindowTest, DrawsInSoftwareOntoTheWindowSurface) {
    EXPECT_FALSE(window.IsAccelerated());
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test: whatever follows the word in the description is free to change.
    EXPECT_EQ(window.DrawingPath().rfind("software", 0), 0u) << window.DrawingPath();
    const Rgba8 inside = DrawnAt(Color(1, 0, 0, 1), 20, 20);
    EXPECT_EQ(inside.r, 255);
    EXPECT_EQ(inside.g, 0);
    // Reads the same frame a second time without drawing again. The count below is still 1, so
    // reading pixels back must not present anything.
    EXPECT_EQ(window.ReadPixels().At(100, 60).r, 0);
    EXPECT_EQ(window.PresentCount(), 1u);
}

TEST_F(SoftwareWindowTest, ExposureIsReportedOnceAndOnlyForItsOwnWindow) {
    (void)window.TakeExposed();  // the window's own showing
    // An id 1000 past the window's own stands for some other window. The exposure has to be
    // matched on its id, or one window would be redrawn for another's events.
    PushWindowEvent(SDL_WINDOWEVENT_EXPOSED, SDL_GetWindowID(window.Window()) + 1000);
    EXPECT_FALSE(window.TakeExposed());
    PushWindowEvent(SDL_WINDOWEVENT_EXPOSED, SDL_GetWindowID(window.Window()));
    EXPECT_TRUE(window.TakeExposed());
    // Taking the exposure also clears it; if it stayed set, the scene would be drawn again for the
    // same event on every check.
    EXPECT_FALSE(window.TakeExposed());
}

TEST_F(SoftwareWindowTest, ResizedWindowIsReportedAndDrawnAtItsNewSize) {
    (void)DrawnAt(Color(0, 0, 1, 1), 0, 0);
    (void)window.TakeExposed();
    // No event is pushed by hand here. The frame drawn above has already used the small size and
    // the pending exposure was taken, so a true answer below can come only from this resize.
    SDL_SetWindowSize(window.Window(), 300, 200);
    EXPECT_TRUE(window.TakeExposed());
    EXPECT_EQ(window.OutputSize(), (Size{300, 200}));
    window.BeginFrame();
    window.Clear(Color::Black());
    // This rectangle, x 250 to 289 and y 150 to 189, lies wholly outside the old 160 by 90 area. A
    // green pixel at (270, 170) therefore shows that drawing reaches the new surface and is not
    // clipped to the old one.
    window.FillRect({250, 150, 40, 40}, Color(0, 1, 0, 1));
    window.EndFrame();
    const RgbaImage frame = window.ReadPixels();
    // Stops the test on a wrong width, because the pixel reads below would lie outside a smaller
    // image.
    ASSERT_EQ(frame.width, 300);
    EXPECT_EQ(frame.At(270, 170).g, 255);
    EXPECT_EQ(frame.At(20, 20).g, 0);
}

struct RendererName {
    const char* name;
    bool software;
};

class GlRendererNames : public ::testing::TestWithParam<RendererName> {};

TEST_P(GlRendererNames, SoftwareRasterizersAreRecognised) {
    EXPECT_EQ(GlProbe::IsSoftwareRenderer(GetParam().name), GetParam().software) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    Names, GlRendererNames,
    ::testing::Values(RendererName{"llvmpipe (LLVM 15.0.6, 256 bits)", true}, RendererName{"softpipe", true},
                      RendererName{"Software Rasterizer", true}, RendererName{"swrast", true},
                      RendererName{"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
                      RendererName{"NVIDIA GeForce GTX 1060/PCIe/SSE2", false},
                      // Hardware drivers built on LLVM name it too.
                      RendererName{"AMD Radeon RX 580 Series (polaris10, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", false}));

// Imitates a device directory with plain files in a test folder, so the answer depends on which
// names exist there and not on the machine that runs the tests.
class GpuDevices : public ::testing::Test {
protected:
    // An output stream does not create missing folders, so the parents come first. The temporary
    // stream closes at the end of its statement, and the file is complete before the probe looks.
    void Make(const std::filesystem::path& relative) {
        std::filesystem::create_directories((root / relative).parent_path());
        std::ofstream(root / relative).put('\n');
    }
    // Named after the running test, so two tests never share a folder. It is initialised before
    // the constructor body, which needs it.
    std::filesystem::path root = Testing::TestDataDir() / ::testing::UnitTest::GetInstance()->current_test_info()->name();
    GpuDevices() {
        // Files left by an earlier run would count as devices and turn the "no GPU" case around,
        // so the folder is emptied first.
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
    }
};

TEST_F(GpuDevices, NoDeviceNodeMeansNoGpu) {
    // A "dri" folder with entries in it is not enough: only the names of real device nodes count.
    Make("dri/by-path/platform-simple-framebuffer");
    Make("null");
    EXPECT_FALSE(GlProbe::HasGpuDevice(root));
}

TEST_F(GpuDevices, RenderNodeCardOrNvidiaDeviceIsAGpu) {
    Make("dri/renderD128");
    EXPECT_TRUE(GlProbe::HasGpuDevice(root));
    // Each kind of node is removed before the next is made, so every check rests on one name
    // alone.
    std::filesystem::remove_all(root / "dri");
    Make("dri/card0");
    EXPECT_TRUE(GlProbe::HasGpuDevice(root));
    std::filesystem::remove_all(root / "dri");
    Make("nvidia0");
    EXPECT_TRUE(GlProbe::HasGpuDevice(root));
}

TEST(GlProbe, ProgramThatNeverCheckedForTheProbeIsNotStartedAgain) {
    // This test program's main does not answer probes: asking must not start it.
    EXPECT_FALSE(GlProbe::AskRenderer(std::chrono::milliseconds(100)));
}

} // namespace

namespace {

// The name becomes the end of the test's name, so it must be unique and hold only letters, digits
// or underscores.
struct DisplayCase {
    const char* name;
    Size usable;
    float scale;
    Size window;
};

class FirstWindowSize : public ::testing::TestWithParam<DisplayCase> {};

TEST_P(FirstWindowSize, FollowsTheDisplayAndItsScale) {
    EXPECT_EQ(WindowSizeForDisplay(GetParam().usable, GetParam().scale), GetParam().window);
}

// The expected sizes agree with two thirds of the display at 16 : 9, at least 1280 by 720 times
// the scale, and never beyond the display. For "Wide", 1440 * 2 / 3 = 960 and 960 * 16 / 9 =
// 1706.67, cut to 1706. For the laptop two thirds would give a height of 1066, so the minimum of
// 720 * 1.5 = 1080 wins. An empty display falls back to 1280 by 720.
INSTANTIATE_TEST_SUITE_P(
    Displays, FirstWindowSize,
    ::testing::Values(DisplayCase{"FullHd", {1920, 1080}, 1.0f, {1280, 720}},
                      DisplayCase{"FourK", {3840, 2160}, 1.0f, {2560, 1440}},
                      DisplayCase{"FourKAtTwiceTheScale", {3840, 2160}, 2.0f, {2560, 1440}},
                      // A panel takes part of the height: the window stays 16 : 9 inside.
                      DisplayCase{"FullHdBelowAPanel", {1920, 1040}, 1.0f, {1280, 720}},
                      DisplayCase{"Wide", {3440, 1440}, 1.0f, {1706, 960}},
                      // A small screen: as large as it allows, never larger.
                      DisplayCase{"Small", {1024, 768}, 1.0f, {1024, 576}},
                      DisplayCase{"HighScaleOnALaptop", {2560, 1600}, 1.5f, {1920, 1080}},
                      DisplayCase{"Unknown", {0, 0}, 1.0f, {1280, 720}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WindowFullscreenTest, CoversTheDisplayAndGivesBackTheWindowedSize) {
    WindowOptions options;
    options.width = 320;
    options.height = 180;
    options.renderer = RendererChoice::Software;
    SdlWindowRenderer window(options);
    SDL_Rect display{};
    ASSERT_EQ(SDL_GetDisplayBounds(0, &display), 0);
    // Differs from the 320 by 180 of the options on purpose: leaving fullscreen must bring back
    // the size the window had at that moment, not the one it was created with.
    SDL_SetWindowSize(window.Window(), 400, 225);

    window.SetFullscreen(true);
    EXPECT_TRUE(window.IsFullscreen());
    int w = 0, h = 0;
    SDL_GetWindowSize(window.Window(), &w, &h);
    EXPECT_EQ((Size{w, h}), (Size{display.w, display.h}));
    (void)window.TakeExposed();
    window.BeginFrame();
    window.EndFrame();
    EXPECT_EQ(window.OutputSize(), (Size{display.w, display.h})) << "drawn at the display's size";

    window.SetFullscreen(false);
    EXPECT_FALSE(window.IsFullscreen());
    SDL_GetWindowSize(window.Window(), &w, &h);
    EXPECT_EQ((Size{w, h}), (Size{400, 225})) << "the size it had before";
    EXPECT_TRUE(window.TakeExposed()) << "drawn again at once";
    window.BeginFrame();
    window.EndFrame();
    EXPECT_EQ(window.OutputSize(), (Size{400, 225}));
}

TEST(WindowIconTest, APictureIsTakenAndAnEmptyOneRefused) {
    WindowOptions options;
    options.renderer = RendererChoice::Software;
    SdlWindowRenderer window(options);
    EXPECT_TRUE(window.SetIcon(RgbaImage(32, 32, Rgba8{200, 200, 210, 255})));
    // A default image has no pixels. The refusal comes back as false, so a caller with a missing
    // picture needs no exception handling.
    EXPECT_FALSE(window.SetIcon(RgbaImage()));
}

TEST(WindowFullscreenTest, AFirstWindowWithoutASizeIsSizedFromTheDisplay) {
    // Width and height are left unset, which is what hands the choice of size to the display.
    WindowOptions options;
    options.renderer = RendererChoice::Software;
    SdlWindowRenderer window(options);
    SDL_Rect usable{};
    ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0);
    int w = 0, h = 0;
    SDL_GetWindowSize(window.Window(), &w, &h);
    EXPECT_LE(w, usable.w);
    EXPECT_LE(h, usable.h);
    EXPECT_EQ((Size{w, h}), WindowSizeForDisplay({usable.w, usable.h}, 1.0f));
}

// What waits for the window (the frame pace, the work the first screen does not need)
// runs once it shows: after the present of its first frame, never for the empty frames
// before it, and once only.
TEST(HiddenWindowTest, WorkWaitingForTheWindowRunsOnceAfterItsFirstPresent) {
    WindowOptions options;
    options.width = 160;
    options.height = 90;
    options.renderer = RendererChoice::Software;
    SdlWindowRenderer window(options);
    ASSERT_FALSE(window.IsShown());
    std::vector<std::string> ran;
    // This work asks for more work while it runs. The window counts as shown by then, so the inner
    // request runs at once, before "second"; the waiting list must therefore bear being used from
    // inside its own callbacks.
    window.WhenShown([&] {
        ran.push_back("first");
        EXPECT_EQ(window.PresentCount(), 1u) << "after the present, not before it";
        EXPECT_TRUE(window.IsShown());
        window.WhenShown([&] { ran.push_back("asked for while running"); });
    });
    window.WhenShown([&] { ran.push_back("second"); });

    // Skipped frames neither show the window nor count as presents, which is why the count inside
    // the first callback is still 1.
    window.SkipFrame();
    window.SkipFrame();
    EXPECT_TRUE(ran.empty()) << "the frames before the first one with content";
    EXPECT_FALSE(window.IsShown());

    window.BeginFrame();
    window.Clear(Color(0, 0, 1, 1));
    window.EndFrame();
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "asked for while running", "second"}));

    // Both a further present and a skipped frame are tried, since neither may run the finished
    // work again.
    window.BeginFrame();
    window.EndFrame();
    window.SkipFrame();
    EXPECT_EQ(ran.size(), 3u) << "once only";
    window.WhenShown([&] { ran.push_back("late"); });
    EXPECT_EQ(ran.back(), "late") << "a window already shown runs it at once";
}

TEST(HiddenWindowTest, AWindowShownFromTheStartRunsTheWorkAtOnce) {
    WindowOptions options;
    options.width = 160;
    options.height = 90;
    options.renderer = RendererChoice::Software;
    // With this off the window is visible from construction, so the work runs inside the call
    // itself and no frame is drawn in this test.
    options.hiddenUntilFirstPresent = false;
    SdlWindowRenderer window(options);
    bool ran = false;
    window.WhenShown([&] { ran = true; });
    EXPECT_TRUE(ran);
}

} // namespace
