/*
 * Checks how the custom mode choice is loaded from and saved to the preference store, under the
 * key "Settings.CustomMode". Each Load() builds a state from what the store holds, with defaults
 * where nothing usable is there; edits reach the store through SaveChanges(). The tests compare a
 * changed state with a freshly loaded one to tell memory and store apart.
 */
#include "Multiplication/App/UI/CustomMode/CustomModeState.h"

#include "Engine/Core/Exceptions.h"
#include "tests/Multiplication/Player/PlayerDataTestStore.h"

#include <gtest/gtest.h>

using Hollowpine::Multiplication::App::UI::CustomMode::CustomModeState;

namespace Hollowpine::Tests {
namespace {

class CustomModeStateTest : public PlayerDataTest {};

TEST_F(CustomModeStateTest, FirstStartAllowsOneToTenOnBothSidesAndTurning) {
    const auto state = CustomModeState::Load();
    const std::vector<int> oneToTen{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    EXPECT_EQ(state->Operand1Values(), oneToTen);
    EXPECT_EQ(state->Operand2Values(), oneToTen);
    EXPECT_TRUE(state->SwipeOperands());
}

TEST_F(CustomModeStateTest, SavedChoiceReadsBackInTheSameOrder) {
    auto state = CustomModeState::Load();
    // Deliberately unsorted: a save or load that sorted the numbers would turn this into 3, 7, 12
    // and fail.
    state->Operand1Values() = {12, 3, 7};
    state->Operand2Values() = {0, 11};
    state->SetSwipeOperands(false);
    state->SaveChanges();

    // Compared as parsed values, so spacing in the stored text does not matter.
    const auto json = Engine::Json::Value::parse(store->GetString("Settings.CustomMode"));
    EXPECT_EQ(json, (Engine::Json::Value{
                        {"Operand1Values", {12, 3, 7}}, {"Operand2Values", {0, 11}}, {"SwipeOperands", false}}));

    const auto read = CustomModeState::Load();
    EXPECT_EQ(read->Operand1Values(), (std::vector<int>{12, 3, 7}));
    EXPECT_EQ(read->Operand2Values(), (std::vector<int>{0, 11}));
    EXPECT_FALSE(read->SwipeOperands());
}

TEST_F(CustomModeStateTest, ChangesStayInMemoryUntilSaved) {
    auto state = CustomModeState::Load();
    state->Operand1Values() = {5};
    EXPECT_FALSE(store->HasKey("Settings.CustomMode"));
    // A second Load() still gives the ten defaults, not the single 5, so the two states do not
    // share their numbers.
    EXPECT_EQ(CustomModeState::Load()->Operand1Values().size(), 10u);
}

// A stored side with no number (brought in from elsewhere) would leave the next level
// without a task to ask: it is kept aside and played with the default numbers.
TEST_F(CustomModeStateTest, ASideWithNoNumberIsKeptAsideAndPlaysTheDefaultNumbers) {
    const std::string stored = R"({"Operand1Values":[3,7],"Operand2Values":[],"SwipeOperands":false})";
    store->SetString("Settings.CustomMode", stored);
    const auto state = CustomModeState::Load();
    EXPECT_EQ(state->Operand1Values(), (std::vector<int>{3, 7})) << "the side that can be played stays";
    EXPECT_EQ(state->Operand2Values(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_FALSE(state->SwipeOperands());
    // The copy must equal the original text in full, including the side that was still playable.
    EXPECT_EQ(store->GetString("Settings.CustomMode.broken"), stored);
    EXPECT_EQ(CustomModeState::Load()->Operand2Values().size(), 10u) << "written back";
}

TEST_F(CustomModeStateTest, MissingStateIsRefused) {
    try {
        CustomModeState state(nullptr);
        // Reached only if the constructor accepts null. An exception of another type is not caught
        // here and fails the test as well.
        FAIL() << "accepted a missing state";
    } catch (const Engine::ArgumentNullException& error) {
        EXPECT_EQ(error.ParamName(), "state");
    }
}

} // namespace
} // namespace Hollowpine::Tests
