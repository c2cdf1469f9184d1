#include "Engine/Render/PictureCache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <thread>
#include <unistd.h>
#include <vector>

#include "Engine/Render/HeadlessRenderer.h"
#include "Engine/Render/RasterizerProcess.h"
#include "Engine/Render/SvgRasterizer.h"
#include "RenderTestSupport.h"

namespace Engine {
namespace {

std::string WriteFile(const std::string& name, const std::string& contents) {
    const std::string path = (Testing::TestDataDir() / name).string();
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // its path is handed out. Binary mode keeps the bytes as given.
    std::ofstream(path, std::ios::binary) << contents;
    return path;
}

// Left half: orange at half opacity; right half: opaque blue.
std::string TwoHalvesSvg() {
    // One file per test: ctest runs tests in parallel processes.
    const std::string name = std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-halves.svg";
    // Must be called from a running test, since current_test_info() is null outside one. Repeated
    // calls in one test rewrite the same path with the same contents.
    return WriteFile(name,
                     R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10" viewBox="0 0 10 10">)"
                     R"(<rect x="0" y="0" width="5" height="10" fill="#ff8000" fill-opacity="0.5"/>)"
                     R"(<rect x="5" y="0" width="5" height="10" fill="#2040c0"/></svg>)");
}

bool Near(Rgba8 a, Rgba8 b, int tolerance = 1) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance &&
           std::abs(a.a - b.a) <= tolerance;
}

class PictureCacheTest : public ::testing::Test {
protected:
    // The renderer is declared before the cache built on it: members are constructed in this order
    // and destroyed in reverse, so the cache never outlives its renderer.
    HeadlessRenderer renderer{HeadlessOptions{64, 64, true}};
    PictureCache cache{renderer};
    Testing::LogRecorder log;
};

TEST_F(PictureCacheTest, SvgIsRasterizedAtTheRequestedSizeWithStraightAlpha) {
    const std::string path = TwoHalvesSvg();
    // The drawing is 10 units wide, so at 40 pixels the halves meet at x = 20. The samples at 5
    // and 30 keep clear of the blended edge.
    const RgbaImage pixels = cache.LoadPixels(path, Vector2{40, 40});
    ASSERT_EQ(pixels.width, 40);
    ASSERT_EQ(pixels.height, 40);
    // Cairo stores (128, 64, 0, 128) premultiplied; the picture must carry the real colour.
    EXPECT_TRUE(Near(pixels.At(5, 20), Rgba8{255, 128, 0, 128})) << int(pixels.At(5, 20).r) << "," << int(pixels.At(5, 20).g);
    EXPECT_TRUE(Near(pixels.At(30, 20), Rgba8{32, 64, 192, 255}));

    const auto texture = cache.Get(path, Vector2{40, 40});
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->Width(), 40);
    EXPECT_EQ(texture->Height(), 40);
}

TEST_F(PictureCacheTest, TextureDrawnFromSvgShowsItsColourOnScreen) {
    const auto texture = cache.Get(TwoHalvesSvg(), Vector2{64, 64});
    renderer.BeginFrame();
    renderer.Clear(Color::White());
    renderer.DrawTexture(*texture, TextureDraw{Rect{0, 0, 64, 64}});
    // With alpha 128 the green channel comes to 128 * 128 / 255 + 255 * 127 / 255, about 191, and
    // the blue to 127.
    const RgbaImage frame = renderer.ReadPixels();
    // Half-opaque orange over white.
    EXPECT_TRUE(Near(frame.At(10, 32), Rgba8{255, 191, 127, 255}, 3));
    EXPECT_TRUE(Near(frame.At(50, 32), Rgba8{32, 64, 192, 255}, 2));
}

TEST_F(PictureCacheTest, SizesAreRoundedAndCachedPerSize) {
    const std::string path = TwoHalvesSvg();
    // Both of these requests round to 20 by 20 and must share one entry, or tiny changes in layout
    // would rasterize the picture again.
    const auto a = cache.Get(path, Vector2{20.2f, 20.4f});
    const auto b = cache.Get(path, Vector2{19.8f, 19.6f});
    const auto c = cache.Get(path, Vector2{30, 30});
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    EXPECT_EQ(a->Width(), 20);
    EXPECT_EQ(c->Width(), 30);
    EXPECT_EQ(cache.Count(), 2u);
}

TEST_F(PictureCacheTest, NaturalSizeComesFromTheSvg) {
    const auto size = cache.NaturalSize(TwoHalvesSvg());
    ASSERT_TRUE(size);
    EXPECT_FLOAT_EQ(size->x, 10);
    EXPECT_FLOAT_EQ(size->y, 10);
    // Without a requested size the picture is made at its natural one.
    EXPECT_EQ(cache.Get(TwoHalvesSvg())->Width(), 10);
}

TEST_F(PictureCacheTest, MissingPictureShowsPlaceholderAndWarnsOnce) {
    const std::string path = (Testing::TestDataDir() / "no-such-picture.svg").string();
    // Three requests, at two sizes and through both entry points, still have to leave one warning:
    // it is counted per file, not per request.
    const RgbaImage first = cache.LoadPixels(path, Vector2{32, 32});
    const auto texture = cache.Get(path, Vector2{32, 32});
    const auto again = cache.Get(path, Vector2{48, 48});
    ASSERT_TRUE(texture);
    ASSERT_TRUE(again);
    EXPECT_EQ(texture->Width(), 32);
    EXPECT_EQ(again->Width(), 48);
    // The placeholder alternates between magenta and white; these two pixels fall into
    // neighbouring fields.
    EXPECT_EQ(first.At(0, 0), (Rgba8{255, 0, 255, 255}));
    EXPECT_EQ(first.At(5, 0), (Rgba8{255, 255, 255, 255}));
    EXPECT_EQ(log.WarningsContaining("no-such-picture.svg"), 1);
}

// The name becomes part of the test's name, so it may hold only letters, digits and underscores.
// The file is both the path written and the text looked for in the log.
struct BrokenCase {
    const char* name;
    const char* file;
    const char* contents;
};

class BrokenPicture : public PictureCacheTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenPicture, ShowsPlaceholderAndWarnsOnceNamingTheFile) {
    const std::string path = WriteFile(GetParam().file, GetParam().contents);
    const auto texture = cache.Get(path, Vector2{16, 16});
    (void)cache.Get(path, Vector2{16, 16});
    const RgbaImage pixels = cache.LoadPixels(path, Vector2{16, 16});
    ASSERT_TRUE(texture);
    EXPECT_EQ(pixels.At(0, 0), (Rgba8{255, 0, 255, 255}));
    EXPECT_EQ(log.WarningsContaining(GetParam().file), 1);
}

// One case each for text that is no XML, a file with nothing in it, and a file that begins like a
// PNG but does not go on as one. The hex escape ends before the P, which is no hex digit.
INSTANTIATE_TEST_SUITE_P(Files, BrokenPicture,
                         ::testing::Values(BrokenCase{"NotXml", "broken.svg", "this is not an svg <"},
                                           BrokenCase{"EmptySvg", "empty.svg", ""},
                                           BrokenCase{"NotPng", "broken.png", "\x89PNG garbage"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PictureCacheTest, PngIsLoadedOnceWhateverTheDrawnSize) {
    RgbaImage image(4, 2, Rgba8{10, 200, 30, 255});
    const std::string path = (Testing::TestDataDir() / "small.png").string();
    ASSERT_TRUE(SavePng(image, path));
    // A PNG has fixed pixels and is scaled when drawn, so one texture at its own width of 4 serves
    // both sizes.
    const auto a = cache.Get(path, Vector2{100, 50});
    const auto b = cache.Get(path, Vector2{8, 4});
    EXPECT_EQ(a, b);
    EXPECT_EQ(a->Width(), 4);
    // The requested size is ignored here too: a picture shrunk to 1 by 1 would have no pixel at
    // (1, 1).
    EXPECT_EQ(cache.LoadPixels(path, Vector2{1, 1}).At(1, 1), (Rgba8{10, 200, 30, 255}));
}

TEST_F(PictureCacheTest, LeastRecentlyUsedTexturesAreDroppedAtCapacity) {
    PictureCache small(renderer, 2);
    const std::string path = TwoHalvesSvg();
    // Holding the pointer keeps this texture alive, so a new one cannot turn up at the same
    // address and pass for it in the comparison below.
    const auto first = small.Get(path, Vector2{10, 10});
    (void)small.Get(path, Vector2{11, 11});
    (void)small.Get(path, Vector2{10, 10});  // used again: now the newest
    (void)small.Get(path, Vector2{12, 12});  // drops 11
    EXPECT_EQ(small.Count(), 2u);
    EXPECT_EQ(small.Get(path, Vector2{10, 10}), first);
}

// A picture that grows in an animation is rasterized at every size it passes: past the
// pixel bound the sizes no longer drawn go, but not those the frame being drawn uses.
TEST_F(PictureCacheTest, PastThePixelBoundOnlySizesNoLongerDrawnGo) {
    // The bound is 4800 pixels. The first three sizes already add up to 4920 and the fourth makes
    // 6640, yet none may go while the current frame uses them.
    PictureCache bounded(renderer, 512, 3 * 40 * 40);
    const std::string path = TwoHalvesSvg();
    bounded.BeginFrame();
    const auto a = bounded.Get(path, Vector2{40, 40});
    const auto b = bounded.Get(path, Vector2{41, 40});
    (void)bounded.Get(path, Vector2{42, 40});
    (void)bounded.Get(path, Vector2{43, 40});  // over the bound, all used by this frame
    EXPECT_EQ(bounded.Count(), 4u);
    EXPECT_EQ(bounded.Get(path, Vector2{40, 40}), a) << "kept: this frame draws it";
    bounded.BeginFrame();
    (void)bounded.Get(path, Vector2{44, 40});
    // The newest texture may stand on top of the bound, which allows 4800 + 1760 = 6560 pixels;
    // keeping all five would take 8400.
    EXPECT_LE(bounded.Pixels(), std::size_t{3 * 40 * 40 + 44 * 40});
    EXPECT_LT(bounded.Count(), 5u);
    // Size 40 was requested again after the others, which leaves 41 as the least recently used.
    // Since b still holds the old texture, a different pointer proves a new one.
    EXPECT_NE(bounded.Get(path, Vector2{41, 40}), b) << "an old size was let go and made again";
}

// A picture that grows while it turns gets a framed copy at every size it passes (the
// software renderer turns from a copy with a transparent rim): the copies count against
// the bound and go with their picture, so thirty sizes do not keep thirty copies.
TEST_F(PictureCacheTest, CopiesMadeForTurningCountAgainstTheBoundAndGoWithTheirPicture) {
    constexpr std::size_t Bound = 8 * 60 * 60;
    PictureCache bounded(renderer, 512, Bound);
    const std::string path = TwoHalvesSvg();
    std::vector<std::weak_ptr<Texture>> drawn;
    for (int size = 40; size < 70; ++size) {
        bounded.BeginFrame();
        const auto texture = bounded.Get(path, Vector2{static_cast<float>(size), static_cast<float>(size)});
        ASSERT_TRUE(texture);
        TextureDraw draw;
        draw.destination = {2.0f, 2.0f, static_cast<float>(size), static_cast<float>(size)};
        draw.rotation = 15.0f;
        renderer.DrawTexture(*texture, draw);
        ASSERT_GT(texture->DerivedPixels(), std::size_t{0}) << "drawn turned from a framed copy";
        drawn.push_back(texture);
    }
    bounded.BeginFrame();
    const std::size_t last = 69 * 69;
    EXPECT_GE(bounded.Pixels(), last + drawn.back().lock()->DerivedPixels()) << "the last size and its copy are counted";
    EXPECT_LE(bounded.Pixels(), Bound);
    std::size_t alive = 0;
    for (const auto& texture : drawn) alive += texture.expired() ? 0 : 1;
    // Counting the pictures alone, the bound would hold six or seven of these sizes.
    EXPECT_LE(alive, std::size_t{3}) << "old sizes and their framed copies were let go";
    EXPECT_FALSE(drawn.back().expired()) << "the size the frame before drew stays";
}

// A picture fading in while it turns is tinted anew every frame: only the copies used
// last are kept, and one let go is made again the same when its tint comes back.
TEST_F(PictureCacheTest, APictureFadingWhileItTurnsKeepsAFewTintedCopiesAndDrawsTheSame) {
    const std::string path = TwoHalvesSvg();
    // Large enough that its copies are bounded by its own size, not the small pictures' floor.
    const auto texture = cache.Get(path, Vector2{300, 300});
    ASSERT_TRUE(texture);
    const auto drawAt = [&](float alpha) {
        renderer.BeginFrame();
        renderer.Clear(Color{0.1f, 0.2f, 0.3f, 1.0f});
        TextureDraw draw;
        draw.destination = {-118.0f, -118.0f, 300.0f, 300.0f};
        draw.rotation = 20.0f;
        draw.color = Color{1.0f, 1.0f, 1.0f, alpha};
        renderer.DrawTexture(*texture, draw);
        return renderer.ReadPixels();
    };
    const RgbaImage first = drawAt(0.5f);
    const std::size_t framed = 302 * 302;
    for (int step = 1; step <= 30; ++step) (void)drawAt(0.5f + static_cast<float>(step) / 64.0f);
    // The framed copy and its tinted ones, each with its SDL texture.
    EXPECT_LE(texture->DerivedPixels(), 2 * framed + 2 * std::max(4 * framed, Texture::MinDerivedBound));
    EXPECT_LT(texture->DerivedPixels(), 2 * framed * 8) << "not thirty tinted copies";
    const RgbaImage again = drawAt(0.5f);
    EXPECT_EQ(again.pixels, first.pixels) << "a tinted copy made again draws as the first did";
}

// The software target copies ARGB words itself: an SVG is drawn into them and kept once,
// with the colour already straight, the same pixels the RGBA path gives.
TEST_F(PictureCacheTest, SvgTextureKeepsStraightArgbWordsOnce) {
    const std::string path = TwoHalvesSvg();
    const auto texture = cache.Get(path, Vector2{20, 20});
    ASSERT_TRUE(texture);
    ASSERT_EQ(texture->Argb().size(), std::size_t{20 * 20});
    // Words lie row by row, so this is row 10, column 2, in the orange half; column 15 below is in
    // the blue half. Alpha is in the top byte, then red, green and blue.
    const std::uint32_t orange = texture->Argb()[10 * 20 + 2];
    EXPECT_NEAR(static_cast<int>(orange >> 24), 128, 1);
    EXPECT_NEAR(static_cast<int>((orange >> 16) & 0xFF), 255, 1) << "straight, not premultiplied";
    EXPECT_NEAR(static_cast<int>((orange >> 8) & 0xFF), 128, 1);
    EXPECT_EQ(texture->Argb()[10 * 20 + 15], 0xFF2040C0u);
    const RgbaImage expected = cache.LoadPixels(path, Vector2{20, 20});
    // The words converted back to RGBA must equal what LoadPixels gives, so both ways of drawing
    // agree on every pixel.
    EXPECT_EQ(texture->Pixels().pixels, expected.pixels);
}

TEST_F(PictureCacheTest, DroppingUnusedKeepsOnlyWhatWasDrawnSinceTheFrame) {
    const std::string path = TwoHalvesSvg();
    cache.BeginFrame();
    const auto kept = cache.Get(path, Vector2{40, 40});
    const auto gone = cache.Get(path, Vector2{30, 30});
    cache.BeginFrame();
    // Taken after BeginFrame, so it names the new frame. The request that follows marks the 40
    // pixel size as used in it, while the 30 pixel size keeps its older mark.
    const std::uint64_t newScreen = cache.Frame();
    EXPECT_EQ(cache.Get(path, Vector2{40, 40}), kept);
    // The return value is the number of pixels let go, not the number of textures.
    EXPECT_EQ(cache.DropUnusedSince(newScreen), std::size_t{30 * 30});
    EXPECT_EQ(cache.Count(), 1u);
    EXPECT_EQ(cache.Pixels(), std::size_t{40 * 40});
    EXPECT_EQ(cache.Get(path, Vector2{40, 40}), kept);
    EXPECT_NE(cache.Get(path, Vector2{30, 30}), gone) << "made again when drawn again";
}

// A new screen's background is made only after the screen before's has gone, so two
// screens' backgrounds are never held together; what the new screen draws again, and the
// small pictures, stay until the frame has been drawn.
TEST_F(PictureCacheTest, ANewScreensLargePictureFirstLetsGoOfTheLargeOnesOfTheScreenBefore) {
    const std::string path = TwoHalvesSvg();
    const Vector2 oldBackground{600, 600}, shared{520, 520}, newBackground{610, 600}, later{620, 600};
    cache.BeginFrame();
    std::weak_ptr<Texture> old = cache.Get(path, oldBackground);
    const auto small = cache.Get(path, Vector2{10, 10});
    const auto kept = cache.Get(path, shared);
    ASSERT_FALSE(old.expired());

    cache.BeginFrame(true);
    EXPECT_EQ(cache.Get(path, shared), kept) << "drawn again by the new screen";
    EXPECT_FALSE(old.expired()) << "nothing goes before the new screen needs a large picture";
    const auto made = cache.Get(path, newBackground);
    ASSERT_TRUE(made);
    EXPECT_TRUE(old.expired()) << "the old background is let go before the new one is made";
    EXPECT_EQ(cache.Get(path, Vector2{10, 10}), small) << "small pictures wait for the end of the frame";
    EXPECT_EQ(cache.Pixels(), std::size_t{10 * 10 + 520 * 520 + 610 * 600});

    cache.BeginFrame();
    (void)cache.Get(path, later);
    EXPECT_EQ(cache.Get(path, newBackground), made) << "only a new screen's first frame makes room";
}

// A renderer whose frames someone watches (as a window's), drawing into a headless surface.
class WatchedRenderer final : public IRenderer {
public:
    void BeginFrame() override { inner_.BeginFrame(); }
    void Clear(Color color) override { inner_.Clear(color); }
    void DrawTexture(const Texture& texture, const TextureDraw& draw) override { inner_.DrawTexture(texture, draw); }
    void FillRect(const Rect& rect, Color color) override { inner_.FillRect(rect, color); }
    void DrawGeometry(const Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices) override {
        inner_.DrawGeometry(texture, vertices, indices);
    }
    void PushClipRect(const Rect& rect) override { inner_.PushClipRect(rect); }
    void PopClipRect() override { inner_.PopClipRect(); }
    void EndFrame() override { inner_.EndFrame(); }
    [[nodiscard]] std::uint64_t PresentCount() const override { return inner_.PresentCount(); }
    [[nodiscard]] Size OutputSize() const override { return inner_.OutputSize(); }
    [[nodiscard]] RgbaImage ReadPixels() const override { return inner_.ReadPixels(); }
    [[nodiscard]] std::shared_ptr<Texture> CreateTexture(const RgbaImage& image, TextureOptions options) override {
        return inner_.CreateTexture(image, options);
    }
    [[nodiscard]] std::shared_ptr<Texture> CreateTextureFromArgb(std::vector<std::uint32_t> argb, int width, int height,
                                                                 TextureOptions options) override {
        return inner_.CreateTextureFromArgb(std::move(argb), width, height, options);
    }

private:
    HeadlessRenderer inner_{HeadlessOptions{64, 64, true}};
};

// A picture of content no run has drawn before, so that it is not in the disk cache.
std::string FreshSvg(const std::string& name) {
    return WriteFile(name + '-' + std::to_string(getpid()) + ".svg",
                     R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"><rect width="10" height="10" fill="#2040c0"/>)"
                     "<!-- " + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()) + " --></svg>");
}

// The shared rasterizer as the test leaves it: closed, forgiven, asked at its usual pace.
class RasterizerReset {
public:
    explicit RasterizerReset(std::chrono::milliseconds timeout) {
        RasterizerProcess::Shared().Close();
        RasterizerProcess::Shared().SetAnswerTimeout(timeout);
    }
    ~RasterizerReset() {
        RasterizerProcess::Shared().Close();
        RasterizerProcess::Shared().Forgive();
        RasterizerProcess::Shared().SetAnswerTimeout(RasterizerProcess::DefaultAnswerTimeout);
    }
};

using Seconds = std::chrono::duration<double>;

// Frames of a watched screen that draws one picture, until it or its checkerboard comes
// (or ten seconds pass); the longest a frame took.
struct Framing {
    int frames = 0;
    Seconds longest{0};
    std::shared_ptr<Texture> last;
};
Framing FrameUntilItComes(PictureCache& cache, const std::string& path, Vector2 size) {
    Framing framing;
    const auto start = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() - start < std::chrono::seconds(10)) {
        const auto before = std::chrono::steady_clock::now();
        (void)cache.TakeArrivals();
        cache.BeginFrame();
        framing.last = cache.Get(path, size);
        framing.longest = std::max<Seconds>(framing.longest, std::chrono::steady_clock::now() - before);
        ++framing.frames;
        // Anything but the empty stand-in: the picture, or the checkerboard.
        if (framing.last && framing.last->Width() != 1) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return framing;
}

TEST(PictureCacheWatched, AHungRasterizerNeverHoldsAFrameAndIsAskedOnce) {
    const Testing::ProgramChoice hanging(Testing::HangingProgram());
    const RasterizerReset reset(std::chrono::milliseconds(1500));
    Testing::LogRecorder log;
    WatchedRenderer renderer;
    PictureCache cache(renderer);
    const std::string path = FreshSvg("hung");

    const Framing framing = FrameUntilItComes(cache, path, Vector2{48, 48});
    EXPECT_LT(framing.longest, Seconds(0.5)) << "a frame waited on the program";
    EXPECT_GT(framing.frames, 10) << "frames went on while the program said nothing";
    ASSERT_TRUE(framing.last);
    EXPECT_EQ(framing.last->Width(), 48) << "once given up, the checkerboard";
    EXPECT_EQ(framing.last->Pixels().At(0, 0), (Rgba8{255, 0, 255, 255}));
    EXPECT_TRUE(RasterizerProcess::Shared().GaveUp());

    // The rest of the run draws the checkerboard without asking.
    const int starts = RasterizerProcess::Shared().Starts();
    cache.BeginFrame();
    const auto other = cache.Get(FreshSvg("hung-other"), Vector2{20, 30});
    ASSERT_TRUE(other);
    EXPECT_EQ(other->Height(), 30);
    EXPECT_FALSE(cache.NaturalSize(FreshSvg("hung-size")));
    EXPECT_EQ(RasterizerProcess::Shared().Starts(), starts);
    EXPECT_EQ(cache.Waiting(), 0u);
    EXPECT_EQ(log.WarningsContaining("stopped answering"), 1) << "one warning for the run, not one per picture";
    EXPECT_EQ(log.WarningsContaining("cannot load picture"), 0);
}

TEST(PictureCacheWatched, APictureThatComesLateIsDrawnWhenItComes) {
    const auto real = RasterizerProcess::ProgramPath();
    ASSERT_TRUE(real);
    // The real program, slow to start.
    const Testing::ProgramChoice slow(Testing::WriteProgram("slow-rasterizer", "sleep 0.4; exec '" + real->string() + "'"));
    const RasterizerReset reset(RasterizerProcess::DefaultAnswerTimeout);
    WatchedRenderer renderer;
    PictureCache cache(renderer);
    const std::string path = FreshSvg("late");

    cache.BeginFrame();
    const auto first = cache.Get(path, Vector2{40, 40});
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Width(), 1) << "nothing in its place while it is on its way";
    EXPECT_FALSE(cache.IsAtHand(path, Vector2{40, 40}));
    const Framing framing = FrameUntilItComes(cache, path, Vector2{40, 40});
    ASSERT_TRUE(framing.last);
    EXPECT_EQ(framing.last->Width(), 40);
    EXPECT_EQ(framing.last->Pixels().At(20, 20), (Rgba8{32, 64, 192, 255}));
    EXPECT_TRUE(cache.IsAtHand(path, Vector2{40, 40}));
    EXPECT_TRUE(SvgRasterizer::IsCached(path, 40, 40)) << "kept on disk for the next run";
    EXPECT_FALSE(RasterizerProcess::Shared().GaveUp());
}

// Headless frames (screenshots) show the picture itself, however slow the program.
TEST(PictureCacheHeadless, WaitsForThePictureItDraws) {
    const auto real = RasterizerProcess::ProgramPath();
    ASSERT_TRUE(real);
    const Testing::ProgramChoice slow(Testing::WriteProgram("slow-rasterizer", "sleep 0.4; exec '" + real->string() + "'"));
    const RasterizerReset reset(RasterizerProcess::DefaultAnswerTimeout);
    HeadlessRenderer renderer{HeadlessOptions{64, 64, true}};
    PictureCache cache(renderer);
    const std::string path = FreshSvg("headless");
    cache.BeginFrame();
    const auto texture = cache.Get(path, Vector2{40, 40});
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->Width(), 40);
    EXPECT_EQ(texture->Pixels().At(20, 20), (Rgba8{32, 64, 192, 255}));
    const auto size = cache.NaturalSize(FreshSvg("headless-size"));
    ASSERT_TRUE(size);
    EXPECT_EQ(size->x, 10.0f);
}

TEST(RendererArgbTextures, RefuseWordsThatDoNotMatchTheSize) {
    HeadlessRenderer renderer{HeadlessOptions{8, 8, true}};
    // A size of 2 by 3 needs six words, and five are given. The next call has matching counts,
    // zero words for zero pixels, but an empty texture is refused as well.
    EXPECT_FALSE(renderer.CreateTextureFromArgb(std::vector<std::uint32_t>(5), 2, 3));
    EXPECT_FALSE(renderer.CreateTextureFromArgb({}, 0, 0));
    // Alpha 0x80 is 128 and red 0xFF is 255, which checks the byte order as well as the size.
    const auto texture = renderer.CreateTextureFromArgb(std::vector<std::uint32_t>(6, 0x80FF0000u), 2, 3);
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->Pixels().At(1, 2), (Rgba8{255, 0, 0, 128}));
}

TEST(SvgRasterizer, RefusesAnEmptySize) {
    std::string error;
    // One zero side is enough for a refusal, even though the height is valid and the file can be
    // read.
    EXPECT_FALSE(SvgRasterizer::Rasterize(TwoHalvesSvg(), 0, 10, &error));
    EXPECT_FALSE(error.empty());
}

} // namespace
} // namespace Engine
