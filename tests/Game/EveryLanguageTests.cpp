// Every string of every language as the game draws it: each character comes from a font
// that has it (no empty boxes), and on every screen each text fits its box once it has
// been sized down as far as it may go.
#include "Engine/Localization/LocalizationSettings.h"
#include "Engine/Localization/PoFile.h"
#include "Engine/Render/FontLibrary.h"
#include "Engine/Render/HeadlessRenderer.h"
#include "Engine/Render/TextRenderer.h"
#include "Engine/Text/Utf8.h"
#include "Engine/Storage/IPreferenceStore.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/RightToLeftText.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Selectable.h"
#include "Engine/UI/Text.h"
#include "Game/Scenes/StartUpSceneAssets.h"
#include "Infrastructure/Variables/GlobalBoolVariable.h"
#include "Multiplication/App/TaskPanel/KeyboardInputTaskPanel.h"
#include "Multiplication/App/TaskPanel/ProblemsDisplay.h"
#include "DialogScreens.h"
#include "GameScreens.h"
#include "ScreenCheck.h"
#include "MapScreens.h"

#include <SDL_ttf.h>
#include <unicode/uchar.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <sstream>

namespace {

using namespace Hollowpine;
using Game::Testing::Screen;
using Game::Testing::ScreenTour;

// The screens of the levels, the map and the album, the parents' section and the dialogs.
std::vector<Screen> AllScreens() {
    std::vector<Screen> all;
    all.insert(all.end(), std::begin(Game::Testing::Screens), std::end(Game::Testing::Screens));
    all.insert(all.end(), std::begin(Game::Testing::MapScreens), std::end(Game::Testing::MapScreens));
    all.insert(all.end(), std::begin(Game::Testing::DialogScreens), std::end(Game::Testing::DialogScreens));
    return all;
}

// The texts that show: those of the active scene and of what lives across scenes (dialogs).
std::vector<Engine::Text*> ShownTexts() { return Game::Testing::ShownComponents<Engine::Text>(); }

std::vector<std::string> LocaleCodes() {
    std::vector<std::string> codes;
    for (const auto& locale : Engine::LocalizationSettings::AvailableLocales()) codes.push_back(locale.Code());
    return codes;
}

// Characters that are not drawn as glyphs: spaces, controls and the invisible format
// characters (joiners, direction marks).
bool IsInvisible(char32_t c) {
    const auto category = u_charType(static_cast<UChar32>(c));
    return u_isspace(static_cast<UChar32>(c)) || category == U_CONTROL_CHAR || category == U_FORMAT_CHAR;
}

class EveryString : public ::testing::TestWithParam<std::string> {};

TEST_P(EveryString, IsDrawnWithFontsThatHaveEachOfItsCharacters) {
    const std::string code = GetParam();
    const auto po = Engine::PoFile::Read(Engine::LocalizationSettings::DefaultStringsFolder() + "/" + code + ".po");
    ASSERT_TRUE(po.Parsed()) << code;
    Engine::HeadlessRenderer renderer{Engine::HeadlessOptions{64, 64, false}};
    Engine::FontLibrary fonts;
    Engine::FontLibrary::SetTextLanguage(code);
    Engine::TextRenderer text{renderer, fonts};
    int checked = 0;
    for (const auto& entry : po.Entries())
        for (const std::string& translation : entry.translations) {
            for (const auto weight : {Engine::FontWeight::Regular, Engine::FontWeight::Bold}) {
                Engine::TextStyle style;
                style.fontSize = 40;
                style.weight = weight;
                for (const auto& line : text.Layout(translation, style))
                    for (const auto& run : line.runs) {
                        ASSERT_NE(run.font, nullptr) << code << " " << entry.context << ": no font for '" << run.utf8 << "'";
                        for (const char32_t c : Engine::Utf8::Decode(run.utf8)) {
                            if (IsInvisible(c)) continue;
                            ++checked;
                            EXPECT_TRUE(TTF_GlyphIsProvided32(run.font.get(), static_cast<Uint32>(c)))
                                << code << " " << entry.context << ": U+" << std::hex << static_cast<unsigned>(c)
                                << " in '" << run.utf8 << "' has no glyph in " << TTF_FontFaceFamilyName(run.font.get());
                        }
                    }
            }
        }
    Engine::FontLibrary::SetTextLanguage({});
    EXPECT_GT(checked, 100) << code << ": the file's texts were read";
}

INSTANTIATE_TEST_SUITE_P(Languages, EveryString, ::testing::ValuesIn(LocaleCodes()),
                         [](const auto& info) { return Game::Testing::ScreenTestName(info.param); });

// The texts of the active screen that do not fit their boxes, one line each.
std::vector<std::string> Overflows(const std::string& screen, const std::string& code) {
    std::vector<std::string> problems;
    for (auto* text : ShownTexts()) {
        if (text->GetText().empty() || !text->Enabled()) continue;
        {
            const auto* rect = text->GetSceneObject().GetComponent<Engine::RectTransform>();
            const auto bounds = text->LaidOutBounds();
            if (!rect || !bounds) continue;
            const Engine::Rect box = rect->LocalRect();
            // A pixel of slack for rounding at the drawn size.
            const bool wide = bounds->width > box.width + 2.0f;
            const bool tall = text->autoSize && bounds->height > box.height + 2.0f;
            if (!wide && !tall) continue;
            std::ostringstream line;
            line << screen << " in " << code << ": '" << text->GetSceneObject().Name() << "' (\"" << text->GetText()
                 << "\") needs " << bounds->width << " x " << bounds->height << " in a box of " << box.width << " x "
                 << box.height << " at size " << text->FontSize();
            problems.push_back(line.str());
        }
    }
    return problems;
}

class EveryScreenInEveryLanguage : public ::testing::TestWithParam<std::tuple<std::string, Screen>> {};

TEST_P(EveryScreenInEveryLanguage, EveryTextFitsItsBox) {
    const auto& [code, screen] = GetParam();
    ScreenTour tour;
    Engine::LocalizationSettings::SetSelectedLocale(Engine::Locale(code));
    Engine::FontLibrary::SetTextLanguage(code);
    screen.reach(tour);
    if (!HasFatalFailure()) {
        tour.scene.RenderFrame();
        for (const auto& problem : Overflows(screen.name, code)) ADD_FAILURE() << problem;
    }
    Engine::FontLibrary::SetTextLanguage({});
    Engine::LocalizationSettings::Reset();
}

INSTANTIATE_TEST_SUITE_P(Screens, EveryScreenInEveryLanguage,
                         ::testing::Combine(::testing::ValuesIn(LocaleCodes()), ::testing::ValuesIn(AllScreens())),
                         [](const auto& info) {
                             return Game::Testing::ScreenTestName(std::get<0>(info.param)) + "_" + Game::Testing::ScreenTestName(std::get<1>(info.param).name);
                         });

// The digits a child reading Arabic with Eastern digits would still see as Western ones.
class EasternDigits : public ::testing::TestWithParam<Screen> {};

TEST_P(EasternDigits, AreTheOnlyDigitsOfAnArabicScreen) {
    ScreenTour tour;
    Engine::Preferences::Current().SetString(Multiplication::App::Player::GameState::NumbersFormatKey, "EastArabic");
    Engine::LocalizationSettings::SetSelectedLocale(Engine::Locale("ar"));
    Engine::RightToLeftText::SetUseEastArabicNumbers(true);
    GetParam().reach(tour);
    if (!HasFatalFailure()) {
        tour.scene.RenderFrame();
        for (auto* text : ShownTexts()) {
            // A field kept left to right on purpose shows Western digits (the Western
            // choice of the numbers question).
            const auto* field = dynamic_cast<const Engine::RightToLeftText*>(text);
            if (field && !field->switchRTLModeBaseOnSelectedLocale && !field->rightToLeft) continue;
            const std::string shown = text->DisplayedText();
            EXPECT_EQ(shown.find_first_of("0123456789"), std::string::npos)
                << GetParam().name << ": '" << text->GetSceneObject().Name() << "' shows \"" << shown << "\"";
        }
    }
    Engine::RightToLeftText::SetUseEastArabicNumbers(false);
    Engine::LocalizationSettings::Reset();
}

INSTANTIATE_TEST_SUITE_P(Screens, EasternDigits, ::testing::ValuesIn(AllScreens()),
                         [](const auto& info) { return Game::Testing::ScreenTestName(info.param.name); });

TEST(NumbersQuestion, ShowsEachChoiceInItsOwnDigitsWhicheverIsChosen) {
    ScreenTour tour;
    Engine::Preferences::Current().SetString(Multiplication::App::Player::GameState::NumbersFormatKey, "EastArabic");
    Engine::LocalizationSettings::SetSelectedLocale(Engine::Locale("ar"));
    Engine::RightToLeftText::SetUseEastArabicNumbers(true);  // as the start of the game sets it from the store
    for (const auto& screen : Game::Testing::DialogScreens)
        if (std::string(screen.name) == "numbers-format") screen.reach(tour);
    std::map<std::string, std::string> labels;
    for (auto* text : ShownTexts())
        if (const auto* parent = text->GetSceneObject().Parent()) labels[parent->Name()] = text->DisplayedText();
    EXPECT_EQ(labels["NormalNumbers"], "123");
    EXPECT_EQ(labels["EastArabicNumbers"], "\u0661\u0662\u0663");
    Engine::LocalizationSettings::Reset();
}

// Where the named object of the shown dialog or screen lies, across the canvas.
float CentreX(const std::string& name) {
    for (auto* rect : Game::Testing::ShownComponents<Engine::RectTransform>())
        if (rect->GetSceneObject().Name() == name) return rect->CanvasCenter().x;
    ADD_FAILURE() << "no " << name;
    return 0;
}

class DialogReadingOrder : public ::testing::TestWithParam<std::string> {};

TEST_P(DialogReadingOrder, StartsFromTheSideTheLanguageIsReadFrom) {
    const bool rightToLeft = GetParam() != "en";
    ScreenTour tour;
    Engine::LocalizationSettings::SetSelectedLocale(Engine::Locale(GetParam()));
    for (const auto& screen : Game::Testing::DialogScreens)
        if (std::string(screen.name) == "numbers-format") screen.reach(tour);
    // The Eastern digits are the first choice, the answer that goes on the last button.
    EXPECT_EQ(CentreX("EastArabicNumbers") > CentreX("NormalNumbers"), rightToLeft);
    EXPECT_EQ(CentreX("OkButton") < CentreX("CancelButton"), rightToLeft);
    // The panel's own picture is not turned over: its shading stays where it is drawn.
    bool panelShown = false;
    for (auto* image : Game::Testing::ShownComponents<Engine::Image>())
        if (image->GetSceneObject().Name() == "Panel") {
            panelShown = true;
            EXPECT_GT(image->GetTransform().LossyScale().x, 0.0f);
        }
    EXPECT_TRUE(panelShown);
    Engine::LocalizationSettings::Reset();
}

INSTANTIATE_TEST_SUITE_P(Languages, DialogReadingOrder, ::testing::Values("en", "ar", "he"),
                         [](const auto& info) { return info.param; });

// The keypads write the answer into the task line, so their keys go the way the line
// is written: right to left only with Eastern Arabic digits (so only in Arabic), in
// school order with Western digits in every language, Hebrew too.
struct KeypadCase {
    const char* name;
    const char* locale;
    bool storedEasternDigits;
    bool newKeyboard;
    bool writtenRightToLeft;
};

void PrintTo(const KeypadCase& keypad, std::ostream* out) { *out << keypad.name; }

class KeypadReadingOrder : public ::testing::TestWithParam<KeypadCase> {};

TEST_P(KeypadReadingOrder, FollowsTheWayTheTaskLineIsWritten) {
    const KeypadCase& c = GetParam();
    ScreenTour tour;
    if (c.storedEasternDigits)
        Engine::Preferences::Current().SetString(Multiplication::App::Player::GameState::NumbersFormatKey, "EastArabic");
    Engine::LocalizationSettings::SetSelectedLocale(Engine::Locale(c.locale));
    Game::GameAssets::Get().useNewKeyboard->SetValue(c.newKeyboard);
    Game::Testing::FirstTask(tour, "1.6");
    ASSERT_FALSE(HasFatalFailure());
    Multiplication::App::TaskPanel::KeyboardInputTaskPanel* keypad = nullptr;
    for (auto* shown : Game::Testing::ShownComponents<Multiplication::App::TaskPanel::KeyboardInputTaskPanel>())
        keypad = shown;
    ASSERT_NE(keypad, nullptr);
    const auto x = [&](const Engine::Component* key) {
        return key->GetSceneObject().GetComponent<Engine::RectTransform>()->CanvasCenter().x;
    };
    const auto digit = [&](const std::string& name) -> const Engine::Component* {
        for (const auto& key : keypad->digitButtons)
            if (key->GetSceneObject().Name() == name) return key.Get();
        return nullptr;
    };
    auto* line = keypad->display->display.Get();
    EXPECT_EQ(line->rightToLeft, c.writtenRightToLeft);
    // The answer is deleted the way it was typed: the arrow points back along the line.
    const auto* arrow = keypad->deleteButton->GetSceneObject().GetComponentInChildren<Engine::Text>(true);
    EXPECT_EQ(arrow->GetTransform().LossyScale().x < 0, c.writtenRightToLeft);
    // The keys that end the answer stand where the line ends.
    EXPECT_EQ(x(keypad->enterButton.Get()) < x(digit("0")), c.writtenRightToLeft);
    if (!c.newKeyboard) {
        EXPECT_EQ(x(digit("1")) > x(digit("5")), c.writtenRightToLeft) << "rows of keys";
        EXPECT_EQ(x(keypad->deleteButton.Get()) < x(digit("5")), c.writtenRightToLeft);
    } else {
        EXPECT_LT(x(digit("1")), x(digit("3"))) << "a telephone's order in every language";
        EXPECT_EQ(x(keypad->deleteButton.Get()) > x(keypad->enterButton.Get()), c.writtenRightToLeft);
    }
    // The button that says the task again stays beside the back button, wherever the
    // language puts that one, and so clear of the hearts.
    const auto* panel = tour.Find("LevelCanvas/TaskPanel/TopBar");
    ASSERT_NE(panel, nullptr);
    EXPECT_LT(std::fabs(x(panel->Find("ReplayButton")->GetComponent<Engine::Button>()) -
                        x(panel->Find("BackButton")->GetComponent<Engine::Button>())),
              200.0f);
    // Every key stands on the board (1600 wide, its centre 150 right of the screen's).
    std::vector<const Engine::Component*> keys;
    for (const auto& key : keypad->digitButtons) keys.push_back(key.Get());
    keys.push_back(keypad->deleteButton.Get());
    keys.push_back(keypad->enterButton.Get());
    for (const auto* key : keys) {
        EXPECT_GT(x(key), 150.0f - 800.0f + 86.0f) << key->GetSceneObject().Name();
        EXPECT_LT(x(key), 150.0f + 800.0f - 86.0f) << key->GetSceneObject().Name();
    }
    // Every digit and the tick read as drawn.
    for (const auto& key : keypad->digitButtons)
        EXPECT_GT(key->GetSceneObject().GetComponentInChildren<Engine::Text>(true)->GetTransform().LossyScale().x, 0);
    Engine::LocalizationSettings::Reset();
}

INSTANTIATE_TEST_SUITE_P(
    Languages, KeypadReadingOrder,
    ::testing::Values(KeypadCase{"English", "en", false, false, false},
                      KeypadCase{"EnglishAfterAnArabicRunWithEasternDigits", "en", true, false, false},
                      KeypadCase{"Hebrew", "he", false, false, false},
                      KeypadCase{"ArabicWithWesternDigits", "ar", false, false, false},
                      KeypadCase{"ArabicWithEasternDigits", "ar", true, false, true},
                      KeypadCase{"HebrewNewKeyboard", "he", false, true, false},
                      KeypadCase{"ArabicWithEasternDigitsNewKeyboard", "ar", true, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Two controls of one canvas that overlap: a finger meant for one may press the other.
// Mirrored layouts of right-to-left languages move controls; none may land on another.
std::vector<std::string> OverlappingControls(const std::string& screen, const std::string& code) {
    struct Control {
        std::string name;
        const Engine::Canvas* canvas;
        float left, right, bottom, top;
    };
    std::vector<Control> controls;
    for (auto* selectable : Game::Testing::ShownComponents<Engine::Selectable>()) {
        if (!selectable->IsActiveAndEnabled() || !selectable->IsInteractable()) continue;
        const auto* rect = selectable->GetSceneObject().GetComponent<Engine::RectTransform>();
        if (!rect) continue;
        Control control{selectable->GetSceneObject().Name(), rect->RootCanvas(), 1e9f, -1e9f, 1e9f, -1e9f};
        for (const auto& corner : rect->CanvasCorners()) {
            control.left = std::min(control.left, corner.x);
            control.right = std::max(control.right, corner.x);
            control.bottom = std::min(control.bottom, corner.y);
            control.top = std::max(control.top, corner.y);
        }
        // A backdrop over the whole screen (tap anywhere to go on) lies under everything.
        const float area = (control.right - control.left) * (control.top - control.bottom);
        if (area >= 0.9f * 1920.0f * 1080.0f) continue;
        controls.push_back(control);
    }
    std::vector<std::string> problems;
    for (std::size_t i = 0; i < controls.size(); ++i)
        for (std::size_t j = i + 1; j < controls.size(); ++j) {
            const Control& a = controls[i];
            const Control& b = controls[j];
            if (a.canvas != b.canvas) continue;
            const float width = std::min(a.right, b.right) - std::max(a.left, b.left);
            const float height = std::min(a.top, b.top) - std::max(a.bottom, b.bottom);
            // Controls that touch or share a pixel of their edges are fine.
            if (width > 2.0f && height > 2.0f)
                problems.push_back(screen + " in " + code + ": '" + a.name + "' and '" + b.name + "' overlap");
        }
    return problems;
}

class MirroredScreens : public ::testing::TestWithParam<std::tuple<std::string, Screen>> {};

TEST_P(MirroredScreens, KeepEveryControlClearOfTheOthers) {
    const auto& [code, screen] = GetParam();
    ScreenTour tour;
    Engine::LocalizationSettings::SetSelectedLocale(Engine::Locale(code));
    screen.reach(tour);
    if (!HasFatalFailure()) {
        tour.scene.RenderFrame();
        for (const auto& problem : OverlappingControls(screen.name, code)) ADD_FAILURE() << problem;
    }
    Engine::LocalizationSettings::Reset();
}

INSTANTIATE_TEST_SUITE_P(Screens, MirroredScreens,
                         ::testing::Combine(::testing::Values("en", "ar", "he"), ::testing::ValuesIn(AllScreens())),
                         [](const auto& info) {
                             return Game::Testing::ScreenTestName(std::get<0>(info.param)) + "_" + Game::Testing::ScreenTestName(std::get<1>(info.param).name);
                         });



// The map's top row in every language: each button's label keeps clear of the button's
// rounded ends, and the pieces of the row (the trophy of a finished journey too) stand
// apart from each other, whichever side the language puts them on.
class MapTopRow : public ::testing::TestWithParam<std::string> {};

TEST_P(MapTopRow, LabelsKeepClearOfTheirButtonsEndsAndThePiecesStandApart) {
    constexpr float LabelMargin = 20.0f; // canvas units at each end of a button
    const std::string code = GetParam();
    ScreenTour tour;
    Engine::LocalizationSettings::SetSelectedLocale(Engine::Locale(code));
    Engine::FontLibrary::SetTextLanguage(code);
    Game::ShellAssets::Get().gameCompleted->SetValue(true);
    Game::Testing::SettledMap(tour);
    if (!HasFatalFailure()) {
        tour.scene.RenderFrame();
        for (const char* button : {"MapCanvas/InventoryButton", "MapCanvas/AlbumButton"}) {
            auto* object = tour.Find(button);
            ASSERT_NE(object, nullptr) << button;
            auto* label = object->GetComponentInChildren<Engine::Text>(true);
            ASSERT_NE(label, nullptr) << button;
            const auto bounds = label->LaidOutBounds();
            ASSERT_TRUE(bounds.has_value()) << button;
            const float width = object->GetComponent<Engine::RectTransform>()->LocalRect().width;
            EXPECT_LE(bounds->width + 2 * LabelMargin, width)
                << code << " " << button << ": \"" << label->GetText() << "\" needs " << bounds->width << " of "
                << width << " at size " << label->FontSize();
        }
        // Left and right ends on the canvas of the row's pieces; the place's name is the
        // banner of the place shown (the others wait beside the screen).
        std::vector<std::pair<std::string, std::pair<float, float>>> pieces;
        const auto span = [](const Engine::RectTransform& rect) {
            float left = 1e9f, right = -1e9f;
            for (const auto corner : rect.CanvasCorners()) {
                left = std::min(left, corner.x);
                right = std::max(right, corner.x);
            }
            return std::make_pair(left, right);
        };
        for (const char* name : {"MapCanvas/BackButton", "MapCanvas/InventoryButton", "MapCanvas/AlbumButton",
                                 "MapCanvas/Trophy"})
            pieces.emplace_back(name, span(*tour.Find(name)->GetComponent<Engine::RectTransform>()));
        for (auto* rect : Game::Testing::ShownComponents<Engine::RectTransform>())
            if (rect->GetSceneObject().Name() == "TitlePanel" && std::fabs(rect->CanvasCenter().x) < 100.0f)
                pieces.emplace_back("TitlePanel", span(*rect));
        ASSERT_EQ(pieces.size(), 5u);
        std::sort(pieces.begin(), pieces.end(), [](const auto& a, const auto& b) { return a.second.first < b.second.first; });
        for (std::size_t i = 1; i < pieces.size(); ++i)
            EXPECT_GE(pieces[i].second.first, pieces[i - 1].second.second)
                << code << ": " << pieces[i - 1].first << " and " << pieces[i].first << " overlap";
    }
    Game::ShellAssets::Get().gameCompleted->SetValue(false);
    Engine::FontLibrary::SetTextLanguage({});
    Engine::LocalizationSettings::Reset();
}

INSTANTIATE_TEST_SUITE_P(Languages, MapTopRow, ::testing::ValuesIn(LocaleCodes()),
                         [](const auto& info) { return Game::Testing::ScreenTestName(info.param); });

} // namespace
