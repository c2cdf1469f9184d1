/*
 * Checks what the factory builds before a task is asked: touch sizes, key names, progress steps,
 * fade timelines and sound wiring. Most tests use the shared fixture, whose panel is already built
 * and has run one frame, then set a variable or play a timeline, run the frame loop and read the
 * resulting state. The content-sound test builds its own panel with the default options instead.
 */
#include "Engine/Audio/AudioMixerGroup.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/UI/CanvasGroup.h"
#include "Infrastructure/Audio/AudioManager.h"
#include "Infrastructure/Audio/GameAudio.h"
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
    // Passing true takes in inactive objects as well; the input methods are not all shown at once,
    // and the count below only adds up with the hidden ones.
    for (auto* button : built.root->GetComponentsInChildren<Engine::Button>(true)) {
        const auto size = button->GetSceneObject().GetComponent<Engine::RectTransform>()->Size();
        EXPECT_GE(size.x, SmallestTarget) << button->GetSceneObject().Path();
        EXPECT_GE(size.y, SmallestTarget) << button->GetSceneObject().Path();
        ++buttons;
    }
    // Back, the task's replay, four options, two keypads of twelve keys, proceed and the
    // explanation's background.
    EXPECT_EQ(buttons, 1 + 1 + 4 + 2 * 12 + 2);
}

TEST_F(TaskPanelFactoryTest, BothKeypadsHaveTheTenDigitsNamedAfterThemselves) {
    for (auto* keypad : {built.keyboardInput, built.newKeyboardInput}) {
        std::set<std::string> names;
        // The fixture's Key() finds digits by these object names, so renaming one breaks every
        // test that types.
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
    // A second of frames lets the fills reach their final alpha before they are read.
    app.RunFor(1.0);
    auto* six = &built.progressBar->sixStepsState->GetSceneObject();
    // Has to hold before the lambda below indexes the children.
    ASSERT_EQ(six->ChildCount(), 6);
    // Steps count from 0: with a progress of 2, steps 0 and 1 are lit and step 2 is dark.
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
    // Alpha alone would leave an invisible panel still catching taps, so the flag has to follow
    // the fade both ways.
    EXPECT_FALSE(group->blocksRaycasts);
    built.showPanelTimeline->Play();
    app.RunFor(1.0);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    EXPECT_TRUE(group->blocksRaycasts);
}

TEST(TaskPanelFactorySoundsTest, TheContentSoundsAreWiredToTheirMoments) {
    Engine::Application app;
    auto& canvas = Engine::Ui::CreateCanvas("Canvas");
    // The fixture clears audioFolder, so this test builds with the default options to get the
    // content clips.
    auto built = BuildTaskPanel(canvas);
    EXPECT_TRUE(built.panel->correctAnswerAudioClip);
    EXPECT_TRUE(built.panel->audioSource);
    // The casts give the three different input methods one common type, which the braced list
    // needs.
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

namespace {

// Every sound of the panel goes through the game mixer's sound-effects or interface
// group, so the sound switch silences all of them; the music group is left to the music.
TEST_F(TaskPanelFactoryTest, EverySoundGoesThroughTheSoundGroupsAndTheSoundSwitchSilencesIt) {
    using Hollowpine::Infrastructure::Audio::AudioManager;
    using Hollowpine::Infrastructure::Audio::GameAudio;
    const auto audio = GameAudio::Get();
    auto& manager = Engine::CreateObject("Audio").AddComponent<AudioManager>();
    // The manager is wired and given a frame before any gain is read.
    audio.Wire(manager);
    app.RunFrame();

    const auto sources = built.root->GetComponentsInChildren<Engine::AudioSource>(true);
    // Guards the loops below, which would pass on an empty list.
    ASSERT_GE(sources.size(), 6u) << "the panel, the back button, the keys and the task lines";
    std::set<std::string> groups;
    for (auto* source : sources) {
        ASSERT_TRUE(source->OutputAudioMixerGroup()) << source->GetSceneObject().Path();
        groups.insert(source->OutputAudioMixerGroup()->Name());
        // Audible at first, so that the silence measured later can be put down to the switch.
        EXPECT_GT(source->OutputAudioMixerGroup()->EffectiveGain(), 0.1f) << source->GetSceneObject().Path();
    }
    // Equality demands that both groups are in use and that no source goes to a third one.
    EXPECT_EQ(groups,
              (std::set<std::string>{std::string(GameAudio::SfxGroupName), std::string(GameAudio::UiGroupName)}));

    audio.sfxOnOffState->SetValue(false);
    app.RunFrame();
    for (auto* source : sources)
        EXPECT_LT(source->OutputAudioMixerGroup()->EffectiveGain(), 0.001f) << source->GetSceneObject().Path();
    // The state comes from GameAudio::Get() and not from the fixture, so it is switched on again
    // for whatever runs next.
    audio.sfxOnOffState->SetValue(true);
}

} // namespace
