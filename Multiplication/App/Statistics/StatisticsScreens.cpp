/*
 * Builds two hidden full-screen views in code, one with the child's progress grid and one with the
 * parents' statistics. Both start from BuildView, which supplies the frame, the closing button and
 * a LocalBoolVariable that says whether the view is open; OpenOnClick later ties an outside button
 * to that same variable. The builders place labels and images by a GridLayout, then hand them to
 * components such as HeatMap, StatisticsGridComponent and NewProblems, either through references
 * or through the names and order of the children. Mirroring for right-to-left readers walks the
 * finished children, so it has to come after they are built.
 */
#include "Multiplication/App/Statistics/StatisticsScreens.h"

#include "Engine/Core/SceneObject.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RightToLeftText.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/Toggle.h"
#include "Engine/UI/UiFactory.h"
#include "Infrastructure/App/Variables/Bindings/BindActiveToLocalBoolVariable.h"
#include "Infrastructure/App/Variables/Bindings/SetLocalBoolVariableOnButtonClick.h"
#include "Infrastructure/State.h"
#include "Infrastructure/StateMachine.h"
#include "Infrastructure/Variables/LocalBoolVariable.h"
#include "Multiplication/Analytics/AnalyticsTimerComponent.h"
#include "Multiplication/App/Player/GameState.h"
#include "Multiplication/App/Statistics/GameModeStateMachine.h"
#include "Multiplication/App/Statistics/HeatMap.h"
#include "Multiplication/App/Statistics/NewProblemMarkers.h"
#include "Multiplication/App/Statistics/NewProblems.h"
#include "Multiplication/App/Statistics/ProgressGrid.h"
#include "Multiplication/App/Statistics/StatisticsGridComponent.h"
#include "Multiplication/App/Statistics/StatisticsGridRow.h"
#include "Multiplication/App/Statistics/StatisticsTab.h"
#include "Multiplication/App/UI/Dialogs/ChoiceToggle.h"
#include "Multiplication/App/UI/Dialogs/ModalBackKey.h"
#include "Multiplication/Player/StatisticsData.h"
#include "Multiplication/UI/Kit.h"
#include "Multiplication/UI/Palette.h"
#include "Multiplication/UI/ScreenTexts.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

namespace Hollowpine::Multiplication::App::Statistics {
namespace {

namespace Kit = Multiplication::UI;
using Engine::SceneObject;
using Engine::Vector2;
using Kit::Palette;
using Kit::ScreenTexts::Entry;
using Multiplication::Player::StatisticsData;

constexpr int Dimension = StatisticsData::Dimension;
// Above the screens, below the dialogs.
constexpr int ViewSortingOrder = 10;

// A grid of cells: the top-left cell's centre, and the distance between two centres.
struct GridLayout {
    // Centre of the header corner, At(0, 0), relative to the centre of the parent.
    Vector2 origin;
    Vector2 pitch;
    // Rows count downwards while y grows upwards, hence the minus. Row 0 and column 0 are the
    // headers, so in the progress grid 7 × 8 is At(7, 8) = (-650 + 800, 295 - 406) = (150, -111).
    // The parents' grid starts its operands at 0, so there the same fact is At(8, 9).
    [[nodiscard]] Vector2 At(int row, int column) const {
        return {origin.x + pitch.x * static_cast<float>(column), origin.y - pitch.y * static_cast<float>(row)};
    }
    // Four units less than the pitch each way, which leaves a gap between neighbours: 94 × 48
    // gives cells of 90 × 44.
    [[nodiscard]] Vector2 Cell() const { return {pitch.x - 4, pitch.y - 4}; }
};

// The parents' grid: a header row and column, then 13 × 13; the tabs above it.
constexpr GridLayout StatisticsGrid{{-853, 196}, {94, 48}};
// The child's grid: a header row and column, then 12 × 12 (in an area 40 below the centre).
constexpr GridLayout ProgressLayout{{-650, 295}, {100, 58}};

// A label that may shrink down to size 12, for texts whose length is not known when the view is
// built. It is unrelated to the CellText methods of the statistics tabs, which produce the
// strings.
Engine::Text& CellText(SceneObject& parent, const std::string& name, const std::string& text, Vector2 position,
                       Vector2 size, float fontSize, Engine::Color colour, Engine::FontWeight weight) {
    auto& label = Kit::CreateLabel(parent, name, text, position, size, fontSize, colour, weight);
    label.minFontSize = 12.0f;
    return label;
}

using Infrastructure::App::Variables::Bindings::BindActiveToLocalBoolVariable;
using Infrastructure::App::Variables::Bindings::SetLocalBoolVariableOnButtonClick;
using Infrastructure::Variables::LocalBoolVariable;

// A click of the button sets whether the view is open.
void SetOpenOnClick(Engine::Button& button, LocalBoolVariable& open, bool value) {
    auto& setter = button.GetSceneObject().AddComponent<SetLocalBoolVariableOnButtonClick>();
    setter.button = &button;
    setter.variable = &open;
    setter.valueToSet = value;
}

// While the view is shown the back key closes it, as its back button does, and the
// screen below keeps its own back key for afterwards.
class BackKeyHidesView : public Engine::Component {
  public:
    // Set by BuildView right after the component is added. OnEnable copies it into the claim, so a
    // value assigned later counts only from the next time the view is enabled.
    Engine::Ref<LocalBoolVariable> open;

  protected:
    void OnEnable() override {
        // Any earlier claim is released first, so this component holds at most one at a time.
        backKey.Dispose();
        backKey = App::UI::Dialogs::ModalBackKey::Claim([weak = open] {
            // The callback goes through the variable rather than hiding the view directly, so the
            // back key and the close button take the same path. The reference is checked because
            // the callback may outlive the variable.
            if (auto* shown = weak.Get()) shown->SetValue(false);
        });
    }
    void OnDisable() override { backKey.Dispose(); }

  private:
    Engine::Disposable backKey;
};

// The view's frame: a dimmed screen that takes every tap, the title on its banner, a
// paper panel below it and a back button that hides the view again. The button stands
// in the screen's top corner beside the banner, clear of the panel, as on every other
// screen (on the right for right-to-left readers). Whether the view is open is a
// variable of the view, shown by a binding on the screen's canvas (the view itself
// starts hidden); the binding goes both ways, so however the view is hidden, its button
// opens it again.
SceneObject& BuildView(SceneObject& canvas, const char* name, const Engine::LocalizedString& title) {
    const Palette& palette = Palette::Game();
    // A canvas of its own over the screen's, so that nothing of the screen below takes a tap.
    auto& view = Engine::Ui::CreateCanvas(name, canvas.GetScene());
    // The view is a canvas of its own in the scene, not a child of `canvas`, so its order against
    // the screens has to be set explicitly.
    if (auto* own = view.GetComponent<Engine::Canvas>()) own->sortingOrder = ViewSortingOrder;
    auto& dim = Engine::Ui::CreateImage(view, "Dim", {0, 0}, {1920, 1080}, palette["ink"].WithAlpha(0.55f));
    dim.raycastTarget = true;
    auto& banner = Kit::CreatePanel(view, "TitlePanel", {0, 440}, {900, 130}).GetSceneObject();
    Kit::ScreenTexts::Show(Kit::CreateLabel(banner, "Title", "", {0, 2}, {820, 110}, palette.TypeSize("title"),
                                            palette["ink"], Engine::FontWeight::Bold),
                           title);
    // The panel's top edge is at -82 + 442 = 360. The banner ends at 440 - 65 = 375 and the back
    // button at 440 - 75 = 365, so both stay clear of it; a taller panel would run into them.
    Kit::CreatePanel(view, "Panel", {0, -82}, {1880, 884});
    auto& close = Kit::CreateKitButton(view, "CloseButton", "", {-840, 440}, {150, 150}, Kit::KitButton::Back, 0.0f);
    // The single record of whether the view is open: the close button, the back key, the binding
    // and OpenOnClick all work on this variable.
    auto& open = view.AddComponent<LocalBoolVariable>();
    SetOpenOnClick(close, open, false);
    auto& shown = canvas.AddComponent<BindActiveToLocalBoolVariable>();
    shown.target = &view;
    shown.variable = &open;
    view.AddComponent<BackKeyHidesView>().open = Engine::Ref<LocalBoolVariable>(&open);
    // Hidden last, once the frame and its components are in place. Callers go on adding content to
    // the hidden view.
    view.SetActive(false);
    return view;
}

// Labels the columns from `first` upwards and starts at grid column 1, since column 0 belongs to
// the row headers. With `first` 0 in the parents' grid, "0" stands at x = -853 + 94 = -759; with
// `first` 1 in the progress grid, "1" stands at -650 + 100 = -550.
void HeaderCells(SceneObject& parent, const GridLayout& grid, int first, int count, float fontSize) {
    const Palette& palette = Palette::Game();
    auto& header = Engine::Ui::CreateRect(parent, "Header", {0, 0}, {1, 1});
    for (int column = 0; column < count; ++column)
        CellText(header, "Column" + std::to_string(first + column), std::to_string(first + column),
                 grid.At(0, column + 1), grid.Cell(), fontSize, palette["inkSoft"], Engine::FontWeight::Bold);
}

// Right-to-left readers find the first operands and the first tabs on the right: every
// piece under `object` takes its mirrored place, its own drawing unchanged.
void MirrorPlaces(SceneObject& object, const SceneObject* keep) {
    for (const auto& child : object.Children()) {
        // Skipping a child also skips everything below it, so buttons and the `keep` subtree stay
        // exactly as built. A null `keep` excludes nothing.
        if (child.get() == keep || child->GetComponent<Engine::Button>()) continue;
        // Each level is mirrored within its own parent, which is why the walk goes on into the
        // children after moving the child itself.
        Kit::MirrorForRightToLeft(*child, Kit::Mirror::PlaceOnly);
        MirrorPlaces(*child, keep);
    }
}

// ---- the child's progress grid ----

void BuildProgressCells(SceneObject& area) {
    // Two layers share the same cell positions: the pale cells of AllFacts with the row headers,
    // and the bright KnownFacts with the fact written on each. All the bright cells are created
    // here; which of them are lit is left to the ProgressGrid component on their parent.
    const Palette& palette = Palette::Game();
    constexpr int Size = ProgressGrid::Dimension;
    HeaderCells(area, ProgressLayout, 1, Size, 40);
    // Every fact faintly underneath, so the lit ones stand out as the ones known.
    auto& all = Engine::Ui::CreateRect(area, "AllFacts", {0, 0}, {1, 1});
    for (int row = 1; row <= Size; ++row) {
        CellText(all, "Row" + std::to_string(row), std::to_string(row), ProgressLayout.At(row, 0),
                 ProgressLayout.Cell(), 40, palette["inkSoft"], Engine::FontWeight::Bold);
        for (int column = 1; column <= Size; ++column) {
            auto& cell = Engine::Ui::CreateImage(all, "Fact" + std::to_string(row) + "x" + std::to_string(column),
                                                 ProgressLayout.At(row, column), ProgressLayout.Cell(),
                                                 palette["stoneLight"].WithAlpha(0.6f));
            cell.raycastTarget = false;
        }
    }
    auto& known = Engine::Ui::CreateRect(area, "KnownFacts", {0, 0}, {1, 1});
    for (int row = 1; row <= Size; ++row) {
        for (int column = 1; column <= Size; ++column) {
            auto& cell = Engine::Ui::CreateImage(known, "Known" + std::to_string(row) + "x" + std::to_string(column),
                                                 ProgressLayout.At(row, column), ProgressLayout.Cell(), palette["sun"]);
            cell.raycastTarget = false;
            // The text is a child of its cell, so it appears and disappears with it. It is 8 units
            // smaller than the cell each way, 88 × 46, to keep off the edges.
            auto& fact = CellText(cell.GetSceneObject(), "Fact", std::to_string(row) + "×" + std::to_string(column),
                                  {0, 2}, {ProgressLayout.Cell().x - 8, ProgressLayout.Cell().y - 8}, 30,
                                  palette["ink"], Engine::FontWeight::Bold);
            // With Western digits a fact reads left to right in every language.
            if (auto* field = dynamic_cast<Engine::RightToLeftText*>(&fact);
                field && App::Player::GameState::NumbersFormat().Value() != App::Player::GameNumbersFormat::EastArabic) {
                // The switching by locale is turned off as well, since otherwise it could set the
                // direction again after the next line.
                field->switchRTLModeBaseOnSelectedLocale = false;
                field->rightToLeft = false;
            }
        }
    }
    // Added once all the cells are children of `known`, row by row: 1×1 first, 12×12 last.
    known.AddComponent<ProgressGrid>();
}

// ---- the parents' statistics ----

struct TabChoice {
    // Serves twice: as the name of the toggle's object and as the key of its text in the
    // "Statistics" table.
    const char* key;
    // Adds the tab component to a toggle's object. StatisticsGridComponent looks for it there when
    // the toggle is on.
    std::function<StatisticsTab&(SceneObject&)> attach;
};

// A tab's name breaks into two lines and shrinks further than a button's label: eight
// tabs share the width of the table.
void TabLabelFits(Engine::Toggle& toggle) {
    // Does nothing if the toggle has no child named "Label" or that child has no text.
    if (auto* label = toggle.GetSceneObject().Find("Label")) {
        if (auto* text = label->GetComponent<Engine::Text>()) {
            text->wrap = true;
            text->minFontSize = 16;
        }
    }
}

// Turns a tab class into a value, so that the table of choices can list classes next to their keys
// and one loop can attach them all.
template <class Tab> std::function<StatisticsTab&(SceneObject&)> Attach() {
    return [](SceneObject& object) -> StatisticsTab& { return object.AddComponent<Tab>(); };
}

// Builds the children in the shape StatisticsGridComponent::CollectCells expects: one marked
// object for each first operand, in order, with the header as its first text and the 13 cells
// after it. It counts texts and ignores names, so an extra text or another order would shift
// values into the wrong cells.
void BuildGridRows(SceneObject& grid) {
    const Palette& palette = Palette::Game();
    // The rows span the header column and the 13 cells.
    const float middle = StatisticsGrid.origin.x + StatisticsGrid.pitch.x * static_cast<float>(Dimension) / 2;
    for (int row = 0; row < Dimension; ++row) {
        // The line is centred on the whole table, at x = -853 + 94 × 13 / 2 = -242, and is 94 × 14
        // = 1316 wide, so it runs from -900 to 416. Positions inside it are relative to that
        // centre: the header stands at -853 + 242 = -611 and cell 0 at -759 + 242 = -517.
        const Vector2 centre = StatisticsGrid.At(row + 1, 0);
        auto& line = Engine::Ui::CreateImage(grid, "Row" + std::to_string(row), {middle, centre.y},
                                             {StatisticsGrid.pitch.x * (Dimension + 1), StatisticsGrid.pitch.y},
                                             row % 2 == 0 ? palette["cream"] : palette["paper"]);
        // The stripes are only background and must not take taps.
        line.raycastTarget = false;
        line.GetSceneObject().AddComponent<StatisticsGridRow>();
        CellText(line.GetSceneObject(), "Header", std::to_string(row), {centre.x - middle, 0}, StatisticsGrid.Cell(), 34,
                 palette["inkSoft"], Engine::FontWeight::Bold);
        for (int column = 0; column < Dimension; ++column) {
            auto& cell = CellText(line.GetSceneObject(), "Cell" + std::to_string(column), "",
                                  {StatisticsGrid.At(0, column + 1).x - middle, 0}, StatisticsGrid.Cell(), 30, palette["ink"],
                                  Engine::FontWeight::Regular);
            // A date and its time take two lines.
            cell.wrap = true;
        }
    }
}

void BuildHeatCells(SceneObject& view, HeatMap& heat) {
    const Palette& palette = Palette::Game();
    heat.emptyCellColour = palette["white"];
    // Both lists get their full size first, because the loop below writes by index. Cell and label
    // of a fact share the index that the statistics use: 7 × 8 is 7 × 13 + 8 = 99.
    heat.cells.assign(StatisticsData::Size, {});
    heat.labels.assign(StatisticsData::Size, {});
    for (int row = 0; row < Dimension; ++row) {
        CellText(view, "Row" + std::to_string(row), std::to_string(row), StatisticsGrid.At(row + 1, 0),
                 StatisticsGrid.Cell(), 34, palette["inkSoft"], Engine::FontWeight::Bold);
        for (int column = 0; column < Dimension; ++column) {
            const auto index = static_cast<std::size_t>(StatisticsData::IndexOf(row, column));
            auto& cell = Engine::Ui::CreateImage(view, "Heat" + std::to_string(row) + "x" + std::to_string(column),
                                                 StatisticsGrid.At(row + 1, column + 1), StatisticsGrid.Cell());
            cell.raycastTarget = false;
            heat.cells[index] = Engine::Ref<Engine::Image>(&cell);
            // The percentage is a child of the coloured cell, so it moves with the cell when
            // places are mirrored.
            heat.labels[index] = Engine::Ref<Engine::Text>(&CellText(cell.GetSceneObject(), "ErrorPercentage", "", {0, 0},
                                                                     StatisticsGrid.Cell(), 28, palette["ink"],
                                                                     Engine::FontWeight::Regular));
        }
    }
    Kit::ScreenTexts::Show(CellText(view, "Legend", "", {-200, -478}, {1320, 48}, 28, palette["inkSoft"],
                                    Engine::FontWeight::Regular),
                           Entry("Statistics", "HeatLegend"));
}

void BuildModeCaption(SceneObject& view) {
    const Palette& palette = Palette::Game();
    // Over the side column, clear of the tabs.
    auto& caption = Engine::Ui::CreateRect(view, "Mode", {690, 310}, {420, 50});
    auto& machine = caption.AddComponent<Infrastructure::StateMachine>();
    auto& modes = caption.AddComponent<GameModeStateMachine>();
    // Pairs each caption with the field of GameModeStateMachine that refers to its state. The key
    // is both the object's name and the text's key in "GameMode". The loop fills the fields
    // through these pointers.
    const std::pair<const char*, Engine::Ref<Infrastructure::State>*> states[] = {
        {"UpTo10", &modes.x10State}, {"UpTo12", &modes.x12State}, {"Own", &modes.customState}};
    for (const auto& [key, field] : states) {
        // The three captions lie on the same spot, so they are readable only while a single one is
        // shown.
        auto& state = Engine::Ui::CreateRect(caption, std::string(key), {0, 0}, {420, 50});
        *field = Engine::Ref<Infrastructure::State>(&state.AddComponent<Infrastructure::State>());
        Kit::ScreenTexts::Show(CellText(state, "Caption", "", {0, 0}, {420, 50}, 34, palette["inkSoft"],
                                        Engine::FontWeight::Regular),
                               Entry("GameMode", key));
    }
    // Has to follow the loop: before it, x12State does not refer to anything yet.
    machine.initialState = modes.x12State;
}

// The right-hand column: the facts to practise and the latest facts answered.
void BuildSideColumn(SceneObject& view, HeatMap& heat) {
    const Palette& palette = Palette::Game();
    auto& side = Engine::Ui::CreateRect(view, "Side", {690, -65}, {420, 1000});
    Kit::ScreenTexts::Show(Kit::CreateLabel(side, "PractiseTitle", "", {0, 320}, {420, 60}, 44, palette["ink"],
                                            Engine::FontWeight::Bold),
                           Entry("Statistics", "ToPractise"));
    for (int row = 0; row < static_cast<int>(FactsOverview::DefaultPractiseCount); ++row) {
        // The rows go down in steps of 50: 262, 212, 162 and so on. They are added to
        // `practiseRows` in that order, so the first entry is the top row.
        auto& text = Kit::CreateLabel(side, "Practise" + std::to_string(row), "", {0, 262 - 50.0f * row}, {400, 48}, 40,
                                      palette["heartDeep"], Engine::FontWeight::Bold);
        heat.practiseRows.emplace_back(&text);
    }
    // Covers y from 140 to 260, the same place as the upper practice rows, so the message and the
    // rows are meant to be shown alternately.
    auto& nothing = CellText(side, "NothingToPractise", "", {0, 200}, {400, 120}, 34, palette["inkSoft"],
                             Engine::FontWeight::Regular);
    nothing.wrap = true;
    Kit::ScreenTexts::Show(nothing, Entry("Statistics", "NothingToPractise"));
    heat.nothingToPractise = Engine::Ref<SceneObject>(&nothing.GetSceneObject());

    // The latest facts: the ones answered most recently, a square on its own.
    auto& latest = Engine::Ui::CreateRect(side, "Latest", {0, -230}, {420, 460});
    auto& titles = Engine::Ui::CreateRect(latest, "Titles", {0, 190}, {420, 60});
    // The two titles, for several facts and for one, share one place. Each carries a State that
    // NewProblems refers to, and the plural title is the initial one.
    auto& titleMachine = titles.AddComponent<Infrastructure::StateMachine>();
    auto& several = Engine::Ui::CreateRect(titles, "Several", {0, 0}, {420, 60});
    auto& one = Engine::Ui::CreateRect(titles, "One", {0, 0}, {420, 60});
    Kit::ScreenTexts::Show(Kit::CreateLabel(several, "Title", "", {0, 0}, {420, 60}, 44, palette["ink"],
                                            Engine::FontWeight::Bold),
                           Entry("Statistics", "NewFacts"));
    Kit::ScreenTexts::Show(Kit::CreateLabel(one, "Title", "", {0, 0}, {420, 60}, 44, palette["ink"],
                                            Engine::FontWeight::Bold),
                           Entry("Statistics", "NewFact"));
    auto& newFacts = latest.AddComponent<NewProblems>();
    newFacts.rememberNewFactsTitle = Engine::Ref<Infrastructure::State>(&several.AddComponent<Infrastructure::State>());
    newFacts.rememberNewFactTitle = Engine::Ref<Infrastructure::State>(&one.AddComponent<Infrastructure::State>());
    titleMachine.initialState = newFacts.rememberNewFactsTitle;

    // An item: "7 × 8 = 56" in its five parts, found by their paths.
    auto item = [&palette](SceneObject& parent, const std::string& name, Vector2 position) {
        auto& object = Engine::Ui::CreateRect(parent, name, position, {400, 56});
        object.AddComponent<NewProblemItem>();
        auto& layout = Engine::Ui::CreateRect(object, "TextLayout", {0, 0}, {400, 56});
        auto& numbers = Engine::Ui::CreateRect(layout, "Numbers", {-60, 0}, {180, 56});
        const std::pair<const char*, float> parts[] = {{"Number1Part", -55}, {"SignPart", 0}, {"Number2Part", 55}};
        for (const auto& [part, x] : parts)
            CellText(numbers, part, "", {x, 0}, {64, 56}, 44, palette["ink"], Engine::FontWeight::Bold);
        CellText(layout, "EqualsPart", "", {50, 0}, {50, 56}, 44, palette["ink"], Engine::FontWeight::Bold);
        CellText(layout, "AnswerPart", "", {115, 0}, {80, 56}, 44, palette["forest"], Engine::FontWeight::Bold);
    };
    auto& rows = Engine::Ui::CreateRect(latest, "Several", {0, 0}, {420, 320});
    // Four rows of one item each, at y = 120, 58, -4 and -66.
    for (int row = 0; row < 4; ++row) {
        auto& line = Engine::Ui::CreateRect(rows, "Row" + std::to_string(row), {0, 120 - 62.0f * row}, {420, 60});
        line.AddComponent<NewProblemRow>();
        item(line, "Item", {0, 0});
    }
    // The layout for a single fact: one column with two items, at the heights of the first two
    // rows above, 120 and 58.
    auto& single = Engine::Ui::CreateRect(latest, "One", {0, 0}, {420, 320});
    auto& column = Engine::Ui::CreateRect(single, "Column", {0, 0}, {420, 320});
    column.AddComponent<NewProblemColumn>();
    item(column, "Item1", {0, 120});
    item(column, "Item2", {0, 58});
    newFacts.newProblemsLayout = Engine::Ref<SceneObject>(&rows);
    newFacts.newOneProblemLayout = Engine::Ref<SceneObject>(&single);
}

// The facts answered most recently, newest first, at most `count`.
std::vector<NewProblems::Fact> LatestFacts(std::size_t count) {
    // Points into the item list of the statistics, so the pointers are used only within this call;
    // the result holds copies of the numbers.
    std::vector<const Multiplication::Player::AnswerHistoryItem*> answered;
    const auto statistics = App::Player::GameState::Statistics();
    if (!statistics) return {};
    for (int index = 0; index < StatisticsData::Size; ++index) {
        const auto* item = SoundItemAt(index);
        // Leaves out facts with nothing but marked answers: 3 answers of which 3 are marked give 0
        // and are skipped, while 3 with 2 marked give 1 and are kept.
        if (!item || item->TotalNumberOfAnswers() - item->NumberOfMarkedAnswers() <= 0) continue;
        const auto date = item->LastAnswerDate();
        // Such dates do not count as a real time of answering; LastAnswerDateStatisticsTab applies
        // the same test. Without it, a date in year 9999 would sort before every real one.
        if (date == Infrastructure::DateTime::MinValue() || date.Year() >= 9999) continue;
        answered.push_back(item);
    }
    // A stable sort keeps facts with equal dates in table order, so the list does not change
    // between calls on the same data.
    std::stable_sort(answered.begin(), answered.end(),
                     [](const auto* a, const auto* b) { return a->LastAnswerDate() > b->LastAnswerDate(); });
    std::vector<NewProblems::Fact> facts;
    for (std::size_t i = 0; i < answered.size() && i < count; ++i)
        facts.push_back({answered[i]->Multiplier1, answered[i]->Multiplier2,
                         answered[i]->Multiplier1 * answered[i]->Multiplier2});
    return facts;
}

// Sets the latest facts each time the view opens (NewProblems shows them on its first frame).
class LatestFactsSource : public Engine::Component {
  public:
    Engine::Ref<NewProblems> target;

  protected:
    void Awake() override {
        if (target) target->problems = LatestFacts(4);
    }
};

} // namespace

SceneObject& BuildProgressView(SceneObject& canvas) {
    const Palette& palette = Palette::Game();
    auto& view = BuildView(canvas, ProgressViewName, Entry("Progress", "Title"));
    view.AddComponent<Analytics::AnalyticsTimerComponent>().namePrefix = "ProgressGrid";
    // The area sits 40 below the centre, which puts the header row's top edge at 295 - 40 + 27 =
    // 282. The summary above it ends at 318 - 25 = 293.
    auto& area = Engine::Ui::CreateRect(view, "Grid", {0, -40}, {1300, 900});
    BuildProgressCells(area);
    // Only the grid is mirrored. The summary, added afterwards to the view, is centred and needs
    // no other place.
    MirrorPlaces(area, nullptr);
    auto& summary = CellText(view, "Summary", "", {0, 318}, {1200, 50}, 36, palette["inkSoft"],
                             Engine::FontWeight::Regular);
    Kit::ScreenTexts::Show(summary, [](const Engine::Locale& locale) {
        // Counted inside the function, so the number is taken when the text is produced and not
        // when the view is built. Both orders count, 3 × 4 and 4 × 3 separately, which is why the
        // total is 12 × 12 = 144. That total is a literal and has to change together with the
        // grid's dimension.
        int known = 0;
        for (int first = 1; first <= ProgressGrid::Dimension; ++first)
            for (int second = 1; second <= ProgressGrid::Dimension; ++second)
                if (const auto* item = SoundItemAt(StatisticsData::IndexOf(first, second));
                    item && item->NumberOfCorrectAnswers() > 0)
                    ++known;
        return Entry("Progress", "Summary").GetLocalizedStringIn(locale, {std::to_string(known), "144"});
    });
    return view;
}

SceneObject& BuildStatisticsView(SceneObject& canvas) {
    const Palette& palette = Palette::Game();
    auto& view = BuildView(canvas, StatisticsViewName, Entry("Statistics", "Title"));
    view.AddComponent<Analytics::AnalyticsTimerComponent>().namePrefix = "Statistics";
    BuildModeCaption(view);

    // Tabs as tall as any button a finger meets in the game.
    auto& tabs = Engine::Ui::CreateRect(view, "Tabs", {0, 286}, {1320, 110});
    auto& group = tabs.AddComponent<Engine::ToggleGroup>();
    // The order here is the order of the tabs, and the first entry is the one selected at the
    // start.
    const TabChoice choices[] = {
        {"TabErrors", Attach<ErrorPercentageStatisticsTab>()},
        {"TabDate", Attach<LastAnswerDateStatisticsTab>()},
        {"TabLastRight", Attach<LastAnswerWasCorrectStatisticsTab>()},
        {"TabCorrect", Attach<NumberOfCorrectAnswersStatisticsTab>()},
        {"TabWrong", Attach<NumberOfErrorsStatisticsTab>()},
        {"TabRightWrong", Attach<NumberOfCorrectAndErrorAnswersStatisticsTab>()},
        {"TabInRow", Attach<NumberOfCorrectAnswersInRowStatisticTab>()},
    };
    // Over the table's thirteen columns, from the first one's left edge to the last one's right edge.
    constexpr float TabsLeft = -806.0f;
    // Eight tabs share the width of the table: (416 + 806) / 8 = 152.75 each. The first centre is
    // at -806 + 76.375 = -729.625. After seven steps the heat map's tab is at 339.625, and its
    // share ends exactly at 416.
    constexpr float TabPitch = (416.0f - TabsLeft) / 8.0f;
    float x = TabsLeft + TabPitch / 2;
    Engine::Toggle* first = nullptr;
    for (const auto& choice : choices) {
        auto& toggle = App::UI::Dialogs::CreateChoiceToggle(tabs, choice.key, "", {x, 0}, {TabPitch - 8, 108}, 30, &group,
                                                            Entry("Statistics", choice.key));
        TabLabelFits(toggle);
        choice.attach(toggle.GetSceneObject());
        if (!first) first = &toggle;
        x += TabPitch;
    }
    // Built apart from the others because it carries no StatisticsTab: StatisticsGridComponent
    // then keeps its last tab, while the subscription below swaps the two views.
    auto& heatToggle = App::UI::Dialogs::CreateChoiceToggle(tabs, "TabHeatMap", "", {x, 0}, {TabPitch - 8, 108}, 30,
                                                            &group, Entry("Statistics", "TabHeatMap"));
    TabLabelFits(heatToggle);
    // Gives the grid a tab to find when it activates. No change is announced, since nothing has
    // been switched by the user.
    first->SetIsOnWithoutNotify(true);

    auto& grid = Engine::Ui::CreateRect(view, "Grid", {0, 0}, {1, 1});
    HeaderCells(grid, StatisticsGrid, 0, Dimension, 34);
    // The rows get a parent of their own because StatisticsGridComponent walks the direct children
    // of its object.
    auto& rows = Engine::Ui::CreateRect(grid, "Rows", {0, 0}, {1, 1});
    BuildGridRows(rows);
    rows.AddComponent<StatisticsGridComponent>().group = Engine::Ref<Engine::ToggleGroup>(&group);

    auto& heatView = Engine::Ui::CreateRect(view, "HeatMap", {0, 0}, {1, 1});
    HeaderCells(heatView, StatisticsGrid, 0, Dimension, 34);
    auto& heatCells = Engine::Ui::CreateRect(heatView, "Cells", {0, 0}, {1, 1});
    // Sits on the view and not on `heatView`, because it also serves the practice list in the side
    // column, which stays visible while the number grid is shown.
    auto& heat = view.AddComponent<HeatMap>();
    BuildHeatCells(heatCells, heat);
    BuildSideColumn(view, heat);
    // Matches the heat map's toggle, which is off at the start.
    heatView.SetActive(false);

    const Engine::Ref<SceneObject> numbers(&grid);
    const Engine::Ref<SceneObject> colours(&heatView);
    // The grid and the heat map occupy the same place, so each change of the toggle shows one and
    // hides the other. The subscription is tied to the toggle's object and ends with it.
    heatToggle.OnValueChangedAsObservable()
        .Subscribe([numbers, colours](bool on) {
            if (colours) colours->SetActive(on);
            if (numbers) numbers->SetActive(!on);
        })
        .AddTo(heatToggle.GetSceneObject());

    // Relies on the names "Side" and "Latest" given in BuildSideColumn. The result is also the
    // subtree left out of the mirroring below.
    auto* latest = view.Find("Side/Latest");
    if (latest) {
        if (auto* newFacts = latest->GetComponent<NewProblems>())
            view.AddComponent<LatestFactsSource>().target = Engine::Ref<NewProblems>(newFacts);
    }
    // The latest facts keep their own order: they turn with the digits (see NewProblems).
    MirrorPlaces(view, latest);
    (void)palette;
    return view;
}

void OpenOnClick(Engine::Button& button, SceneObject& view) {
    // Works for views made by BuildView, which carry the variable; for another object the button
    // is left without any effect.
    if (auto* open = view.GetComponent<LocalBoolVariable>()) SetOpenOnClick(button, *open, true);
}

} // namespace Hollowpine::Multiplication::App::Statistics
