/*
 * Checks the koala at two levels: first the computed layout of its parts, without building any
 * objects, then the built figure in a running application. The figure groups interchangeable parts
 * into slots such as eyes and mouth, where showing one hides the one shown before. Blinking swaps
 * the eyes slot by time. The last test points the shared content folder elsewhere and has to put
 * it back for the tests that follow.
 */
#include "Engine/Core/Application.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/UiFactory.h"
#include "Multiplication/App/Problems/Configuration/TextResources.h"
#include "Multiplication/UI/KoalaFigure.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

using namespace Hollowpine::Multiplication::UI;
using Hollowpine::Multiplication::App::Problems::Configuration::TextResources;

// Searches the list in order and throws when the name is absent. The reference points into the
// given vector and is valid only as long as that is.
const KoalaPart& PartNamed(const std::vector<KoalaPart>& parts, const std::string& name) {
    for (const auto& part : parts)
        if (part.name == name) return part;
    throw std::logic_error("no part " + name);
}

TEST(KoalaFigureLayout, EveryPartLiesInsideTheFigureWithTheHeadOnTheBodyAndTheFaceOnTheHead) {
    const auto& parts = KoalaFigure::Parts();
    // 1 body, 1 head, 4 limbs, 2 ears, 2 pairs of eyes and 9 mouths make 19.
    ASSERT_EQ(parts.size(), 19u) << "body, head, limbs, ears, two eyes and nine mouths";
    const auto layout = KoalaFigure::LayOut(parts);
    for (const auto& part : parts) {
        // Using at() also proves that every part was laid out, since a missing name throws.
        const auto corner = layout.topLeft.at(part.name);
        EXPECT_GE(corner.x, 0.0f) << part.name;
        EXPECT_GE(corner.y, 0.0f) << part.name;
        // The small allowance is for rounding in the float sums.
        EXPECT_LE(corner.x + part.size.x, layout.size.x + 0.01f) << part.name;
        EXPECT_LE(corner.y + part.size.y, layout.size.y + 0.01f) << part.name;
    }
    const auto at = [&](const char* name) { return layout.topLeft.at(name); };
    // Corners are measured from the top left with y growing downwards, so a smaller y is higher
    // up.
    EXPECT_LT(at("head").y, at("body").y) << "the head sits above the body's top";
    EXPECT_GT(at("leg_left").y, at("body").y);
    const auto& head = PartNamed(parts, "head");
    for (const char* face : {"eyes_open", "mouth_X"}) {
        EXPECT_GT(at(face).x, at("head").x);
        EXPECT_LT(at(face).x + PartNamed(parts, face).size.x, at("head").x + head.size.x);
        EXPECT_GT(at(face).y, at("head").y) << face;
    }
    // Parts of one slot swap in place.
    EXPECT_EQ(at("eyes_open").x, at("eyes_closed").x);
    EXPECT_EQ(at("mouth_A").y, at("mouth_X").y);
}

class KoalaFigureTest : public ::testing::Test {
  protected:
    Engine::Application app;
    Engine::SceneObject& canvas = Engine::Ui::CreateCanvas("Canvas");
};

TEST_F(KoalaFigureTest, ShowsTheOpenEyesAndTheRestingMouthAndSwapsAShapeOfASlot) {
    auto& figure = KoalaFigure::Build(canvas, "Koala", {-700, -250}, 440);
    figure.blinks = false;
    EXPECT_NEAR(figure.GetSceneObject().GetComponent<Engine::RectTransform>()->Size().y, 440.0f, 0.01f);
    EXPECT_EQ(figure.Shown("eyes"), "eyes_open");
    EXPECT_EQ(figure.Shown("mouth"), "mouth_X");
    // Show takes the name of a part and Shown the name of a slot: mouth_D takes the place of
    // mouth_X in the slot "mouth".
    ASSERT_TRUE(figure.Show("mouth_D"));
    EXPECT_EQ(figure.Shown("mouth"), "mouth_D");
    EXPECT_FALSE(figure.Part("mouth_X")->ActiveSelf());
    EXPECT_TRUE(figure.Part("head")->ActiveSelf()) << "other slots are left alone";
    EXPECT_FALSE(figure.Show("mouth_Q"));
    // The argument true includes inactive objects, so the hidden mouths and the closed eyes are
    // checked too.
    for (auto* image : figure.GetSceneObject().GetComponentsInChildren<Engine::Image>(true))
        EXPECT_FALSE(image->raycastTarget) << "the koala never takes a tap meant for a button";
}

TEST_F(KoalaFigureTest, BlinksForAMomentAndOpensItsEyesAgain) {
    auto& figure = KoalaFigure::Build(canvas, "Koala", {0, 0}, 300);
    // The three checks fall 0.1 seconds before the blink is due, 0.05 after it has begun and 0.1
    // after it should have ended. The middle one needs blinkSeconds to be longer than 0.05.
    app.RunFor(figure.blinkEverySeconds - 0.1);
    EXPECT_EQ(figure.Shown("eyes"), "eyes_open");
    app.RunFor(0.15);
    EXPECT_EQ(figure.Shown("eyes"), "eyes_closed");
    app.RunFor(figure.blinkSeconds + 0.05);
    EXPECT_EQ(figure.Shown("eyes"), "eyes_open");
}

TEST_F(KoalaFigureTest, WithoutItsPartsFileTheFigureIsEmptyAndTheFileIsNamed) {
    const auto folder = std::filesystem::path(HP_TEST_DATA_DIR) / "koala-missing";
    // The folder itself exists, so the parts file is the only thing that is absent. The call does
    // nothing if an earlier run has made the folder.
    std::filesystem::create_directories(folder);
    TextResources::SetContentFolder(folder.string());
    std::vector<std::string> errors;
    // The listener writes to a local vector by reference and so has to be removed before the test
    // returns.
    const auto id = Engine::Log::AddListener([&](const Engine::LogLine& line) {
        if (line.level == Engine::LogLevel::Error) errors.push_back(line.message);
    });
    auto& figure = KoalaFigure::Build(canvas, "Koala", {0, 0}, 300);
    KoalaFigure::Build(canvas, "Again", {0, 0}, 300);
    Engine::Log::RemoveListener(id);
    // Put back before the first check, because a failed ASSERT leaves the test at once and later
    // tests would then read from the wrong folder.
    TextResources::SetContentFolder(HP_CONTENT_DIR);
    EXPECT_EQ(figure.GetSceneObject().ChildCount(), 0);
    ASSERT_EQ(errors.size(), 1u) << "once, not once per figure";
    EXPECT_NE(errors[0].find((folder / "Art/koala/parts.json").string()), std::string::npos) << errors[0];
}

} // namespace
