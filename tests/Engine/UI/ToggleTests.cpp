/*
 * Exercises toggles that share a group and one that stands alone, by taps and from code. The group
 * keeps one toggle on: turning one on turns the others off, and turning the last one off is
 * refused unless allowSwitchOff is set. The fixture puts three toggles side by side, so a tap at x
 * = -300, 0 or 300 picks a, b or c.
 */
#include "Engine/UI/Toggle.h"

#include "Engine/UI/UiFactory.h"
#include "UiTestSupport.h"

namespace Engine {
namespace {

class ToggleGroupTest : public Testing::UiTest {
protected:
    SceneObject& canvas = Ui::CreateCanvas("Canvas");
    // Declared before the toggles because each of them is given its address on creation.
    ToggleGroup& group = canvas.AddComponent<ToggleGroup>();
    Toggle& a = Ui::CreateToggle(canvas, "A", {-300, 0}, {100, 100}, &group);
    Toggle& b = Ui::CreateToggle(canvas, "B", {0, 0}, {100, 100}, &group);
    Toggle& c = Ui::CreateToggle(canvas, "C", {300, 0}, {100, 100}, &group);
};

// Nothing here sets a toggle, so a is on just by being the first to join the group.
TEST_F(ToggleGroupTest, OneIsOnFromTheStart) {
    EXPECT_EQ(group.ActiveToggles(), (std::vector<Toggle*>{&a}));
}

TEST_F(ToggleGroupTest, TappingAnotherMovesTheSelection) {
    std::vector<bool> aValues;
    auto subscription = a.OnValueChangedAsObservable().Subscribe([&aValues](bool v) { aValues.push_back(v); });
    TapCanvas({0, 0});
    EXPECT_EQ(group.ActiveToggles(), (std::vector<Toggle*>{&b}));
    // Exactly one notification: a hears that it went off, although the tap was on b.
    EXPECT_EQ(aValues, (std::vector<bool>{false}));
    TapCanvas({300, 0});
    EXPECT_EQ(group.GetFirstActiveToggle(), &c);
    subscription.Dispose();
}

TEST_F(ToggleGroupTest, TappingTheOneThatIsOnKeepsItOn) {
    TapCanvas({-300, 0});
    EXPECT_TRUE(a.IsOn());
    EXPECT_EQ(group.ActiveToggles().size(), 1u);
}

TEST_F(ToggleGroupTest, TurningTheLastOneOffFromCodeIsRefused) {
    a.SetIsOn(false);
    EXPECT_TRUE(a.IsOn());
    group.allowSwitchOff = true;
    a.SetIsOn(false);
    EXPECT_FALSE(group.AnyTogglesOn());
}

TEST_F(ToggleGroupTest, SettingOneOnFromCodeTurnsTheOthersOff) {
    c.SetIsOn(true);
    EXPECT_EQ(group.ActiveToggles(), (std::vector<Toggle*>{&c}));
    // The graphic follows the state even when the change comes from code.
    EXPECT_FALSE(a.graphic->Enabled());
    EXPECT_TRUE(c.graphic->Enabled());
}

TEST_F(ToggleGroupTest, ToggleWithoutGroupSwitchesBothWays) {
    // No group is passed, so the second tap may turn it off again.
    Toggle& free = Ui::CreateToggle(canvas, "Free", {0, 300}, {100, 100});
    TapCanvas({0, 300});
    EXPECT_TRUE(free.IsOn());
    TapCanvas({0, 300});
    EXPECT_FALSE(free.IsOn());
}

} // namespace
} // namespace Engine
