// No sentence a child reads is written into a scene builder: the texts come from the
// string tables, so that every language shows them. The gallery, a development scene of
// the engine's widgets, keeps its English captions.
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Literals that are keys, not texts: table entries, type sizes, palette colours, pictures.
std::string WithoutKeys(std::string source) {
    static const std::regex keys(
        R"re(\b(Entry|Sentence|TypeSize|FromSet|Ours|Sound)\s*\(([^()]|\([^()]*\))*\)|\[\s*"[^"]*"\s*\])re");
    return std::regex_replace(source, keys, "KEY");
}

// The calls that put a text on the screen, each with a string literal among its
// arguments that holds a word (two letters or more); a builder's first literal, right
// after the parent, is the object's name.
std::vector<std::string> VisibleLiterals(const std::string& code) {
    static const std::regex call(R"((CreateLabel|CreateKitButton|CreateButton|CreateText|Line|SetText)\s*\(([^;{]*))");
    static const std::regex literal(R"re("((?:[^"\\]|\\.)*)")re");
    static const std::regex word(R"([A-Za-z]{2,})");
    static const std::regex named(R"re(^[^,"]*,\s*")re");
    const std::string source = WithoutKeys(code);
    std::vector<std::string> found;
    for (std::sregex_iterator at(source.begin(), source.end(), call), end; at != end; ++at) {
        const std::string name = (*at)[1].str();
        const std::string arguments = (*at)[2].str();
        bool skipName = name != "SetText" && std::regex_search(arguments, named);
        for (std::sregex_iterator item(arguments.begin(), arguments.end(), literal); item != end; ++item) {
            if (skipName) {
                skipName = false;
                continue;
            }
            const std::string text = (*item)[1].str();
            if (std::regex_search(text, word)) found.push_back(name + ": \"" + text + "\"");
        }
    }
    return found;
}

std::string ReadAll(const fs::path& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

TEST(SceneLiterals, AScanFindsAPlantedSentenceAndLetsNamesAndKeysPass) {
    EXPECT_EQ(VisibleLiterals(R"(UI::CreateLabel(banner, "Title", "Choose a level", {0, 2}, {820, 110});)"),
              std::vector<std::string>{"CreateLabel: \"Choose a level\""});
    EXPECT_EQ(VisibleLiterals(R"(auto& b = UI::CreateKitButton(canvas, "Go", "Weiter", {0, 0}, {1, 1}, K, 4);)"),
              std::vector<std::string>{"CreateKitButton: \"Weiter\""});
    EXPECT_EQ(VisibleLiterals(R"(label.SetText("Well done!");)"), std::vector<std::string>{"SetText: \"Well done!\""});
    // An object's name, an empty or blank label and a digit stay allowed.
    EXPECT_TRUE(VisibleLiterals(R"(UI::CreateLabel(pill, "Coins", "0", {50, 0}, {150, 110}, 40, ink);)").empty());
    EXPECT_TRUE(VisibleLiterals(R"(UI::CreateKitButton(canvas, "CreditsButton", " ", {-770, 462}, {1, 1});)").empty());
    EXPECT_TRUE(VisibleLiterals(R"(Line(cell, "Heading", "", {0, 1}, {2, 3}, 56, ink);)").empty());
    EXPECT_TRUE(VisibleLiterals(R"(Engine::Log::Warning("[LevelList]: the tiles are small");)").empty());
}

TEST(SceneLiterals, NoSceneBuilderWritesASentenceOfItsOwn) {
    const fs::path root = fs::path(HP_CONTENT_DIR).parent_path();
    std::vector<fs::path> builders;
    for (const auto* folder : {"Game/Scenes", "Multiplication/App/TaskPanel", "Multiplication/App/UI/Dialogs",
                               "Multiplication/App/UI/GameMode", "Multiplication/App/UI/CustomMode",
                               "Multiplication/App/UI/Parents", "Multiplication/App/UI/NumbersFormat"})
        for (const auto& entry : fs::directory_iterator(root / folder))
            if (entry.path().extension() == ".cpp" && entry.path().filename() != "GalleryScene.cpp")
                builders.push_back(entry.path());
    ASSERT_GE(builders.size(), 8u) << "the scene builders are where they were";
    for (const auto& path : builders) {
        SCOPED_TRACE(path.filename().string());
        for (const auto& literal : VisibleLiterals(ReadAll(path)))
            ADD_FAILURE() << "a visible text written into the code, not taken from the string tables: " << literal;
    }
}

} // namespace
