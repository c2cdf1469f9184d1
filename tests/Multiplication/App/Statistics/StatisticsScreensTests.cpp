/*
 * Builds the statistics screens in code, feeds them a history and reads back what their cells,
 * tabs, markers and titles show. The history comes from answers given through GameState or from
 * hand-written JSON put into the preference store, which also allows records the game itself would
 * not produce. Views are opened through their own variable and given frames to fill; after a tab
 * is switched on, one frame must be enough. The later tests cover the tab texts, the state machine
 * that follows the game mode, and the layouts that present newly learned facts.
 */
#include "Engine/Core/Application.h"
#include "Engine/Core/Exceptions.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Localization/Locale.h"
#include "Engine/Localization/LocalizationSettings.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/RightToLeftText.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/Toggle.h"
#include "Engine/UI/UiFactory.h"
#include "Infrastructure/State.h"
#include "Infrastructure/StateMachine.h"
#include "Infrastructure/Variables/LocalBoolVariable.h"
#include "Multiplication/App/Player/GameState.h"
#include "Multiplication/App/Statistics/GameModeStateMachine.h"
#include "Multiplication/App/Statistics/HeatMap.h"
#include "Multiplication/App/Statistics/NewProblemMarkers.h"
#include "Multiplication/App/Statistics/NewProblems.h"
#include "Multiplication/App/Statistics/ProgressGrid.h"
#include "Multiplication/App/Statistics/StatisticsGridComponent.h"
#include "Multiplication/App/Statistics/StatisticsScreens.h"
#include "Multiplication/App/Statistics/StatisticsTab.h"
#include "Multiplication/Player/StatisticsData.h"
#include "tests/Multiplication/Player/PlayerDataTestStore.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

using namespace Engine;
using Hollowpine::Multiplication::GameMode;
using Hollowpine::Multiplication::App::Player::GameNumbersFormat;
using Hollowpine::Multiplication::App::Player::GameState;
using Hollowpine::Multiplication::Player::StatisticsData;
namespace Statistics = Hollowpine::Multiplication::App::Statistics;

namespace {

// One stored item of the history, written as the game writes it.
std::string Item(int correct, int marked, int errors, bool lastCorrect, int run,
                 const std::string& date = "03/15/2024 16:05:09") {
    // The counts come in the order right, marked, wrong. Item(2, 0, 1, false, 0) is a fact
    // answered right twice and wrong once, the wrong answer last, so its run of right answers is
    // 0. The date is inserted as it stands and must not contain quotes.
    return "{\"numberOfCorrectAnswers\":" + std::to_string(correct) + ",\"numberOfMarkedAnswers\":" +
           std::to_string(marked) + ",\"numberOfErrors\":" + std::to_string(errors) +
           ",\"lastAnswerWasCorrect\":" + (lastCorrect ? "true" : "false") +
           ",\"numberOfCorrectAnswersInRow\":" + std::to_string(run) + ",\"lastAnswerDate\":{\"_dateTime\":\"" + date +
           "\"}}";
}

// A stored history: the given items at their indices, new items elsewhere, `count` in all.
std::string History(const std::vector<std::pair<int, std::string>>& items, int count = StatisticsData::Size) {
    // A slot left as null is read as a new item.
    std::vector<std::string> slots(static_cast<std::size_t>(count), "null");
    // An item whose index lies beyond a shortened history is dropped instead of written outside
    // the slots.
    for (const auto& [index, item] : items)
        if (index < count) slots[static_cast<std::size_t>(index)] = item;
    std::string text = "{\"answersHistory\":[";
    for (std::size_t i = 0; i < slots.size(); ++i) text += (i ? "," : "") + slots[i];
    return text + "]}";
}

class StatisticsScreensTest : public Hollowpine::Tests::PlayerDataTest {
  protected:
    // The text replaces the stored statistics, and the game state is forgotten so that the next
    // access reads the store and not an object it already holds. Call this before a view or a tab
    // is made.
    void Store(const std::string& history) {
        store->SetString("Statistics", history);
        GameState::ForgetAll();
    }

    // The text of every grid cell, in history order.
    static std::vector<std::string> CellTexts(const Statistics::StatisticsGridComponent& grid) {
        // A missing cell gets a text of its own, so it fails a comparison with an empty or a
        // filled cell instead of being taken for one.
        std::vector<std::string> texts;
        for (const auto& cell : grid.cells) texts.push_back(cell ? cell->GetText() : "(no cell)");
        return texts;
    }

    // Opened as its button opens it: through the view's own variable.
    static void Open(SceneObject& view) {
        view.GetComponent<Hollowpine::Infrastructure::Variables::LocalBoolVariable>()->SetValue(true);
    }

    // Answers and stored histories have to be in place before this call, because the view is
    // opened and filled here. It comes back with its first tab, the error percentage, showing.
    SceneObject& StatisticsView() {
        auto& canvas = Ui::CreateCanvas("Canvas");
        auto& view = Statistics::BuildStatisticsView(canvas);
        Open(view);
        app.RunFrames(2);
        return view;
    }

    static Statistics::StatisticsGridComponent& GridOf(SceneObject& view) {
        return *view.Find("Grid/Rows")->GetComponent<Statistics::StatisticsGridComponent>();
    }

    Application app;
};

TEST_F(StatisticsScreensTest, ProgressGridLightsExactlyTheFactsAnsweredRight) {
    GameState::Statistics()->OnAnsweredCorrectly(3, 4);
    GameState::Statistics()->OnAnsweredIncorrectly(5, 6);
    auto& canvas = Ui::CreateCanvas("Canvas");
    auto& view = Statistics::BuildProgressView(canvas);
    Open(view);
    app.RunFrames(2);
    auto* known = view.Find("Grid/KnownFacts");
    ASSERT_NE(known, nullptr);
    // The table runs from 1 × 1 to 12 × 12, so it has no cells for the zero facts.
    ASSERT_EQ(known->ChildCount(), 144);
    std::vector<int> lit;
    for (int i = 0; i < 144; ++i)
        if (known->GetChild(i)->ActiveSelf()) lit.push_back(i);
    // 3 × 4 is row 3, column 4; its mirror 4 × 3 and the wrong 5 × 6 stay dark.
    EXPECT_EQ(lit, std::vector<int>{27});
}

// Follows one view through its whole cycle: hidden at the start, opened by its button, closed by
// its back button, and opened again after code has hidden it.
TEST_F(StatisticsScreensTest, AViewOpensWithItsButtonClosesWithItsBackButtonAndOpensAgainHoweverHidden) {
    auto& canvas = Ui::CreateCanvas("Canvas");
    Button& opener = Ui::CreateButton(canvas, "Open", "", {0, 0}, {200, 80});
    auto& view = Statistics::BuildProgressView(canvas);
    Statistics::OpenOnClick(opener, view);
    app.RunFrames(2);
    EXPECT_FALSE(view.ActiveSelf()) << "hidden until opened";

    opener.Press();
    EXPECT_TRUE(view.ActiveSelf()) << "open in the frame of the click";
    app.RunFrames(2);
    // No frame runs between this press and the check, so closing has to take effect at once, like
    // opening.
    view.Find("CloseButton")->GetComponent<Button>()->Press();
    EXPECT_FALSE(view.ActiveSelf());

    // Hidden some other way (a scene that hides it by code), its button still opens it.
    opener.Press();
    app.RunFrames(2);
    // This hides the view without going through its variable. The button must therefore open it
    // even if the variable was never set back.
    view.SetActive(false);
    app.RunFrames(2);
    opener.Press();
    EXPECT_TRUE(view.ActiveSelf());
}

TEST_F(StatisticsScreensTest, ProgressGridCountsMarkedAnswersAndIgnoresTheZeroRow) {
    auto stats = GameState::Statistics();
    stats->MarkHistoryItemAsAnswered(6, 6);
    stats->OnAnsweredCorrectly(0, 5); // no cell of its own on the 12 × 12 table
    auto& grid = CreateObject("Grid");
    // The cells are matched by their position among the children, so they are created in table
    // order before the component that lights them is added.
    for (int i = 0; i < 144; ++i) CreateObject("Cell" + std::to_string(i), &grid);
    grid.AddComponent<Statistics::ProgressGrid>();
    app.RunFrames(2);
    int shown = 0;
    for (int i = 0; i < 144; ++i) shown += grid.GetChild(i)->ActiveSelf() ? 1 : 0;
    EXPECT_EQ(shown, 1);
    // 6 × 6 lies in the sixth row and sixth column, at 5 * 12 + 5 = 65. It was marked and not
    // answered, and being marked is enough to light it.
    EXPECT_TRUE(grid.GetChild(5 * 12 + 5)->ActiveSelf());
}

TEST_F(StatisticsScreensTest, EmptyHistoryLeavesEveryCellEmpty) {
    auto& grid = GridOf(StatisticsView());
    ASSERT_EQ(grid.cells.size(), static_cast<std::size_t>(StatisticsData::Size));
    for (const auto& text : CellTexts(grid)) EXPECT_EQ(text, "");
}

TEST_F(StatisticsScreensTest, ZeroFactCountsItsMarkedAnswerOnlyWhereMarksCount) {
    // One right answer to a zero fact also leaves a mark on it. The right/wrong tab leaves the
    // mark out and shows 1/0, while the tab of right answers adds it and shows 2.
    GameState::Statistics()->OnAnsweredCorrectly(0, 5);
    auto& view = StatisticsView();
    auto& grid = GridOf(view);
    const auto cell = static_cast<std::size_t>(StatisticsData::IndexOf(0, 5));
    view.Find("Tabs/TabRightWrong")->GetComponent<Toggle>()->SetIsOn(true);
    app.RunFrames(1);
    EXPECT_EQ(CellTexts(grid)[cell], "1/0");
    view.Find("Tabs/TabCorrect")->GetComponent<Toggle>()->SetIsOn(true);
    app.RunFrames(1);
    EXPECT_EQ(CellTexts(grid)[cell], "2");
}

TEST_F(StatisticsScreensTest, SwitchingTabsRefillsEveryCellInOneFrame) {
    auto stats = GameState::Statistics();
    // Eight facts in different rows are each answered wrong once, so a refill that stops early
    // would leave an old 100 in one of them.
    for (int a = 2; a <= 9; ++a) stats->OnAnsweredIncorrectly(a, 7);
    auto& view = StatisticsView();
    auto& grid = GridOf(view);
    EXPECT_EQ(CellTexts(grid)[static_cast<std::size_t>(StatisticsData::IndexOf(4, 7))], "100");
    view.Find("Tabs/TabLastRight")->GetComponent<Toggle>()->SetIsOn(true);
    app.RunFrames(1);
    const auto texts = CellTexts(grid);
    for (int a = 2; a <= 9; ++a) EXPECT_EQ(texts[static_cast<std::size_t>(StatisticsData::IndexOf(a, 7))], "False");
    // Only 2 × 7 was answered, not its mirror 7 × 2, which has to stay empty on the new tab too.
    EXPECT_EQ(texts[static_cast<std::size_t>(StatisticsData::IndexOf(7, 2))], "");
}

TEST_F(StatisticsScreensTest, HeatMapTabShowsTheColoursAndKeepsTheNumbersAsTheyWere) {
    GameState::Statistics()->OnAnsweredIncorrectly(7, 8);
    auto& view = StatisticsView();
    view.Find("Tabs/TabHeatMap")->GetComponent<Toggle>()->SetIsOn(true);
    app.RunFrames(1);
    // The heat map takes the place of the grid, so exactly one of the two may be active.
    EXPECT_FALSE(view.Find("Grid")->ActiveSelf());
    EXPECT_TRUE(view.Find("HeatMap")->ActiveSelf());
    EXPECT_EQ(view.Find("HeatMap/Cells/Heat7x8/ErrorPercentage")->GetComponent<Text>()->GetText(), "100");
    EXPECT_EQ(view.Find("Side/Practise0")->GetComponent<Text>()->GetText(), "7 × 8 = 56");
    // One fact has a mistake, so the second line of the practice list has nothing to show and is
    // hidden.
    EXPECT_FALSE(view.Find("Side/Practise1")->ActiveSelf());
    view.Find("Tabs/TabErrors")->GetComponent<Toggle>()->SetIsOn(true);
    app.RunFrames(1);
    EXPECT_TRUE(view.Find("Grid")->ActiveSelf());
    // Going back to the number tab must bring back the grid with its values, not a grid emptied by
    // the heat map.
    EXPECT_EQ(CellTexts(GridOf(view))[static_cast<std::size_t>(StatisticsData::IndexOf(7, 8))], "100");
}

// Where a shown object lies across its canvas.
struct Box {
    // The box starts inside out, so the first corner replaces all four limits whatever its
    // coordinates are.
    float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
    explicit Box(const SceneObject& object) {
        // Taking the least and greatest of the corners works in whatever order they come, also for
        // a mirrored object.
        for (const auto& corner : object.GetComponent<RectTransform>()->CanvasCorners()) {
            left = std::min(left, corner.x);
            right = std::max(right, corner.x);
            bottom = std::min(bottom, corner.y);
            top = std::max(top, corner.y);
        }
    }
    [[nodiscard]] bool Overlaps(const Box& other) const {
        // The comparisons are strict, so boxes that merely share an edge do not overlap.
        return left < other.right && other.left < right && bottom < other.top && other.bottom < top;
    }
};

// Both views keep their back button where every screen has it: in the top corner the
// language is read from, on the screen's own ground, clear of the paper panel and of the
// title's banner (a button on the panel's rim looked like part of the frame).
class ViewBackButtonTest : public StatisticsScreensTest,
                           public ::testing::WithParamInterface<std::tuple<std::string, bool>> {};

TEST_P(ViewBackButtonTest, StandsInTheReadingCornerClearOfThePanel) {
    const auto& [code, progress] = GetParam();
    // The language is chosen first, so the view is built and run under it from the start.
    LocalizationSettings::SetSelectedLocale(Locale(code));
    auto& canvas = Ui::CreateCanvas("Canvas");
    auto& view = progress ? Statistics::BuildProgressView(canvas) : Statistics::BuildStatisticsView(canvas);
    Open(view);
    app.RunFrames(2);
    // Of the three languages tested, Arabic and Hebrew are read from the right, which moves the
    // button to the right corner.
    const bool rightToLeft = code != "en";
    auto* close = view.Find("CloseButton");
    ASSERT_NE(close, nullptr);
    const Box button(*close);
    // The middle of the box is compared, so the size of the button does not matter here; its size
    // does count in the overlap check below.
    EXPECT_FLOAT_EQ((button.left + button.right) / 2, rightToLeft ? 840.0f : -840.0f);
    EXPECT_FLOAT_EQ((button.bottom + button.top) / 2, 440.0f);
    for (const char* frame : {"Panel", "TitlePanel"}) {
        auto* piece = view.Find(frame);
        ASSERT_NE(piece, nullptr) << frame;
        EXPECT_FALSE(button.Overlaps(Box(*piece))) << "the back button stands on the " << frame;
    }
    LocalizationSettings::Reset();
}

// Three languages and both views make six cases.
INSTANTIATE_TEST_SUITE_P(Views, ViewBackButtonTest,
                         ::testing::Combine(::testing::Values("en", "ar", "he"), ::testing::Bool()),
                         [](const auto& info) {
                             // Gives names such as ar_Progress and en_Statistics, so a failure
                             // tells the language and the view.
                             return std::get<0>(info.param) + (std::get<1>(info.param) ? "_Progress" : "_Statistics");
                         });

// What each tab writes for one fact: 7 × 8 answered right twice, then wrong, on 15 March 2024.
struct TabCase {
    const char* name;
    // A factory and not a finished tab: the cases are set up before a test has its store, and a
    // unique_ptr could not be copied along with them. The tab is made in the test body, after the
    // history is stored.
    std::function<std::unique_ptr<Statistics::StatisticsTab>()> make;
    std::string expected;
};

// Wraps the construction of one tab type, so that tabs of different types fit into the same table.
template <class Tab> std::function<std::unique_ptr<Statistics::StatisticsTab>()> Make() {
    return [] { return std::make_unique<Tab>(); };
}

class StatisticsTabTextTest : public StatisticsScreensTest, public ::testing::WithParamInterface<TabCase> {};

TEST_P(StatisticsTabTextTest, WritesThePartsOfOneFact) {
    Store(History({{StatisticsData::IndexOf(7, 8), Item(2, 0, 1, false, 0)}}));
    const auto tab = GetParam().make();
    EXPECT_EQ(tab->GetCellValueAt(StatisticsData::IndexOf(7, 8)), GetParam().expected);
    // 8 × 7 has a record of its own, which is new, so nothing may be carried over from 7 × 8.
    EXPECT_EQ(tab->GetCellValueAt(StatisticsData::IndexOf(8, 7)), "");
}

// All seven rows read the same record. One wrong answer of three gives 33, the fraction cut; the
// date loses its seconds; and the run is 0 because the wrong answer came last.
INSTANTIATE_TEST_SUITE_P(
    Tabs, StatisticsTabTextTest,
    ::testing::Values(TabCase{"ErrorPercentage", Make<Statistics::ErrorPercentageStatisticsTab>(), "33"},
                      TabCase{"LastAnswerDate", Make<Statistics::LastAnswerDateStatisticsTab>(), "03/15/2024 16:05"},
                      TabCase{"LastAnswerWasCorrect", Make<Statistics::LastAnswerWasCorrectStatisticsTab>(), "False"},
                      TabCase{"NumberOfCorrectAnswers", Make<Statistics::NumberOfCorrectAnswersStatisticsTab>(), "2"},
                      TabCase{"NumberOfErrors", Make<Statistics::NumberOfErrorsStatisticsTab>(), "1"},
                      TabCase{"CorrectAndErrors", Make<Statistics::NumberOfCorrectAndErrorAnswersStatisticsTab>(),
                              "2/1"},
                      TabCase{"CorrectAndInRow", Make<Statistics::NumberOfCorrectAnswersInRowStatisticTab>(), "2/0"}),
    [](const auto& info) { return std::string(info.param.name); });

// Records that cannot be true show nothing; their sound neighbours still show.
struct BadRecordCase {
    const char* name;
    std::string item;
};

class BadRecordTest : public StatisticsScreensTest, public ::testing::WithParamInterface<BadRecordCase> {};

// The broken record sits at 3 × 3 and a sound one beside it at 3 × 4, answered right once and
// wrong once. On each of the seven tabs with texts the first must be blank and the second filled,
// so one bad record neither shows nonsense nor blanks the others.
TEST_P(BadRecordTest, ShowsTheSoundFactsAndLeavesTheBrokenOneEmpty) {
    Store(History({{StatisticsData::IndexOf(3, 3), GetParam().item}, {StatisticsData::IndexOf(3, 4), Item(1, 0, 1, true, 1)}}));
    auto& view = StatisticsView();
    for (const char* tab : {"TabErrors", "TabDate", "TabLastRight", "TabCorrect", "TabWrong", "TabRightWrong",
                            "TabInRow"}) {
        view.Find(std::string("Tabs/") + tab)->GetComponent<Toggle>()->SetIsOn(true);
        app.RunFrames(1);
        const auto texts = CellTexts(GridOf(view));
        EXPECT_EQ(texts[static_cast<std::size_t>(StatisticsData::IndexOf(3, 3))], "") << tab;
        EXPECT_NE(texts[static_cast<std::size_t>(StatisticsData::IndexOf(3, 4))], "") << tab;
    }
    // The heat map is fed by this overview, so it must leave the broken record out as well, both
    // as a shown fact and in the count. The day given is the one after the stored answers.
    const auto overview = Statistics::FactsOverview::From(GameState::Statistics()->Items(),
                                                          Hollowpine::Infrastructure::DateTime(2024, 3, 16));
    EXPECT_FALSE(overview.facts[static_cast<std::size_t>(StatisticsData::IndexOf(3, 3))].shown);
    EXPECT_EQ(overview.studiedFacts, 1);
}

// Each record contradicts itself in one way: a count below zero, a run of 9 with only 2 right
// answers, or a wrong last answer with no error counted.
INSTANTIATE_TEST_SUITE_P(Records, BadRecordTest,
                         ::testing::Values(BadRecordCase{"NegativeErrors", Item(2, 0, -4, true, 1)},
                                           BadRecordCase{"NegativeCorrect", Item(-1, 0, 2, false, 0)},
                                           BadRecordCase{"RunLongerThanAnswers", Item(2, 0, 0, true, 9)},
                                           BadRecordCase{"WrongLastWithoutErrors", Item(3, 0, 0, false, 0)}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StatisticsScreensTest, ShortOrCorruptHistoryShowsWhatItHolds) {
    // Twenty items, one of them no object at all; the rest of the table starts new.
    std::string history = History({{StatisticsData::IndexOf(1, 2), Item(4, 4, 0, true, 4)}}, 20);
    // The first null is the slot of 0 × 0, since the item stored above lies at index 1 * 13 + 2 =
    // 15. That slot becomes a string where an object is expected.
    history.replace(history.find("null"), 4, "\"broken\"");
    Store(history);
    auto& view = StatisticsView();
    view.Find("Tabs/TabCorrect")->GetComponent<Toggle>()->SetIsOn(true);
    app.RunFrames(1);
    const auto texts = CellTexts(GridOf(view));
    int filled = 0;
    for (const auto& text : texts) filled += text.empty() ? 0 : 1;
    EXPECT_EQ(filled, 1);
    // Four right answers and four marks are added together on this tab.
    EXPECT_EQ(texts[static_cast<std::size_t>(StatisticsData::IndexOf(1, 2))], "8");
}

TEST_F(StatisticsScreensTest, MarkedOnlyFactHasNoDateToShow) {
    // 6 × 6 was marked but never answered, so its far-off date is no answer date and must not be
    // shown. 6 × 7 was answered, but its date cannot be read, which must also give an empty text.
    Store(History({{StatisticsData::IndexOf(6, 6), Item(0, 1, 0, true, 0, "12/31/9999 23:59:59")},
                   {StatisticsData::IndexOf(6, 7), Item(1, 0, 0, true, 1, "not a date")}}));
    const Statistics::LastAnswerDateStatisticsTab tab;
    EXPECT_EQ(tab.GetCellValueAt(StatisticsData::IndexOf(6, 6)), "");
    EXPECT_EQ(tab.GetCellValueAt(StatisticsData::IndexOf(6, 7)), "");
    // One step before the first index and one past the last: both give an empty text instead of
    // reading outside the history.
    EXPECT_EQ(tab.GetCellValueAt(-1), "");
    EXPECT_EQ(tab.GetCellValueAt(StatisticsData::Size), "");
}

class GameModeStateMachineTest : public StatisticsScreensTest, public ::testing::WithParamInterface<GameMode> {};

TEST_P(GameModeStateMachineTest, ShowsTheStateOfTheModeAndFollowsAChange) {
    auto& object = CreateObject("Modes");
    auto& machine = object.AddComponent<Hollowpine::Infrastructure::StateMachine>();
    auto& modes = object.AddComponent<Statistics::GameModeStateMachine>();
    // Each mode gets a state on a child object of its own, so the three can be told apart by
    // address.
    for (auto* field : {&modes.x10State, &modes.x12State, &modes.customState}) {
        auto& state = CreateObject("State", &object);
        *field = Ref<Hollowpine::Infrastructure::State>(&state.AddComponent<Hollowpine::Infrastructure::State>());
    }
    // The machine starts in the x12 state. For x10 and Custom the component must therefore move
    // it, while for x12 it has to stay where it is.
    machine.initialState = modes.x12State;
    GameState::Mode().SetValue(GetParam());
    app.RunFrames(2);
    EXPECT_EQ(machine.CurrentState(), modes.GetStateForMode(GetParam()));
    // The mode changes while the machine runs, and one frame must be enough to follow it. In the
    // x10 case the value stays the same and so must the state.
    GameState::Mode().SetValue(GameMode::x10);
    app.RunFrames(1);
    EXPECT_EQ(machine.CurrentState(), modes.x10State.Get());
    // The number 7 stands for a mode without a state, which must raise an exception and not fall
    // back on one of the three.
    EXPECT_THROW((void)modes.GetStateForMode(static_cast<GameMode>(7)), NotSupportedException);
}

INSTANTIATE_TEST_SUITE_P(Modes, GameModeStateMachineTest,
                         ::testing::Values(GameMode::x10, GameMode::x12, GameMode::Custom));

// A layout for the new facts: rows of two items, and a column of two items.
struct NewFactsLayout {
    // These pointers refer to objects of the scene and do not own them.
    Statistics::NewProblems* component = nullptr;
    SceneObject* rows = nullptr;
    SceneObject* single = nullptr;
    Hollowpine::Infrastructure::StateMachine* titles = nullptr;
};

// Builds one fact item with its five text parts. The child names and their nesting are the paths
// that FactOn looks up, so change both together.
SceneObject& FactItem(SceneObject& parent, const std::string& name) {
    auto& item = Ui::CreateRect(parent, name, {0, 0}, {100, 20});
    item.AddComponent<Statistics::NewProblemItem>();
    auto& layout = Ui::CreateRect(item, "TextLayout", {0, 0}, {100, 20});
    auto& numbers = Ui::CreateRect(layout, "Numbers", {0, 0}, {100, 20});
    for (const char* part : {"Number1Part", "SignPart", "Number2Part"}) Ui::CreateText(numbers, part, "", {0, 0}, {10, 10});
    Ui::CreateText(layout, "EqualsPart", "", {0, 0}, {10, 10});
    Ui::CreateText(layout, "AnswerPart", "", {0, 0}, {10, 10});
    return item;
}

std::string FactOn(SceneObject& item) {
    // Neither the path nor the Text component is checked before use, so the item must have the
    // full structure made by FactItem.
    auto part = [&](const char* path) { return item.Find(path)->GetComponent<Text>()->GetText(); };
    return part("TextLayout/Numbers/Number1Part") + " " + part("TextLayout/Numbers/SignPart") + " " +
           part("TextLayout/Numbers/Number2Part") + " " + part("TextLayout/EqualsPart") + " " +
           part("TextLayout/AnswerPart");
}

// Builds both layouts, the title states and the component that chooses between them. The caller
// can still change the component before it runs frames, as the test with the switch turned off
// does.
NewFactsLayout BuildNewFacts(std::vector<Statistics::NewProblems::Fact> facts) {
    NewFactsLayout layout;
    auto& root = Ui::CreateCanvas("NewFacts");
    auto& titles = CreateObject("Titles", &root);
    layout.titles = &titles.AddComponent<Hollowpine::Infrastructure::StateMachine>();
    auto& several = titles.AddComponent<Hollowpine::Infrastructure::State>();
    (void)several;
    auto& manyTitle = CreateObject("Many", &titles);
    auto& oneTitle = CreateObject("One", &titles);
    layout.rows = &Ui::CreateRect(root, "Rows", {0, 0}, {100, 100});
    // Four rows are more than the tests have facts, so the spare ones show whether unused rows are
    // hidden.
    for (int row = 0; row < 4; ++row) {
        auto& line = Ui::CreateRect(*layout.rows, "Row" + std::to_string(row), {0, 0}, {100, 20});
        line.AddComponent<Statistics::NewProblemRow>();
        FactItem(line, "A");
        FactItem(line, "B");
    }
    layout.single = &Ui::CreateRect(root, "One", {0, 0}, {100, 100});
    auto& column = Ui::CreateRect(*layout.single, "Column", {0, 0}, {100, 100});
    column.AddComponent<Statistics::NewProblemColumn>();
    FactItem(column, "A");
    FactItem(column, "B");
    layout.component = &root.AddComponent<Statistics::NewProblems>();
    layout.component->rememberNewFactsTitle = Ref<Hollowpine::Infrastructure::State>(&manyTitle.AddComponent<Hollowpine::Infrastructure::State>());
    layout.component->rememberNewFactTitle = Ref<Hollowpine::Infrastructure::State>(&oneTitle.AddComponent<Hollowpine::Infrastructure::State>());
    // The title for several facts is the starting one, so a single fact has to bring about a
    // change of state.
    layout.titles->initialState = layout.component->rememberNewFactsTitle;
    layout.component->newProblemsLayout = layout.rows;
    layout.component->newOneProblemLayout = layout.single;
    layout.component->problems = std::move(facts);
    return layout;
}

TEST_F(StatisticsScreensTest, SeveralNewFactsTakeARowEachAndASquareTakesOneItem) {
    const auto layout = BuildNewFacts({{6, 7, 42}, {8, 8, 64}});
    app.RunFrames(2);
    EXPECT_TRUE(layout.rows->ActiveSelf());
    EXPECT_FALSE(layout.single->ActiveSelf());
    std::vector<bool> shown;
    for (int row = 0; row < 4; ++row) shown.push_back(layout.rows->GetChild(row)->ActiveSelf());
    // Two facts fill the first two rows and the other two are hidden.
    EXPECT_EQ(shown, (std::vector<bool>{true, true, false, false}));
    EXPECT_EQ(FactOn(*layout.rows->Find("Row0/A")), "6 × 7 = 42");
    // The second item repeats the fact in the same order; it does not turn it into 7 × 6.
    EXPECT_EQ(FactOn(*layout.rows->Find("Row0/B")), "6 × 7 = 42");
    EXPECT_EQ(FactOn(*layout.rows->Find("Row1/A")), "8 × 8 = 64");
    EXPECT_EQ(layout.titles->CurrentState(), layout.component->rememberNewFactsTitle.Get());
}

TEST_F(StatisticsScreensTest, OneNewSquareHasItsOwnTitleAndHidesTheSecondItem) {
    const auto layout = BuildNewFacts({{7, 7, 49}});
    app.RunFrames(2);
    EXPECT_TRUE(layout.single->ActiveSelf());
    EXPECT_FALSE(layout.rows->ActiveSelf());
    EXPECT_EQ(FactOn(*layout.single->Find("Column/A")), "7 × 7 = 49");
    // Both factors of 7 × 7 are equal, so a second item would add nothing and is hidden.
    EXPECT_FALSE(layout.single->Find("Column/B")->ActiveSelf());
    EXPECT_EQ(layout.titles->CurrentState(), layout.component->rememberNewFactTitle.Get());
}

TEST_F(StatisticsScreensTest, EastArabicDigitsMirrorTheShownLayoutAndKeepItsTextsReadable) {
    GameState::NumbersFormat().SetValue(GameNumbersFormat::EastArabic);
    const auto layout = BuildNewFacts({{3, 4, 12}});
    app.RunFrames(2);
    // A single fact uses the single layout, so that one is mirrored. Its texts are mirrored once
    // more, and -1 * -1 = 1 leaves their characters the right way round.
    EXPECT_FLOAT_EQ(layout.single->GetTransform().LocalScale().x, -1.0f);
    EXPECT_FLOAT_EQ(layout.single->Find("Column/A/TextLayout/AnswerPart")->GetTransform().LocalScale().x, -1.0f);
    // The layout that is not shown keeps its scale.
    EXPECT_FLOAT_EQ(layout.rows->GetTransform().LocalScale().x, 1.0f);
}

TEST_F(StatisticsScreensTest, NoFactsOrSwitchedOffShowsNeitherLayout) {
    auto empty = BuildNewFacts({});
    auto off = BuildNewFacts({{2, 3, 6}});
    // Set before the first frame, so this component starts switched off although it has a fact to
    // show.
    off.component->isActive = false;
    app.RunFrames(2);
    // Both scenes ran in the same frames and must end alike: no facts and a switched-off component
    // each hide both layouts.
    for (const auto* layout : {&empty, &off}) {
        EXPECT_FALSE(layout->rows->ActiveSelf());
        EXPECT_FALSE(layout->single->ActiveSelf());
    }
}

} // namespace
