// SDL2_image is opened on first use: where it cannot be, the pictures read from files and
// the screenshots say why, and the game draws on without them.
#include "Engine/Render/Image.h"
#include "Engine/Render/ImageLibrary.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace Engine;

namespace {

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
    const std::string path = (std::filesystem::path(::testing::TempDir()) / "image-library-check.png").string();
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
    const std::string path = (std::filesystem::path(::testing::TempDir()) / "image-library-not-a-picture.png").string();
    { std::ofstream(path) << "not a picture"; }
    std::string error;
    EXPECT_FALSE(LoadImageFile(path, &error));
    EXPECT_FALSE(error.empty());
    std::filesystem::remove(path);
}

} // namespace
