#pragma once
// The whole game headless at 1920 x 1080 with pixels, and the ways to walk it to each of
// its screens as a child would get there: load a scene, tap on, answer tasks rightly or
// wrongly. Buttons are pressed as the player's finger would, only once they can be.
#include "Engine/Core/Application.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Input/Input.h"
#include "Engine/Render/HeadlessRenderer.h"
#include "Engine/Storage/EncryptedPreferences.h"
#include "Engine/Storage/MemoryPreferenceStore.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/SceneRenderer.h"
#include "Game/Scenes/CreditsScene.h"
#include "Game/Scenes/GalleryScene.h"
#include "Game/Scenes/LevelListScene.h"
#include "Game/Scenes/LevelScene.h"
#include "Game/Scenes/LoadingScene.h"
#include "Game/Scenes/MapScene.h"
#include "Game/Scenes/ParentsScene.h"
#include "Game/Scenes/PhotoAlbumScene.h"
#include "Game/Scenes/SettingsScene.h"
#include "Multiplication/App/Player/GameState.h"
#include "Multiplication/Localization/LocalizationSelectedLocale.h"
#include "Engine/UI/RightToLeftText.h"
#include "Multiplication/App/Problems/MultiplicationProblemTypeHelper.h"
#include "Multiplication/App/TaskPanel/ChoiceSelectionTaskPanel.h"
#include "Multiplication/App/TaskPanel/KeyboardInputTaskPanel.h"
#include "Multiplication/App/TaskPanel/MultiplicationErrorModal.h"
#include "Multiplication/App/TaskPanel/OptionButton.h"
#include "Multiplication/App/TaskPanel/TaskPanel.h"

#include "TapWhenReady.h"

#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Hollowpine::Game::Testing {

// The components of active objects on the screen and in what lives across scenes (the
// dialogs over it), in the order they are found.
template <class T>
std::vector<T*> ShownComponents() {
    std::vector<T*> found;
    for (auto* scene : {&Engine::SceneManager::ActiveScene(), &Engine::SceneManager::PersistentScene()})
        for (const auto& root : scene->RootObjects())
            for (auto* component : root->template GetComponentsInChildren<T>(false)) found.push_back(component);
    return found;
}

namespace TP = Multiplication::App::TaskPanel;
using Multiplication::App::Problems::MultiplicationProblemType;

class ScreenTour {
  public:
    ScreenTour() {
        Engine::Log::SetConsoleEnabled(false);
        Engine::Preferences::SetCurrent(std::make_shared<Engine::MemoryPreferenceStore>());
        Engine::EncryptedPreferences::SetKey(std::vector<unsigned char>(32, 3));
        Multiplication::App::Player::GameState::ForgetAll();
        // The game state follows the selected language as in the game: right-to-left
        // layouts and the Eastern Arabic digits of the numbers format.
        Multiplication::App::Player::GameState::UseLocalization(
            std::make_shared<Multiplication::Localization::LocalizationSelectedLocale>());
        Multiplication::App::Player::GameState::UseEastArabicNumbersSwitch(&Engine::RightToLeftText::SetUseEastArabicNumbers);
        Engine::Random::InitState(5);
        Engine::Input::Install();
        Engine::Input::SetScreenSize({1920, 1080});
        events = std::make_unique<Engine::EventSystem>();
        RegisterLoadingScene();
        RegisterLevelListScene();
        RegisterLevelScenes();
        RegisterCreditsScene();
        RegisterSettingsScene();
        RegisterGalleryScene();
        RegisterMapScene();
        RegisterPhotoAlbumScene();
        RegisterParentsScene();
    }
    ~ScreenTour() {
        // The run ends first: what it writes as it ends still finds the stores.
        events.reset();
        scenePointer.reset();
        application.reset();
        Multiplication::App::Player::GameState::UseEastArabicNumbersSwitch(nullptr);
        Multiplication::App::Player::GameState::UseLocalization(nullptr);
        Engine::RightToLeftText::SetUseEastArabicNumbers(false);
        Multiplication::App::Player::GameState::ForgetAll();
        Engine::Preferences::SetCurrent(nullptr);
        Engine::EncryptedPreferences::ResetKey();
        Engine::Log::SetConsoleEnabled(true);
    }

    // Loads a scene directly and lets it settle.
    void Load(const std::string& name, double settleSeconds = 1.0) {
        auto operation = Engine::SceneManager::LoadSceneAsync(name);
        ASSERT_TRUE(app.RunUntil([&] { return operation->IsDone(); }, 10.0)) << name;
        app.RunFor(settleSeconds);
    }
    [[nodiscard]] Engine::SceneObject* Find(const std::string& path) const {
        return Engine::SceneManager::ActiveScene().Find(path);
    }
    // Waits for the button at the path to be there and tappable, then taps it.
    void Tap(const std::string& path) { TapWhenReady(app, path, 15.0); }

    [[nodiscard]] TP::TaskPanel* Panel() const {
        auto* object = Find("LevelCanvas/TaskPanel");
        return object ? object->GetComponent<TP::TaskPanel>() : nullptr;
    }
    // The input method whose task waits for an answer now, if any.
    [[nodiscard]] TP::ProblemInputMethodComponent* Waiting() const {
        auto* panel = Panel();
        auto* method = panel ? panel->Current() : nullptr;
        if (!method || !method->IsAnswerPending()) return nullptr;
        if (auto* choice = dynamic_cast<TP::ChoiceSelectionTaskPanel*>(method)) {
            for (const auto& option : choice->optionButtons)
                if (option && option->Interactable()) return method;
            return nullptr;
        }
        auto* keypad = dynamic_cast<TP::KeyboardInputTaskPanel*>(method);
        return keypad && keypad->IsWaitingForUserInput() ? method : nullptr;
    }
    // Waits for the next task and answers it; returns the kind of fact it was.
    std::optional<MultiplicationProblemType> Answer(bool correct) {
        TP::ProblemInputMethodComponent* method = nullptr;
        if (!app.RunUntil([&] { return (method = Waiting()) != nullptr; }, 15.0)) {
            ADD_FAILURE() << "no task waits for an answer";
            return std::nullopt;
        }
        const auto problem = *method->Problem();
        const int answer = problem.CorrectAnswer();
        if (auto* choice = dynamic_cast<TP::ChoiceSelectionTaskPanel*>(method)) {
            for (const auto& option : choice->optionButtons)
                if (option && option->Interactable() && (option->Value() == answer) == correct) {
                    option->button->Press();
                    break;
                }
        } else if (auto* keypad = dynamic_cast<TP::KeyboardInputTaskPanel*>(method)) {
            for (const char digit : std::to_string(correct ? answer : answer + 1))
                for (const auto& key : keypad->digitButtons)
                    if (key && key->GetSceneObject().Name() == std::string(1, digit)) {
                        key->Press();
                        app.RunFrame();
                    }
            keypad->enterButton->Press();
        }
        app.RunFrame();
        return Multiplication::App::Problems::MultiplicationProblemTypeHelper::GetMultiplicationProblemType(problem);
    }
    // Waits until the explanation can be closed, then closes it with its proceed button.
    void CloseExplanation() {
        auto* modal = Find("LevelCanvas/TaskPanel/ErrorModal")->GetComponent<TP::MultiplicationErrorModal>();
        ASSERT_TRUE(app.RunUntil([&] { return modal->IsWaitingForClose(); }, 15.0));
        Tap("LevelCanvas/TaskPanel/ErrorModal/Proceed/ProceedButton");
    }
    // Answers rightly until the waiting task is of the kind, then wrongly, and lets the
    // explanation come up to its proceed button.
    void MissATaskOfKind(MultiplicationProblemType kind) {
        for (int asked = 0; asked < 12; ++asked) {
            TP::ProblemInputMethodComponent* method = nullptr;
            ASSERT_TRUE(app.RunUntil([&] { return (method = Waiting()) != nullptr; }, 15.0));
            const auto type =
                Multiplication::App::Problems::MultiplicationProblemTypeHelper::GetMultiplicationProblemType(
                    *method->Problem());
            if (type == kind) {
                Answer(false);
                auto* modal = Find("LevelCanvas/TaskPanel/ErrorModal")->GetComponent<TP::MultiplicationErrorModal>();
                ASSERT_TRUE(app.RunUntil([&] { return modal->IsWaitingForClose(); }, 15.0));
                app.RunFor(0.6); // the proceed button's own fade
                return;
            }
            Answer(true);
        }
        FAIL() << "no task of that kind came";
    }

    std::unique_ptr<Engine::Application> application = std::make_unique<Engine::Application>();
    Engine::Application& app = *application;
    Engine::HeadlessRenderer renderer{Engine::HeadlessOptions{1920, 1080, true}};
    std::unique_ptr<Engine::SceneRenderer> scenePointer =
        std::make_unique<Engine::SceneRenderer>(renderer, Engine::SceneRendererOptions{Engine::DrawMode::OnRequest});
    Engine::SceneRenderer& scene = *scenePointer;
    std::unique_ptr<Engine::EventSystem> events;
};

} // namespace Hollowpine::Game::Testing
