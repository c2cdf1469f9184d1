#include "Engine/UI/CanvasGroup.h"
#include "Infrastructure/State.h"
#include "Multiplication/App/TaskPanel/PanelWidgets.h"
#include "Multiplication/App/TaskPanel/ProgressBar.h"
#include "TaskPanelTestSupport.h"

#include <set>

using namespace Hollowpine::Multiplication::App::TaskPanel;
using namespace Hollowpine::Multiplication::App::TaskPanel::Testing;

namespace {

class TaskPanelFactoryTest : public TaskPanelFixture {};

// About 12 mm on a 10-inch tablet showing the 1920-unit-wide canvas.
constexpr float SmallestTarget = 110.0f;

TEST_F(TaskPanelFactoryTest, EveryButtonAndKeyIsLargeEnoughForAChildsFinger) {
    int buttons = 0;
    for (auto* button : built.root->GetComponentsInChildren<Engine::Button>(true)) {
        const auto size = button->GetSceneObject().GetComponent<Engine::RectTransform>()->Size();
        EXPECT_GE(size.x, SmallestTarget) << button->GetSceneObject().Path();
        EXPECT_GE(size.y, SmallestTarget) << button->GetSceneObject().Path();
        ++buttons;
    }
    // Back, four options, two keypads of twelve keys, proceed and the explanation's background.
    EXPECT_EQ(buttons, 1 + 4 + 2 * 12 + 2);
}

TEST_F(TaskPanelFactoryTest, BothKeypadsHaveTheTenDigitsNamedAfterThemselves) {
    for (auto* keypad : {built.keyboardInput, built.newKeyboardInput}) {
        std::set<std::string> names;
        for (auto& key : keypad->digitButtons)
            names.insert(key->GetSceneObject().Name());
        EXPECT_EQ(names, (std::set<std::string>{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}));
        EXPECT_NE(keypad->deleteButton.Get(), nullptr);
        EXPECT_NE(keypad->enterButton.Get(), nullptr);
        EXPECT_GE(keypad->display->display->fontSize, 150.0f) << "the task line reads across a room";
    }
    EXPECT_GE(built.choiceInput->display->display->fontSize, 150.0f);
}

TEST_F(TaskPanelFactoryTest, TheProgressStepsLightUpWithTheSolvedTasks) {
    built.progressBar->SetupFor(6);
    progress->SetValue(2);
    app.RunFor(1.0);
    auto* six = &built.progressBar->sixStepsState->GetSceneObject();
    ASSERT_EQ(six->ChildCount(), 6);
    auto lit = [&](int step) { return six->GetChild(step)->Find("Fill")->GetComponent<CanvasGroupAlpha>()->Alpha(); };
    EXPECT_FLOAT_EQ(lit(0), 1.0f);
    EXPECT_FLOAT_EQ(lit(1), 1.0f);
    EXPECT_FLOAT_EQ(lit(2), 0.0f);
    progress->SetValue(3);
    app.RunFor(1.0);
    EXPECT_FLOAT_EQ(lit(2), 1.0f);
    EXPECT_FLOAT_EQ(lit(3), 0.0f);
}

TEST_F(TaskPanelFactoryTest, TheShowAndHideTimelinesFadeThePanelAndAHiddenPanelLetsTapsThrough) {
    auto* group = built.root->GetComponent<Engine::CanvasGroup>();
    built.hidePanelTimeline->Play();
    app.RunFor(1.0);
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);
    EXPECT_FALSE(group->blocksRaycasts);
    built.showPanelTimeline->Play();
    app.RunFor(1.0);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    EXPECT_TRUE(group->blocksRaycasts);
}

TEST(TaskPanelFactorySoundsTest, TheContentSoundsAreWiredToTheirMoments) {
    Engine::Application app;
    auto& canvas = Engine::Ui::CreateCanvas("Canvas");
    auto built = BuildTaskPanel(canvas);
    EXPECT_TRUE(built.panel->correctAnswerAudioClip);
    EXPECT_TRUE(built.panel->audioSource);
    for (ProblemInputMethodComponent* method : {static_cast<ProblemInputMethodComponent*>(built.choiceInput),
                                                static_cast<ProblemInputMethodComponent*>(built.keyboardInput),
                                                static_cast<ProblemInputMethodComponent*>(built.newKeyboardInput)}) {
        EXPECT_TRUE(method->display->displayDigitAudioClip);
        EXPECT_TRUE(method->display->wrongAnswerAudioClip);
        EXPECT_TRUE(method->display->audioSource);
    }
    for (auto& key : built.keyboardInput->digitButtons) {
        auto* sound = key->GetSceneObject().GetComponent<ClickSound>();
        ASSERT_NE(sound, nullptr);
        EXPECT_TRUE(sound->clip);
    }
}

} // namespace
