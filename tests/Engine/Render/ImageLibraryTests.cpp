// SDL2_image is opened on first use: where it cannot be, the pictures read from files and
// the screenshots say why, and the game draws on without them.
#include "Engine/Render/HeadlessRenderer.h"
#include "Engine/Render/Image.h"
#include "Engine/Render/ImageLibrary.h"
#include "Engine/Render/PictureCache.h"
#include "RenderTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace Engine;

namespace {

// A file of this test's own in the temporary folder: ctest runs the tests in parallel
// processes.
std::string TestFile(const std::string& what) {
    const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    return (std::filesystem::path(::testing::TempDir()) / (test + "-" + what)).string();
}

TEST(ImageLibraryTest, AMissingLibraryIsNamedWithWhatCannotBeDone) {
    ImageLibrary library;
    std::string error;
    EXPECT_FALSE(ImageLibrary::Open("libhp-no-such-image-library.so.0", library, &error));
    EXPECT_NE(error.find("libhp-no-such-image-library.so.0"), std::string::npos) << error;
    EXPECT_NE(error.find("pictures cannot be read or written"), std::string::npos) << error;
    EXPECT_EQ(library.load, nullptr);
    EXPECT_EQ(library.savePng, nullptr);
}

TEST(ImageLibraryTest, ALibraryWithoutTheFunctionsIsRefused) {
    ImageLibrary library;
    std::string error;
    EXPECT_FALSE(ImageLibrary::Open("libc.so.6", library, &error));
    EXPECT_NE(error.find("lacks a function"), std::string::npos) << error;
    EXPECT_EQ(library.load, nullptr) << "nothing half-opened is handed out";
}

TEST(ImageLibraryTest, TheInstalledLibraryWritesAndReadsBackAPicture) {
    std::string error;
    ASSERT_NE(ImageLibrary::Get(&error), nullptr) << error;
    const std::string path = TestFile("check.png");
    RgbaImage picture(4, 3, Rgba8{10, 200, 30, 255});
    picture.Set(1, 2, Rgba8{250, 0, 0, 255});
    ASSERT_TRUE(SavePng(picture, path));
    const auto read = LoadImageFile(path, &error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->width, 4);
    EXPECT_EQ(read->height, 3);
    EXPECT_EQ(read->At(1, 2).r, 250);
    EXPECT_EQ(read->At(0, 0).g, 200);
    std::filesystem::remove(path);
}

TEST(ImageLibraryTest, AFileThatIsNoPictureGivesTheLibrarysReason) {
    const std::string path = TestFile("not-a-picture.png");
    { std::ofstream(path) << "not a picture"; }
    std::string error;
    EXPECT_FALSE(LoadImageFile(path, &error));
    EXPECT_FALSE(error.empty());
    std::filesystem::remove(path);
}

// A run where the library is not installed: the pictures read from files are drawn as
// the placeholder and the screenshots are refused, each saying why, and drawing goes on.
class MissingImageLibraryTest : public ::testing::Test {
protected:
    MissingImageLibraryTest() {
        // Written while the library is there, so that only its absence can fail the read.
        EXPECT_TRUE(SavePng(RgbaImage(4, 2, Rgba8{10, 200, 30, 255}), png));
        ImageLibrary::OpenNextAs(Missing);
    }
    ~MissingImageLibraryTest() override {
        ImageLibrary::OpenNextAs(ImageLibrary::FileName);
        std::filesystem::remove(png);
    }
    static constexpr const char* Missing = "libhp-uninstalled-image-library.so.0";
    const std::string png = TestFile("picture.png");
    Testing::LogRecorder log;
};

TEST_F(MissingImageLibraryTest, APictureFileIsDrawnAsThePlaceholderWithTheReason) {
    std::string error;
    EXPECT_FALSE(LoadImageFile(png, &error));
    EXPECT_NE(error.find(Missing), std::string::npos) << error;

    HeadlessRenderer renderer{HeadlessOptions{64, 64, true}};
    PictureCache cache{renderer};
    const auto texture = cache.Get(png, Vector2{16, 16});
    ASSERT_TRUE(texture) << "something is drawn in its place";
    EXPECT_EQ(cache.LoadPixels(png, Vector2{16, 16}).At(0, 0), (Rgba8{255, 0, 255, 255}));
    EXPECT_EQ(log.WarningsContaining(Missing), 1);
}

TEST_F(MissingImageLibraryTest, AScreenshotIsRefusedNamingTheLibraryAndLaterOnesWorkOnceItIsBack) {
    const std::string shot = TestFile("shot.png");
    std::filesystem::remove(shot);
    EXPECT_FALSE(SavePng(RgbaImage(2, 2, Rgba8{1, 2, 3, 255}), shot));
    EXPECT_FALSE(std::filesystem::exists(shot));
    EXPECT_EQ(log.WarningsContaining(Missing), 1);

    ImageLibrary::OpenNextAs(ImageLibrary::FileName);
    EXPECT_TRUE(SavePng(RgbaImage(2, 2, Rgba8{1, 2, 3, 255}), shot));
    std::filesystem::remove(shot);
}

} // namespace
