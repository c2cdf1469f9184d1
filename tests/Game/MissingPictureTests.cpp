// A picture the content folder lacks does not stop a screen: the placeholder shows in
// its place and one warning names the file, however many frames draw it.
#include "Multiplication/App/Problems/Configuration/TextResources.h"
#include "ScreenTour.h"

#include <filesystem>

namespace {

using namespace Hollowpine;
using Game::Testing::ScreenTour;
using Multiplication::App::Problems::Configuration::TextResources;

TEST(MissingPicture, TheLevelShowsThePlaceholderAndNamesTheFileOnce) {
    const auto folder = std::filesystem::path(HP_TEST_DATA_DIR) / "content-without-forest";
    std::filesystem::remove_all(folder);
    std::filesystem::copy(HP_CONTENT_DIR, folder, std::filesystem::copy_options::recursive);
    const auto missing = folder / "Art" / "landscapes" / "eucalyptus_forest.svg";
    std::filesystem::remove(missing);
    TextResources::SetContentFolder(folder.string());

    std::vector<std::string> warnings;
    const auto id = Engine::Log::AddListener([&](const Engine::LogLine& line) {
        if (line.level != Engine::LogLevel::Information) warnings.push_back(line.message);
    });
    {
        ScreenTour tour;
        tour.Load("Level1.2");
        for (int frame = 0; frame < 5; ++frame) {
            tour.scene.RenderFrame();
            tour.app.RunFrame();
        }
        // The sky's corner is the placeholder's checkerboard: magenta and white.
        const auto pixels = tour.renderer.ReadPixels();
        bool magenta = false;
        for (int x = 0; x < 64 && !magenta; ++x) {
            const auto p = pixels.At(x, 4);
            magenta = p.r > 200 && p.g < 80 && p.b > 200;
        }
        EXPECT_TRUE(magenta);
        EXPECT_NE(tour.Find("LevelCanvas/Stages/Intro/ContinueButton"), nullptr) << "the level goes on";
    }
    Engine::Log::RemoveListener(id);
    TextResources::SetContentFolder(HP_CONTENT_DIR);
    int naming = 0;
    for (const auto& warning : warnings)
        if (warning.find(missing.string()) != std::string::npos) ++naming;
    EXPECT_EQ(naming, 1);
}

} // namespace
