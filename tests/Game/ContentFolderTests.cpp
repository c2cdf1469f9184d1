// Where a run finds its content: beside an installed program, in its build folder, or
// where the environment says; and a broken install named, never half-read.
#include "Engine/Core/ContentFolders.h"
#include "Engine/Core/Exceptions.h"
#include "Engine/Localization/LocalizationSettings.h"
#include "Game/Application/ContentFolder.h"
#include "Infrastructure/Audio/RenderedAudio.h"
#include "Multiplication/App/Problems/Configuration/TextResources.h"
#include "Multiplication/App/TaskPanel/TaskPanelFactory.h"
#include "Multiplication/UI/Pictures.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <random>

namespace Hollowpine::Tests {
namespace {

namespace fs = std::filesystem;
using Game::ContentLocation;
using Game::ContentSearch;

// Lays out an imaginary install and build tree below one temporary root. SetUp only works out the
// paths; each test creates the folders it wants found, and those left out are the missing ones.
class ContentFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device random;
        // Two random numbers in the name keep runs at the same time out of each other's folders.
        root = fs::temp_directory_path() / ("hollowpine-content-" + std::to_string(random()) + std::to_string(random()));
        installed = root / "usr" / "share" / "hollowpine-tables";
        build = root / "build";
        // The program starts out as installed: from usr/bin its content is at
        // usr/share/hollowpine-tables. Tests of the build folder move it by changing this path.
        search.executable = (root / "usr" / "bin" / "hollowpine-tables").string();
        search.buildFolder = build.string();
        // The order matters: the source folder comes first, the generated one second.
        search.buildTree = {(root / "source" / "Content").string(), (build / "Content").string()};
    }
    void TearDown() override {
        // The overload with an error code does not throw, so a folder that cannot be removed does
        // not fail the test.
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }

    static void MakeContent(const fs::path& folder) {
        for (const char* part : {"Configuration", "Strings", "Art"})
            fs::create_directories(folder / part);
    }
    // The generated side gets an Art folder and nothing more; Configuration and Strings are on the
    // source side alone.
    void MakeBuildTree() const {
        MakeContent(search.buildTree.source);
        fs::create_directories(fs::path(search.buildTree.generated) / "Art");
    }

    // The message of the failed search; empty when it found something.
    std::string Failure() const {
        try {
            (void)Game::FindContent(search);
        } catch (const Engine::Exception& error) {
            return error.what();
        }
        return {};
    }

    fs::path root, installed, build;
    ContentSearch search;
};

TEST_F(ContentFolderTest, AnInstalledProgramReadsTheShareFolderBesideItsBinFolder) {
    MakeContent(installed);
    MakeBuildTree(); // an old build elsewhere is not looked at
    const auto found = Game::FindContent(search);
    // An install has a single content folder, so both halves of the location name the same place.
    EXPECT_EQ(found.source, installed.string());
    EXPECT_EQ(found.generated, installed.string());
}

TEST_F(ContentFolderTest, AProgramInItsBuildFolderReadsTheSourceAndTheGeneratedContent) {
    MakeBuildTree();
    // The build tree is chosen by where the program stands, not by the tree being there: the test
    // before this one has the same tree and must not use it.
    search.executable = (build / "hollowpine-tables").string();
    const auto found = Game::FindContent(search);
    EXPECT_EQ(found.source, search.buildTree.source);
    EXPECT_EQ(found.generated, search.buildTree.generated);
}

TEST_F(ContentFolderTest, AnInstalledProgramWithoutItsContentNamesTheFolderAndNotTheBuildTree) {
    // The build tree is complete on purpose. A search that fell back to it would succeed, and the
    // message would be empty.
    MakeBuildTree();
    const auto message = Failure();
    EXPECT_NE(message.find(installed.string() + ": the folder does not exist"), std::string::npos) << message;
    EXPECT_EQ(message.find(search.buildTree.source), std::string::npos) << message;
    EXPECT_NE(message.find(Game::ContentFolderVariable), std::string::npos) << message;
}

TEST_F(ContentFolderTest, APartOfTheContentMissingIsNamed) {
    MakeContent(installed);
    // fs::remove deletes a folder only when it is empty, which holds here because MakeContent puts
    // no files in its parts.
    fs::remove(installed / "Strings");
    const auto message = Failure();
    EXPECT_NE(message.find("no Strings folder"), std::string::npos) << message;
}

TEST_F(ContentFolderTest, ABuildTreeWithoutItsGeneratedPicturesIsNoContent) {
    // Just the source half is made, so the search has to look at both halves before it accepts a
    // build tree.
    MakeContent(search.buildTree.source);
    search.executable = (build / "hollowpine-tables").string();
    const auto message = Failure();
    EXPECT_NE(message.find(search.buildTree.generated + " has no Art folder"), std::string::npos) << message;
}

TEST_F(ContentFolderTest, TheEnvironmentsFolderIsUsedAloneWhetherOrNotItHoldsTheContent) {
    MakeContent(installed);
    const auto chosen = root / "elsewhere";
    // The chosen folder does not exist yet while the installed one is complete, so a failure here
    // shows that the search does not fall back from the environment's choice.
    search.overrideDir = chosen.string();
    EXPECT_EQ(Game::ContentCandidates(search).size(), 1u);
    const auto message = Failure();
    EXPECT_NE(message.find(chosen.string()), std::string::npos) << message;
    EXPECT_EQ(message.find(installed.string()), std::string::npos) << message;

    // With the same search and the folder now filled, the result changes, so the failure came from
    // the content and not from the override itself.
    MakeContent(chosen);
    EXPECT_EQ(Game::FindContent(search).source, chosen.string());
}

TEST_F(ContentFolderTest, ABuildFolderNamedLikeTheInstallPrefixIsNotMistakenForIt) {
    // /tmp/x/build-old is not inside /tmp/x/build.
    MakeBuildTree();
    // As plain text the path of build-old begins with the path of build, so the comparison has to
    // go by whole folder names. The build tree is complete, and a mistaken match would let the
    // search succeed.
    search.executable = (root / "build-old" / "hollowpine-tables").string();
    EXPECT_NE(Failure(), "");
}

// Every reader of content asks the one run-time choice, so that an installed game reads
// nothing from the folders it was built in.
TEST(ContentFolders, EveryReaderFollowsTheRunsFolders) {
    namespace Configuration = Multiplication::App::Problems::Configuration;
    // The two roots differ so that each path below shows which one its reader follows: strings and
    // the Ours pictures come from source, sound and the FromSet pictures from made. Neither folder
    // has to exist, as only paths are compared.
    Engine::ContentFolders::Use("/opt/tables/source", "/opt/tables/made");
    EXPECT_EQ(Configuration::TextResources::ContentFolder(), "/opt/tables/source");
    EXPECT_EQ(Engine::LocalizationSettings::DefaultStringsFolder(), "/opt/tables/source/Strings");
    EXPECT_EQ(Infrastructure::Audio::RenderedAudio::Folder(), "/opt/tables/made");
    EXPECT_EQ(Multiplication::UI::Pictures::FromSet("apple.svg"), "/opt/tables/made/Art/apple.svg");
    EXPECT_EQ(Multiplication::UI::Pictures::Ours("koala/head.svg"), "/opt/tables/source/Art/koala/head.svg");
    EXPECT_EQ(Multiplication::App::TaskPanel::TaskPanelFactoryOptions{}.audioFolder, "/opt/tables/made/Audio");

    // A folder a test sets on one reader still wins over the run's choice.
    Configuration::TextResources::SetContentFolder("/copy");
    EXPECT_EQ(Configuration::TextResources::ContentFolder(), "/copy");
    // The reader's own folder is given up before the reset; otherwise "/copy" would still win and
    // the check against BuildTreeSource() would fail.
    Configuration::TextResources::SetContentFolder("");

    // The folders are shared by the whole process, so they are put back for the tests that run
    // after this one.
    Engine::ContentFolders::Reset();
    EXPECT_EQ(Configuration::TextResources::ContentFolder(), Engine::ContentFolders::BuildTreeSource());
    EXPECT_EQ(Infrastructure::Audio::RenderedAudio::Folder(), Engine::ContentFolders::BuildTreeGenerated());
}

} // namespace
} // namespace Hollowpine::Tests
