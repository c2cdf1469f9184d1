#pragma once
// A whole task panel, built by the factory on a reference canvas, with the frame loop,
// input and event system of a headless run, the lives and progress variables and a
// fresh preference store. Time moves only by whole fixed steps of the frame loop.
#include "Engine/Async/Task.h"
#include "Engine/Core/Application.h"
#include "Engine/Core/Asset.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Input/Input.h"
#include "Engine/Storage/IPreferenceStore.h"
#include "Engine/Storage/MemoryPreferenceStore.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UiFactory.h"
#include "Infrastructure/Settings/SettingsBoolVariable.h"
#include "Infrastructure/Variables/GlobalIntegerVariable.h"
#include "Multiplication/App/Player/GameState.h"
#include "Multiplication/App/Problems/MultiplicationProblem.h"
#include "Multiplication/App/TaskPanel/ChoiceSelectionTaskPanel.h"
#include "Multiplication/App/TaskPanel/KeyboardInputTaskPanel.h"
#include "Multiplication/App/TaskPanel/MultiplicationErrorModal.h"
#include "Multiplication/App/TaskPanel/OptionButton.h"
#include "Multiplication/App/TaskPanel/ProblemsDisplay.h"
#include "Multiplication/App/TaskPanel/TaskPanel.h"
#include "Multiplication/App/TaskPanel/TaskPanelFactory.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace Hollowpine::Multiplication::App::TaskPanel::Testing {

using Problems::InputType;
using Problems::MultiplicationProblem;

inline constexpr double Frame = 1.0 / 60.0;

class TaskPanelFixture : public ::testing::Test {
  protected:
    TaskPanelFixture() {
        Engine::Input::Install();
        Engine::Input::SetScreenSize({1920, 1080});
        events = std::make_unique<Engine::EventSystem>();
        Engine::Preferences::SetCurrent(std::make_shared<Engine::MemoryPreferenceStore>());
        Player::GameState::ForgetAll();
        lives = Engine::Assets::Create<Infrastructure::Variables::GlobalIntegerVariable>("PlayersHealths");
        lives->InitialValue = 3;
        lives->Reset();
        progress = Engine::Assets::Create<Infrastructure::Variables::GlobalIntegerVariable>("Progress");
        useNewKeyboard = Engine::Assets::Create<Infrastructure::Settings::SettingsBoolVariable>("UseNewKeyboard");
        useNewKeyboard->settingsKeyName = "Settings.UseNewKeyboard";
        canvas = &Engine::Ui::CreateCanvas("Canvas");
        TaskPanelFactoryOptions options;
        options.playersHealths = lives.get();
        options.progress = progress.get();
        options.useNewKeyboardVariable = useNewKeyboard.get();
        options.audioFolder.clear();
        built = BuildTaskPanel(*canvas, options);
        app.RunFrame();
    }
    ~TaskPanelFixture() override { Player::GameState::ForgetAll(); }

    static MultiplicationProblem Choice(int a, int b) { return {a, b, InputType::Choice}; }
    static MultiplicationProblem Typed(int a, int b) { return {a, b, InputType::Input}; }

    // Asks on the whole panel and runs until the task line has been written out.
    Engine::Task<bool> Ask(const MultiplicationProblem& problem) {
        auto task = built.panel->ResolveTask(problem, nullptr);
        app.RunFor(2.0);
        return task;
    }

    OptionButton& OptionWith(bool correct) {
        const int answer = built.panel->Current()->Problem()->CorrectAnswer();
        for (auto* option : built.optionButtons)
            if ((option->Value() == answer) == correct) return *option;
        throw std::logic_error("no such option");
    }

    // A real tap on the screen at the centre of a control, handled in the next frame.
    static void InjectTapOn(const Engine::Component& control) {
        Engine::Input::InjectTapAtCanvas(
            control.GetSceneObject().GetComponent<Engine::RectTransform>()->CanvasCenter());
    }
    void TapOn(const Engine::Component& control) {
        InjectTapOn(control);
        app.RunFrame();
    }

    Engine::Button& Key(KeyboardInputTaskPanel& keypad, const std::string& name) {
        for (auto& key : keypad.digitButtons)
            if (key->GetSceneObject().Name() == name) return *key;
        if (name == "Delete") return *keypad.deleteButton;
        if (name == "Enter") return *keypad.enterButton;
        throw std::logic_error("no key " + name);
    }
    // Taps the keys of `keys` one by one ("12D" is 1, 2, delete; "E" is enter).
    void Type(KeyboardInputTaskPanel& keypad, const std::string& keys) {
        for (char key : keys) {
            const std::string name = key == 'D' ? "Delete" : key == 'E' ? "Enter" : std::string(1, key);
            TapOn(Key(keypad, name));
        }
    }

    Engine::Application app;
    std::unique_ptr<Engine::EventSystem> events;
    std::shared_ptr<Infrastructure::Variables::GlobalIntegerVariable> lives;
    std::shared_ptr<Infrastructure::Variables::GlobalIntegerVariable> progress;
    std::shared_ptr<Infrastructure::Settings::SettingsBoolVariable> useNewKeyboard;
    Engine::SceneObject* canvas = nullptr;
    TaskPanelObjects built;
};

} // namespace Hollowpine::Multiplication::App::TaskPanel::Testing
