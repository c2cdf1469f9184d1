/*
 * Drives a drop-down, an input field and a paged scroll list with injected taps, drags, keys and
 * text, then checks what each one shows, reports and lets through. The fixtures form a chain: the
 * base installs the input, the middle one adds a canvas and the subscriptions, and each widget's
 * fixture creates its widget and records its notifications in vectors. Injected input is handled
 * only when a frame runs, so the helpers inject first and run the app before a test reads any
 * state.
 */
#include "Engine/UI/Dropdown.h"
#include "Engine/UI/InputField.h"
#include "Engine/UI/ScrollList.h"

#include "Engine/UI/Button.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UiFactory.h"
#include "UiTestSupport.h"

#include <string>
#include <vector>

namespace Engine {
namespace {

class WidgetTest : public Testing::UiTest {
protected:
    // Made after the base fixture's constructor, so the input and the event system already exist.
    // Fixtures derived from this one build their widgets on this canvas in their own member
    // initialisers.
    SceneObject& canvas = Ui::CreateCanvas("Canvas");
    std::vector<Disposable> subscriptions;
    // The vectors of a derived fixture are already destroyed when this body runs, while the app is
    // still alive. Disposing here keeps the callbacks that write to those vectors from running
    // during the app's teardown.
    ~WidgetTest() override {
        for (auto& s : subscriptions) s.Dispose();
    }
    // Gives the centre in canvas units, the units TapCanvas takes. The object must have a
    // RectTransform, as the pointer is not checked.
    Vector2 CentreOf(const SceneObject& object) { return object.GetComponent<RectTransform>()->CanvasCenter(); }
};

// Drop-down

class DropdownTest : public WidgetTest {
protected:
    // Centred at y = 200 and 80 high, the control spans y = 160 to 240; the tests use the half
    // height of 40 to tell above from below.
    Dropdown& dropdown = Ui::CreateDropdown(canvas, "Choice", {"Apples", "Pears", "Plums"}, {0, 200}, {400, 80});
    std::vector<int> changes;
    DropdownTest() {
        // Subscribed before the first frame, so a notification sent during start-up would show up
        // in the list that the tests compare.
        subscriptions.push_back(dropdown.OnValueChangedAsObservable().Subscribe([this](int v) { changes.push_back(v); }));
        app.RunFrame();
    }
};

TEST_F(DropdownTest, ChoosingAnOptionSetsTheValueShowsItAndCloses) {
    EXPECT_EQ(dropdown.Value(), 0);
    EXPECT_EQ(dropdown.captionText->GetText(), "Apples");
    TapCanvas(CentreOf(dropdown.GetSceneObject()));
    ASSERT_TRUE(dropdown.IsExpanded());
    const auto items = dropdown.ItemObjects();
    ASSERT_EQ(items.size(), 3u);
    // The list opens under the control, in option order.
    EXPECT_LT(CentreOf(*items[0]).y, 200 - 40);
    // Canvas y grows upwards, so the first option has the largest y.
    EXPECT_GT(CentreOf(*items[0]).y, CentreOf(*items[2]).y);

    TapCanvas(CentreOf(*items[2]));
    EXPECT_EQ(dropdown.Value(), 2);
    EXPECT_EQ(dropdown.captionText->GetText(), "Plums");
    // One entry in all: opening and closing the list report nothing, and the choice is reported
    // once, by index.
    EXPECT_EQ(changes, std::vector<int>{2});
    EXPECT_FALSE(dropdown.IsExpanded());
}

TEST_F(DropdownTest, TappingElsewhereClosesWithoutAChangeAndHitsNothingBeneath) {
    auto& behind = Ui::CreateButton(canvas, "Behind", "", {0, -400}, {300, 100});
    int clicks = 0;
    subscriptions.push_back(behind.OnClickAsObservable().Subscribe([&clicks](Unit) { ++clicks; }));
    // First among the canvas's children, the button comes before the drop-down in sibling order.
    behind.GetSceneObject().SetSiblingIndex(0);
    TapCanvas(CentreOf(dropdown.GetSceneObject()));
    ASSERT_TRUE(dropdown.IsExpanded());
    TapCanvas({0, -400});
    EXPECT_FALSE(dropdown.IsExpanded());
    EXPECT_EQ(clicks, 0) << "the tap that closes the list is not passed on";
    EXPECT_TRUE(changes.empty());
    app.RunFrame();
    // The same point is tapped again with the list closed. The click that now arrives shows the
    // button could be hit there, so the zero above was the open list's doing.
    TapCanvas({0, -400});
    EXPECT_EQ(clicks, 1);
}

TEST_F(DropdownTest, OpensAboveWhenThereIsNoRoomBelow) {
    // At y = -480 the control reaches down to -520, which leaves 20 units above the canvas's lower
    // edge at -540. The options must therefore lie between the control's top at -440 and the
    // canvas's top at 540.
    dropdown.GetComponent<RectTransform>()->SetAnchoredPosition({0, -480});
    TapCanvas({0, -480});
    ASSERT_TRUE(dropdown.IsExpanded());
    for (SceneObject* item : dropdown.ItemObjects()) {
        EXPECT_GT(CentreOf(*item).y, -480 + 40);
        EXPECT_LT(CentreOf(*item).y, 540);
    }
}

TEST_F(DropdownTest, ALongListIsAGridOfFullSizeOptionsOnTheCanvas) {
    std::vector<std::string> options;
    for (int i = 0; i < 37; ++i) options.push_back("Language " + std::to_string(i));
    // 37 options of 110 units need 4070 in one column, but the canvas is 1080 high. At most nine
    // fit in a column, so the list needs at least five columns to stay on the canvas at full
    // height.
    dropdown.SetOptions(options);
    dropdown.itemHeight = 110;
    TapCanvas(CentreOf(dropdown.GetSceneObject()));
    ASSERT_TRUE(dropdown.IsExpanded());
    const auto items = dropdown.ItemObjects();
    ASSERT_EQ(items.size(), 37u);
    for (SceneObject* item : items) {
        const auto corners = item->GetComponent<RectTransform>()->CanvasCorners();
        EXPECT_NEAR(corners[1].y - corners[0].y, 110, 0.01) << "options keep their height";
        for (const Vector2& corner : corners) {
            EXPECT_GE(corner.x, -960.0f);
            EXPECT_LE(corner.x, 960.0f);
            EXPECT_GE(corner.y, -540.0f);
            EXPECT_LE(corner.y, 540.0f);
        }
    }
    // Down the first column, then on to the next one.
    EXPECT_GT(CentreOf(*items[0]).y, CentreOf(*items[1]).y);
    EXPECT_LT(CentreOf(*items[0]).x, CentreOf(*items[36]).x);
    // An option well past the first column must take a tap as well as be drawn.
    TapCanvas(CentreOf(*items[30]));
    EXPECT_EQ(dropdown.Value(), 30);
}

TEST_F(DropdownTest, NonInteractableDropdownStaysClosed) {
    dropdown.SetInteractable(false);
    TapCanvas(CentreOf(dropdown.GetSceneObject()));
    EXPECT_FALSE(dropdown.IsExpanded());
    // Switched back on so that the second half tests the group alone: a CanvasGroup on the parent
    // canvas must block the drop-down even though its own flag allows it.
    dropdown.SetInteractable(true);
    canvas.AddComponent<CanvasGroup>().interactable = false;
    TapCanvas(CentreOf(dropdown.GetSceneObject()));
    EXPECT_FALSE(dropdown.IsExpanded());
}

TEST_F(DropdownTest, ValueIsClampedAndKeptWhenOptionsChange) {
    dropdown.SetValue(7);
    EXPECT_EQ(dropdown.Value(), 2);
    dropdown.SetOptions({"One", "Two", "Three", "Four"});
    EXPECT_EQ(dropdown.Value(), 2);
    EXPECT_EQ(dropdown.captionText->GetText(), "Three");
    dropdown.SetOptions({"Only"});
    EXPECT_EQ(dropdown.Value(), 0);
    dropdown.SetOptions({});
    EXPECT_EQ(dropdown.Value(), -1);
    // SetValue(7) is clamped to 2 and reported as 2. Going to four options keeps 2 and reports
    // nothing, one option forces 0, and an empty list gives -1, which stands for no choice.
    EXPECT_EQ(changes, (std::vector<int>{2, 0, -1}));
    dropdown.SetValueWithoutNotify(0);
    EXPECT_EQ(changes.size(), 3u);
}

// Input field

class InputFieldTest : public WidgetTest {
protected:
    InputField& field = Ui::CreateInputField(canvas, "Name", "Your name", {0, 0}, {600, 90});
    // The first list gets the text at each change, the second the text at each end of an edit.
    std::vector<std::string> values, ends;
    InputFieldTest() {
        subscriptions.push_back(field.OnValueChangedAsObservable().Subscribe([this](const std::string& v) { values.push_back(v); }));
        subscriptions.push_back(field.OnEndEditAsObservable().Subscribe([this](const std::string& v) { ends.push_back(v); }));
        app.RunFrame();
    }
    // The whole string is injected at once and handled in a single frame.
    void Type(const std::string& text) {
        Input::InjectText(text);
        app.RunFrame();
    }
    void Press(Key key) {
        Input::InjectKey(key);
        app.RunFrame();
    }
};

TEST_F(InputFieldTest, KeyboardReachesTheFieldOnlyAfterATap) {
    // Text that arrives without focus is dropped, not kept for later: it is missing from the text
    // checked after the tap.
    Type("ignored");
    EXPECT_EQ(field.GetText(), "");
    TapCanvas({0, 0});
    ASSERT_TRUE(field.IsFocused());
    Type("Zoë");
    Type(" 7");
    EXPECT_EQ(field.GetText(), "Zoë 7");
    // The caret counts characters, not bytes: the text has five characters but takes six bytes in
    // UTF-8.
    EXPECT_EQ(field.CaretPosition(), 5);
    EXPECT_EQ(values.back(), "Zoë 7");
}

TEST_F(InputFieldTest, CaretKeysEditAroundTheCaret) {
    TapCanvas({0, 0});
    Type("abcd");
    // Typing leaves the caret at 4 and two steps left put it at 2, between b and c. Backspace
    // takes b and moves the caret to 1; Delete takes c and leaves it there.
    Press(Key::Left);
    Press(Key::Left);
    Press(Key::Backspace);  // removes b
    EXPECT_EQ(field.GetText(), "acd");
    Press(Key::Delete);  // removes c
    EXPECT_EQ(field.GetText(), "ad");
    Press(Key::Home);
    Type("é");
    EXPECT_EQ(field.GetText(), "éad");
    // One character was inserted at the start, so the caret is at 1, although that character takes
    // two bytes.
    EXPECT_EQ(field.CaretPosition(), 1);
    Press(Key::End);
    Press(Key::Delete);  // nothing after the caret
    Press(Key::Right);
    EXPECT_EQ(field.GetText(), "éad");
    EXPECT_EQ(field.CaretPosition(), 3);
}

TEST_F(InputFieldTest, EnterOrATapElsewhereEndsTheEdit) {
    TapCanvas({0, 0});
    Type("Ada");
    Press(Key::Enter);
    EXPECT_FALSE(field.IsFocused());
    EXPECT_EQ(ends, std::vector<std::string>{"Ada"});
    Type("x");
    EXPECT_EQ(field.GetText(), "Ada");

    TapCanvas({0, 0});
    ASSERT_TRUE(field.IsFocused());
    // The field spans y = -45 to 45, so this tap lands outside it. The edit's end is reported even
    // though nothing was typed this time.
    TapCanvas({0, 400});
    EXPECT_FALSE(field.IsFocused());
    EXPECT_EQ(ends.size(), 2u);
}

TEST_F(InputFieldTest, PlaceholderShowsOnlyWhileEmptyAndNotEditing) {
    ASSERT_TRUE(field.placeholder);
    EXPECT_TRUE(field.placeholder->GetSceneObject().ActiveSelf());
    // Focus alone hides the placeholder while the text is still empty. Ending the edit without
    // text brings it back, and text set from code hides it without any focus.
    TapCanvas({0, 0});
    EXPECT_FALSE(field.placeholder->GetSceneObject().ActiveSelf());
    Press(Key::Enter);
    EXPECT_TRUE(field.placeholder->GetSceneObject().ActiveSelf());
    field.SetText("Kai");
    EXPECT_FALSE(field.placeholder->GetSceneObject().ActiveSelf());
    EXPECT_EQ(field.textComponent->GetText(), "Kai");
}

// A limit of 0 means no limit: the cases that use it keep every character their content type
// allows.
struct FilterCase {
    const char* name;
    InputContentType type;
    int limit;
    const char* typed;
    const char* expected;
};

// The field's fixture is already a gtest Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class InputFilter : public InputFieldTest, public ::testing::WithParamInterface<FilterCase> {};

TEST_P(InputFilter, KeepsOnlyWhatTheFieldAllows) {
    field.contentType = GetParam().type;
    field.characterLimit = GetParam().limit;
    TapCanvas({0, 0});
    Type(GetParam().typed);
    EXPECT_EQ(field.GetText(), GetParam().expected);
    // The edit is ended first, so the same raw text now arrives through SetText and not through
    // the keyboard. It must replace the text: appended, 1984 would become 19841984.
    field.DeactivateInputField();
    field.SetText(GetParam().typed);
    EXPECT_EQ(field.GetText(), GetParam().expected) << "setting from code filters alike";
}

// The first case has four characters in eight bytes and keeps three characters in six bytes. In
// the third, the minus sign goes as the letter does, so 19a8-4 becomes 1984. The names become part
// of the test names, so they must be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, InputFilter,
    ::testing::Values(FilterCase{"LimitCountsCharactersNotBytes", InputContentType::Standard, 3, "äöüß", "äöü"},
                      FilterCase{"LineBreaksAndTabsAreDropped", InputContentType::Standard, 0, "a\nb\tc", "abc"},
                      FilterCase{"NumbersKeepDigitsOnly", InputContentType::IntegerNumber, 0, "19a8-4", "1984"},
                      FilterCase{"NumbersWithLimit", InputContentType::IntegerNumber, 4, "20251", "2025"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(InputFieldTest, NonInteractableFieldTakesNoFocus) {
    field.SetInteractable(false);
    TapCanvas({0, 0});
    EXPECT_FALSE(field.IsFocused());
}

// Scroll list

class ScrollListTest : public WidgetTest {
protected:
    // A page is as wide as the list, so the content moves 800 units per page.
    ScrollList& list = Ui::CreateScrollList(canvas, "Pages", {0, 0}, {800, 400});
    std::vector<int> pages;
    // Set by Build, and only when it makes at least two pages.
    Button* buttonOnPage1 = nullptr;

    void Build(int count, int startingPage) {
        for (int i = 0; i < count; ++i) {
            SceneObject& page = Ui::AddPage(list, "Page " + std::to_string(i));
            if (i == 1) buttonOnPage1 = &Ui::CreateButton(page, "Go", "Go", {0, 0}, {200, 100});
        }
        // Set before the first frame, where the list takes up its starting page. A test that needs
        // another option, such as rightToLeft, sets it before calling Build.
        list.startingPage = startingPage;
        subscriptions.push_back(list.OnPageChangedAsObservable().Subscribe([this](int p) { pages.push_back(p); }));
        app.RunFrame();
    }
    void Drag(float dx) {
        // Starts at the list's centre; a negative distance drags to the left. The half second
        // afterwards lets the page settle, so that the offset can be compared with its resting
        // value.
        Input::InjectDrag(Input::Mapping().CanvasToWindow({0, 0}), Input::Mapping().CanvasToWindow({dx, 0}), 8);
        app.RunFor(0.5);
    }
};

TEST_F(ScrollListTest, StartsOnTheStartingPageWithPagesSideBySide) {
    Build(3, 1);
    EXPECT_EQ(list.CurrentPage(), 1);
    EXPECT_FLOAT_EQ(list.ContentOffset(), -800.0f);
    // Page 1 is the one in view: its button sits in the list's centre and takes taps.
    int clicks = 0;
    subscriptions.push_back(buttonOnPage1->OnClickAsObservable().Subscribe([&clicks](Unit) { ++clicks; }));
    TapCanvas({0, 0});
    EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollListTest, StartingPageIsClampedToThePages) {
    Build(2, 5);
    EXPECT_EQ(list.CurrentPage(), 1);
}

TEST_F(ScrollListTest, DragsTurnPagesOnlyPastTheThreshold) {
    Build(3, 0);
    Drag(-100);  // an eighth of a page: back to page 0
    EXPECT_EQ(list.CurrentPage(), 0);
    EXPECT_NEAR(list.ContentOffset(), 0.0f, 0.01f);
    // 300 of 800 units is three eighths of a page and enough to turn it, so the threshold lies
    // between this and the eighth above.
    Drag(-300);
    EXPECT_EQ(list.CurrentPage(), 1);
    EXPECT_NEAR(list.ContentOffset(), -800.0f, 0.01f);
    Drag(300);
    EXPECT_EQ(list.CurrentPage(), 0);
    Drag(300);  // nothing before the first page
    EXPECT_EQ(list.CurrentPage(), 0);
    EXPECT_NEAR(list.ContentOffset(), 0.0f, 0.01f);
    // Neither the start on page 0 nor the two drags that fell back are reported, only real changes
    // of page.
    EXPECT_EQ(pages, (std::vector<int>{1, 0}));
}

// For right-to-left readers the pages follow each other from the right: the next page
// lies to the left and comes in with a drag to the right.
TEST_F(ScrollListTest, RightToLeftPagesRunFromTheRight) {
    list.rightToLeft = true;
    Build(3, 0);
    // With three pages the offset of page i is -(2 - i) * 800: -1600 for page 0, -800 for page 1
    // and 0 for page 2.
    EXPECT_NEAR(list.ContentOffset(), -1600.0f, 0.01f) << "the first page is the rightmost";
    // Child i of the content stays page i in this direction too; only the positions are mirrored.
    const auto pageX = [&](int i) {
        return list.content->GetSceneObject().GetChild(i)->GetComponent<RectTransform>()->AnchoredPosition().x;
    };
    EXPECT_GT(pageX(0), pageX(1));
    EXPECT_GT(pageX(1), pageX(2));
    Drag(-300);  // nothing before the first page
    EXPECT_EQ(list.CurrentPage(), 0);
    Drag(300);
    EXPECT_EQ(list.CurrentPage(), 1);
    EXPECT_NEAR(list.ContentOffset(), -800.0f, 0.01f);
    list.NextPage();
    app.RunFor(0.5);
    EXPECT_EQ(list.CurrentPage(), 2);
    EXPECT_NEAR(list.ContentOffset(), 0.0f, 0.01f);
    // Page 1 in view again: its button in the centre takes the tap.
    list.SetPage(1, false);
    app.RunFrame();
    int clicks = 0;
    subscriptions.push_back(buttonOnPage1->OnClickAsObservable().Subscribe([&clicks](Unit) { ++clicks; }));
    TapCanvas({0, 0});
    EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollListTest, DragOverAButtonScrollsWithoutClickingIt) {
    Build(3, 1);
    int clicks = 0;
    subscriptions.push_back(buttonOnPage1->OnClickAsObservable().Subscribe([&clicks](Unit) { ++clicks; }));
    // The drag starts on page 1's button, which covers the list's centre, so the press begins on
    // the button and must still end without a click.
    Drag(-300);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(list.CurrentPage(), 2);
}

TEST_F(ScrollListTest, ContentOutsideTheListIsNotHittable) {
    Build(3, 0);
    // Page 1's button lies right of the list (x = 800), clipped away.
    int clicks = 0;
    subscriptions.push_back(buttonOnPage1->OnClickAsObservable().Subscribe([&clicks](Unit) { ++clicks; }));
    // The list ends at x = 400 and the canvas at 960, so the point is on the canvas and on the
    // button's rectangle; only the list's clipping keeps the tap away.
    TapCanvas({800, 0});
    EXPECT_EQ(clicks, 0);
}

} // namespace
} // namespace Engine
