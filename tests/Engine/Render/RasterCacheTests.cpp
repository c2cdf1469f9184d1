/*
 * Stores pictures and declared sizes in a cache folder and asks for them again, in some tests
 * through a second RasterCache on the same folder, so that the answer must come from disk. The
 * fixture gives each test an empty folder named after the test and the process, and removes it
 * afterwards. Around the plain round trip the tests cover damaged entries, compression, a cache
 * without a folder and the removal of old entries. The last test works through SvgRasterizer
 * instead: it draws first, then puts the rasterizer program out of reach and expects the same
 * result.
 */
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Engine/Render/RasterCache.h"
#include "Engine/Render/RasterizerProcess.h"
#include "Engine/Render/SvgRasterizer.h"
#include "tests/Engine/Render/RenderTestSupport.h"

namespace Engine {
namespace {

const std::string Svg = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 2 1"><rect width="1" height="1" fill="#123456"/></svg>)";

// The multiplier is odd, so after the cut to 32 bits no two words of a picture are equal, and the
// xor with the seed keeps it so. Word 0 is the seed itself. Such data hardly compresses, unlike
// the flat colours in KeepsPicturesCompressed.
std::vector<std::uint32_t> Pattern(int width, int height, std::uint32_t seed) {
    std::vector<std::uint32_t> words(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (std::size_t i = 0; i < words.size(); ++i) words[i] = static_cast<std::uint32_t>(i * 2654435761u) ^ seed;
    return words;
}

// A cache folder of its own per test, emptied first.
class RasterCacheTest : public testing::Test {
protected:
    void SetUp() override {
        folder_ = Testing::TestDataDir() / ("raster-cache-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) +
                                            '-' + std::to_string(getpid()));
        std::filesystem::remove_all(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    // Also checks that nothing else lies in the folder, such as a temporary file left by a store.
    // The check does not stop the test, so an empty folder gives an empty path instead of reading
    // the front of an empty vector.
    [[nodiscard]] std::filesystem::path OnlyEntry() const {
        std::vector<std::filesystem::path> entries;
        for (const auto& entry : std::filesystem::directory_iterator(folder_)) entries.push_back(entry.path());
        EXPECT_EQ(entries.size(), 1u);
        return entries.empty() ? std::filesystem::path() : entries.front();
    }

    std::filesystem::path folder_;
};

TEST_F(RasterCacheTest, GivesBackTheWordsStored) {
    RasterCache cache(folder_);
    const auto words = Pattern(7, 3, 0xA5000000);
    cache.StorePixels(Svg, 7, 3, words);
    const auto loaded = RasterCache(folder_).LoadPixels(Svg, 7, 3);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(*loaded, words);
}

TEST_F(RasterCacheTest, AnEntryBelongsToOneContentAndOneSize) {
    RasterCache cache(folder_);
    cache.StorePixels(Svg, 4, 2, Pattern(4, 2, 1));
    // 2 x 4 has the same eight words as 4 x 2, so the number of words cannot tell them apart;
    // width and height both have to count.
    EXPECT_FALSE(cache.LoadPixels(Svg, 2, 4));
    EXPECT_FALSE(cache.LoadPixels(Svg, 4, 3));
    // One changed character is another picture, wherever the file lies.
    std::string changed = Svg;
    changed[changed.find("123456")] = '9';
    EXPECT_FALSE(cache.LoadPixels(changed, 4, 2));
    EXPECT_TRUE(cache.LoadPixels(Svg, 4, 2));
}

TEST_F(RasterCacheTest, ADamagedEntryIsAMiss) {
    RasterCache cache(folder_);
    cache.StorePixels(Svg, 5, 5, Pattern(5, 5, 2));
    const std::filesystem::path entry = OnlyEntry();
    const auto size = std::filesystem::file_size(entry);

    std::filesystem::resize_file(entry, size - 1);
    EXPECT_FALSE(cache.LoadPixels(Svg, 5, 5)) << "cut short";
    // Growing a file fills it with zero bytes, so it now ends in four of them, the first in place
    // of the byte cut off above.
    std::filesystem::resize_file(entry, size + 3);
    EXPECT_FALSE(cache.LoadPixels(Svg, 5, 5)) << "longer than its pixels";
    std::ofstream(entry, std::ios::binary | std::ios::trunc) << "not a picture at all, just some text";
    EXPECT_FALSE(cache.LoadPixels(Svg, 5, 5)) << "someone else's file";
    // Stored again, it reads again.
    cache.StorePixels(Svg, 5, 5, Pattern(5, 5, 2));
    EXPECT_TRUE(cache.LoadPixels(Svg, 5, 5));
}

TEST_F(RasterCacheTest, KeepsPicturesCompressed) {
    // A landscape is mostly flat colour: sky, then grass.
    const int width = 512;
    const int height = 256;
    std::vector<std::uint32_t> words(static_cast<std::size_t>(width) * height, 0xFF87CEEBu);
    std::fill(words.begin() + words.size() / 2, words.end(), 0xFF3A7D44u);
    RasterCache cache(folder_);
    cache.StorePixels(Svg, width, height, words);
    const auto stored = std::filesystem::file_size(OnlyEntry());
    // The raw words take 512 * 256 * 4 = 524288 bytes, so the entry has to stay below 5242.
    EXPECT_LT(stored, words.size() * 4 / 100) << "stored in " << stored << " bytes";
    const auto loaded = cache.LoadPixels(Svg, width, height);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(*loaded, words);
}

TEST_F(RasterCacheTest, KeepsDeclaredSizesAndTheirAbsence) {
    RasterCache cache(folder_);
    EXPECT_FALSE(cache.LoadSize(Svg));
    cache.StoreSize(Svg, Vector2{120.5f, 1.0f / 3.0f});
    const auto size = cache.LoadSize(Svg);
    ASSERT_TRUE(size);
    EXPECT_EQ(size->x, 120.5f);
    // One third has no exact decimal form, so the stored size must carry enough digits to give
    // back the very same float.
    EXPECT_EQ(size->y, 1.0f / 3.0f) << "a float comes back exactly";

    const std::string other = Svg + ' ';
    cache.StoreSize(other, Vector2{0, 0});
    const auto none = cache.LoadSize(other);
    ASSERT_TRUE(none) << "that a picture declares no size is kept too";
    EXPECT_EQ(none->x, 0.0f);
}

TEST_F(RasterCacheTest, WithoutAFolderKeepsNothing) {
    // The braces are needed: with round brackets this line would declare a function named cache.
    RasterCache cache{std::filesystem::path()};
    cache.StorePixels(Svg, 2, 2, Pattern(2, 2, 3));
    cache.StoreSize(Svg, Vector2{2, 1});
    EXPECT_FALSE(cache.LoadPixels(Svg, 2, 2));
    EXPECT_FALSE(cache.LoadSize(Svg));
}

TEST_F(RasterCacheTest, LetsTheOldestGoPastItsCapacity) {
    // Three entries of 64 x 64 words in a cache of two and a half of them.
    std::uintmax_t entryBytes = 0;
    {
        RasterCache earlierRun(folder_);
        for (int i = 0; i < 3; ++i) {
            // Zero, one or two spaces at the end make three different contents, and so three
            // entries.
            const std::string svg = Svg + std::string(static_cast<std::size_t>(i), ' ');
            earlierRun.StorePixels(svg, 64, 64, Pattern(64, 64, 4));
            // Apart in time, so that their order is known.
            const auto path = folder_ / RasterCache::PixelsEntryName(svg, 64, 64);
            entryBytes = std::max(entryBytes, std::filesystem::file_size(path));
            // Sets the ages to three, two and one hours, so the picture without added spaces is
            // the oldest. Files written this quickly might otherwise share a time.
            std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now() - std::chrono::hours(3 - i));
        }
    }
    // With entries of 1000 bytes the capacity is 2500 and three quarters of it 1875. The three
    // entries take 3000; dropping the oldest leaves 2000, still too much, so the second goes as
    // well and one stays.
    RasterCache nextRun(folder_, entryBytes * 5 / 2);
    nextRun.StoreSize(Svg, Vector2{2, 1});
    EXPECT_FALSE(nextRun.LoadPixels(Svg, 64, 64)) << "the oldest went";
    EXPECT_FALSE(nextRun.LoadPixels(Svg + ' ', 64, 64)) << "down to three quarters of the capacity";
    EXPECT_TRUE(nextRun.LoadPixels(Svg + "  ", 64, 64));
    EXPECT_TRUE(nextRun.LoadSize(Svg));
}

// The rasterizer's pixels, once drawn, come from the cache: a run that cannot start the
// program draws the same picture.
TEST(SvgRasterizerCache, ASecondDrawingNeedsNoProgram) {
    const auto path = Testing::TestDataDir() / ("cached-" + std::to_string(getpid()) + ".svg");
    // Content of this run's own, so that the first drawing is not already cached.
    std::ofstream(path) << Svg << "<!-- " << getpid() << ' ' << std::time(nullptr) << " -->";
    std::string error;
    const auto drawn = SvgRasterizer::RasterizeArgb(path.string(), 30, 15, &error);
    ASSERT_TRUE(drawn) << error;
    // Asked while the program can still run, so that the size is in the cache for the second
    // round.
    const auto declared = SvgRasterizer::NaturalSize(path.string(), &error);
    ASSERT_TRUE(declared) << error;

    setenv("HP_RASTERIZER", "/nonexistent/rasterizer", 1);
    // A program already started would not notice the changed variable, so the shared one is closed
    // first.
    RasterizerProcess::Shared().Close();
    const auto cached = SvgRasterizer::RasterizeArgb(path.string(), 30, 15, &error);
    const auto cachedSize = SvgRasterizer::NaturalSize(path.string(), &error);
    // 31 wide instead of 30 has not been drawn before. Its failure shows that the program really
    // is out of reach, and so that the pictures above came from the cache.
    const bool drawsWithoutCache = SvgRasterizer::RasterizeArgb(path.string(), 31, 15).has_value();
    // Comes before the ASSERT lines, because a failing one leaves the test at once and the
    // variable would stay set for later tests.
    unsetenv("HP_RASTERIZER");
    ASSERT_TRUE(cached) << error;
    EXPECT_EQ(*cached, *drawn);
    ASSERT_TRUE(cachedSize);
    EXPECT_EQ(cachedSize->x, declared->x);
    EXPECT_FALSE(drawsWithoutCache) << "a size not drawn before needs the program";
    std::filesystem::remove(path);
}

} // namespace
} // namespace Engine
