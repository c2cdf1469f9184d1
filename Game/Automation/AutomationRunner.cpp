/*
 * Plays a script of steps against the running game: it taps, types and sends keys as a player
 * would, and checks scenes and texts. StartAutomation puts a component into the persistent scene,
 * whose Start launches the coroutine Run. Run takes the steps one after the other through Perform;
 * the steps that look for something poll once a frame through WaitFor until it is there or the
 * shared timeout has passed. A failed step throws, and Run turns that into a message and exit
 * status 1. A script that gets through ends with 0, or with the status of its quit step.
 */
#include "Game/Automation/AutomationRunner.h"

#include "Engine/Async/Awaitables.h"
#include "Engine/Core/Application.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Time.h"
#include "Engine/Input/Input.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Game/Automation/PrintableText.h"
#include "Multiplication/App/TaskPanel/ChoiceSelectionTaskPanel.h"
#include "Multiplication/App/TaskPanel/KeyboardInputTaskPanel.h"
#include "Multiplication/App/TaskPanel/OptionButton.h"
#include "Multiplication/App/TaskPanel/ProblemInputMethodComponent.h"
#include "Multiplication/App/TaskPanel/TaskPanel.h"

#include <iostream>
#include <stdexcept>

namespace Hollowpine::Game::Automation {
namespace {

using Engine::SceneObject;
namespace TP = Multiplication::App::TaskPanel;

// Carries the reason why a step failed. Run catches it together with every other std::exception,
// so an error thrown by the game code called from a step also fails that step.
struct StepFailure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The pointers do not own the objects, so the list is for use at once and must not be kept over a
// frame. Roots that are already destroyed are left out.
std::vector<SceneObject*> Roots() {
    std::vector<SceneObject*> roots;
    for (const auto& root : Engine::SceneManager::ActiveScene().RootObjects())
        if (root->IsAlive()) roots.push_back(root.get());
    return roots;
}

// Looks through the active scene only, root by root. The extra check drops components that are
// disabled themselves although their object is active.
template <class T> std::vector<T*> ActiveComponents() {
    std::vector<T*> found;
    for (auto* root : Roots())
        for (auto* component : root->GetComponentsInChildren<T>(false))
            if (component->IsActiveAndEnabled()) found.push_back(component);
    return found;
}

SceneObject* FindObject(const std::string& path) { return Engine::SceneManager::ActiveScene().Find(path); }

// Takes the first active text at or below the button. A button without one has an empty label.
std::string LabelOf(const Engine::Button& button) {
    auto* text = button.GetSceneObject().GetComponentInChildren<Engine::Text>(false);
    return text ? text->GetText() : std::string{};
}

// Why a finger could not tap the object now (empty when it can): it must be active and
// interactable, and be what a press at the centre of its rectangle reaches.
std::string TapProblem(const SceneObject& object) {
    if (!object.ActiveInHierarchy()) return "'" + object.Path() + "' is not active";
    if (auto* button = object.GetComponent<Engine::Button>(); button && !button->IsInteractable())
        return "'" + object.Path() + "' is not interactable";
    if (auto* rect = object.GetComponent<Engine::RectTransform>()) {
        // The raycast works in window coordinates, so the centre is converted from the canvas
        // first.
        const auto window = Engine::Input::Mapping().CanvasToWindow(rect->CanvasCenter());
        // A hit on a child counts as a hit on the object, as with the label that lies on top of
        // its button. No hit at all is not a problem here: Tap then presses the button directly.
        if (auto* hit = Engine::EventSystem::RaycastUi(window); hit && hit != &object && !hit->IsChildOf(object))
            return "'" + object.Path() + "' is covered by '" + hit->Path() + "'";
    }
    return {};
}

// Taps an object as a finger would: a press and release at the centre of its rectangle,
// through the event system. Without a laid-out user interface (nothing is hit at all) a
// button is pressed directly.
void Tap(SceneObject& object) {
    // Checked again at the moment of the tap, so a covered or disabled object is refused even when
    // the direct press below would have worked.
    if (auto problem = TapProblem(object); !problem.empty()) throw StepFailure(problem);
    if (auto* rect = object.GetComponent<Engine::RectTransform>()) {
        const auto window = Engine::Input::Mapping().CanvasToWindow(rect->CanvasCenter());
        if (Engine::EventSystem::RaycastUi(window)) {
            // The tap is only injected here. The callers wait a frame afterwards, so that the
            // input can be handled before the next step looks at the screen.
            Engine::Input::InjectTap(window);
            return;
        }
    }
    if (auto* button = object.GetComponent<Engine::Button>()) {
        button->Press();
        return;
    }
    throw StepFailure("'" + object.Path() + "' cannot be tapped (no button and no rectangle under the pointer)");
}

// Lives in the persistent scene, so that the scene loads caused by the script do not end the
// script. The steps stay in options for the whole run, and the coroutines below hold references
// into them.
class AutomationRunner : public Engine::Component {
  public:
    AutomationOptions options;

  protected:
    void Start() override {
        // A copy, since a timeout step changes it during the run.
        timeout = options.defaultTimeoutSeconds;
        // Nobody awaits the task, so Run has to catch the failures of the steps itself and report
        // them through the exit status.
        Run().Forget();
    }

  private:
    Engine::Task<void> Run() {
        for (const auto& step : options.steps) {
            try {
                const bool goOn = co_await Perform(step);
                // False comes from the quit step alone. Run must end here without the Quit(0)
                // below, so that the status chosen by the script stands.
                if (!goOn) co_return;
                // With --verbose the steps trace the run (a test that kills the game reads
                // from them how far it had come).
                Engine::Log::Information("automation: " + Describe(step) + " passed");
            } catch (const std::exception& failure) {
                // The reason may quote the script or the screen; neither reaches the terminal raw.
                const std::string message = Printable("automation: " + Describe(step) + " failed: " + failure.what());
                std::cerr << message << "\n";
                Engine::Log::Error(message);
                // The first failure ends the script; the steps after it are not tried.
                Quit(1);
                co_return;
            }
        }
        Engine::Log::Information("automation: all " + std::to_string(options.steps.size()) + " steps passed");
        // Also reached by a script without any steps, which passes.
        Quit(0);
    }

    static void Quit(int status) {
        if (auto* app = Engine::Application::Current()) app->Quit(status);
    }

    // Waits until the condition holds, up to the timeout; false when it never did.
    // The condition is a named local of the caller (see the callers): a frame destroyed
    // while suspended then releases it exactly once.
    Engine::Task<bool> WaitFor(const std::function<bool()>& condition) {
        // The condition is tested before the first wait, so one that holds already costs no frame,
        // and a timeout of 0 still gives one test. With a timeout of 10 and frames of 0.5 seconds
        // it waits 20 frames and tests 21 times.
        double waited = 0;
        while (!condition()) {
            if (waited >= timeout) co_return false;
            co_await Engine::NextFrame();
            // Unscaled time, so the timeout still runs out when the game has slowed or stopped its
            // own time.
            waited += Engine::Time::UnscaledDeltaTime();
        }
        co_return true;
    }

    // Carries out one step. It returns true to go on and false after a quit step, and throws when
    // the step fails. The local conditions capture by reference, which works because this frame
    // stays alive while it awaits WaitFor.
    Engine::Task<bool> Perform(const Step& step) {
        switch (step.kind) {
        case StepKind::Wait:
            co_await Engine::Delay(step.number, Engine::TimeKind::Unscaled);
            break;
        case StepKind::WaitFrames:
            co_await Engine::DelayFrame(static_cast<int>(step.number));
            break;
        case StepKind::Timeout:
            // Holds for all following steps until the next timeout step.
            timeout = step.number;
            break;
        case StepKind::Tap: {
            SceneObject* object = nullptr;
            std::string problem;
            const std::function<bool()> foundCondition = [&] {
                // Looked up again on every try, because the object may appear late or be replaced
                // during the wait. The last problem seen becomes the failure message.
                object = FindObject(step.argument);
                problem = object ? TapProblem(*object)
                                 : "there is no object '" + step.argument + "' in the scene '" +
                                       Engine::SceneManager::ActiveScene().Name() + "'";
                return problem.empty();
            };
            const bool found = co_await WaitFor(foundCondition);
            if (!found) throw StepFailure(problem);
            Tap(*object);
            co_await Engine::NextFrame();
            break;
        }
        case StepKind::TapLabel: {
            Engine::Button* button = nullptr;
            const std::function<bool()> foundCondition = [&] {
                // Cleared on each try, so that no pointer from an earlier frame is left. Among
                // several buttons with the same label the first one that can be tapped is taken;
                // covered or disabled ones are passed over.
                button = nullptr;
                for (auto* candidate : ActiveComponents<Engine::Button>())
                    if (LabelOf(*candidate) == step.argument && TapProblem(candidate->GetSceneObject()).empty()) {
                        button = candidate;
                        return true;
                    }
                return false;
            };
            const bool found = co_await WaitFor(foundCondition);
            if (!found) throw StepFailure("no usable button is labelled '" + step.argument + "'");
            Tap(button->GetSceneObject());
            co_await Engine::NextFrame();
            break;
        }
        case StepKind::Back:
            Engine::Input::InjectKey(Engine::Key::Escape);
            co_await Engine::NextFrame();
            break;
        case StepKind::Key:
            Engine::Input::InjectKey(static_cast<Engine::Key>(step.key));
            co_await Engine::NextFrame();
            break;
        case StepKind::Window: {
            // As the window system reports it: through the input, to the application's
            // focus and pause listeners.
            Engine::InputEvent event;
            // Two arguments are about focus, and anything else is about minimising. "focus-lost"
            // gives FocusChanged with on false, and "minimised" gives PauseChanged with on true,
            // since being minimised is the pause.
            const bool focus = step.argument == "focus-lost" || step.argument == "focus-gained";
            event.kind = focus ? Engine::InputEventKind::FocusChanged : Engine::InputEventKind::PauseChanged;
            event.on = step.argument == "focus-gained" || step.argument == "minimised";
            Engine::Input::Enqueue(event);
            co_await Engine::NextFrame();
            break;
        }
        case StepKind::Type:
            Engine::Input::InjectText(step.argument);
            co_await Engine::NextFrame();
            break;
        case StepKind::Answer:
            co_await Answer(step);
            break;
        case StepKind::TypeAnswer:
            co_await TypeAnswer(step);
            break;
        case StepKind::ExpectScene: {
            const std::function<bool()> sceneCondition = [&] {
                return Engine::SceneManager::ActiveScene().Name() == step.argument;
            };
            const bool found = co_await WaitFor(sceneCondition);
            if (!found)
                throw StepFailure("the active scene is '" + Engine::SceneManager::ActiveScene().Name() + "', not '" +
                                  step.argument + "'");
            break;
        }
        case StepKind::ExpectText: {
            const std::function<bool()> foundCondition = [&] {
                // The whole text must match exactly; a part of it is not enough.
                for (auto* text : ActiveComponents<Engine::Text>())
                    if (text->GetText() == step.argument) return true;
                return false;
            };
            const bool found = co_await WaitFor(foundCondition);
            if (!found) throw StepFailure("no text on the screen reads '" + step.argument + "'");
            break;
        }
        case StepKind::ExpectTextAt: {
            // The first space ends the path, so the path itself cannot contain one. "Panel/Title 7
            // x 8" looks at "Panel/Title" for the text "7 x 8". Without a space the wanted text is
            // empty.
            const auto space = step.argument.find(' ');
            const std::string path = step.argument.substr(0, space);
            const std::string wanted = space == std::string::npos ? std::string() : step.argument.substr(space + 1);
            std::string seen;
            const std::function<bool()> textCondition = [&] {
                const auto* object = FindObject(path);
                const auto* text = object && object->ActiveInHierarchy() ? object->GetComponent<Engine::Text>() : nullptr;
                // Renewed on every try, so the failure message shows what was there last. A hidden
                // object counts as having no text, even when an empty one is wanted.
                seen = text ? "'" + text->GetText() + "'" : "no shown text there";
                return text && text->GetText() == wanted;
            };
            const bool found = co_await WaitFor(textCondition);
            if (!found) throw StepFailure("the text at '" + path + "' is " + seen + ", not '" + wanted + "'");
            break;
        }
        case StepKind::Screenshot:
            // A missing callback and a failed save both fail the step.
            if (!options.saveScreenshot || !options.saveScreenshot(step.argument))
                throw StepFailure("the screenshot '" + step.argument +
                                  "' could not be saved (is --screenshot-dir given?)");
            break;
        case StepKind::Quit:
            Engine::Log::Information("automation: quit at " + Describe(step));
            // The number of the step becomes the exit status.
            Quit(static_cast<int>(step.number));
            co_return false;
        }
        co_return true;
    }

    // Taps the object as soon as a finger could, up to the timeout.
    Engine::Task<void> TapWhenReady(Engine::Ref<SceneObject> target) {
        std::string problem;
        // The target can be destroyed between two frames, so the reference is tested before each
        // use. An object that went away is not a failure at once; the wait runs on to the timeout
        // and then reports it.
        const std::function<bool()> readyCondition = [&] {
            problem = target ? TapProblem(*target) : "the object went away";
            return problem.empty();
        };
        const bool ready = co_await WaitFor(readyCondition);
        if (!ready) throw StepFailure(problem);
        Tap(*target);
        co_await Engine::NextFrame();
    }

    // The input method that waits for an answer now, if any.
    static TP::ProblemInputMethodComponent* WaitingInput() {
        for (auto* panel : ActiveComponents<TP::TaskPanel>()) {
            auto* current = panel->Current();
            // The panel's input method must be shown, have a problem and still lack its answer.
            if (!current || !current->IsActiveAndEnabled() || !current->IsAnswerPending() || !current->Problem())
                continue;
            // A pending answer alone is not enough, as the panel must also accept input: at least
            // one option that can be chosen, or a keypad that waits for the user. Other kinds of
            // input method are not returned, and Answer relies on that.
            if (auto* choice = dynamic_cast<TP::ChoiceSelectionTaskPanel*>(current)) {
                for (const auto& option : choice->optionButtons)
                    if (option && option->Interactable()) return current;
            } else if (auto* keyboard = dynamic_cast<TP::KeyboardInputTaskPanel*>(current)) {
                if (keyboard->IsWaitingForUserInput()) return current;
            }
        }
        return nullptr;
    }

    Engine::Task<void> Answer(const Step& step) {
        const bool correct = step.correct;
        TP::ProblemInputMethodComponent* input = nullptr;
        const std::function<bool()> readyCondition = [&] { return (input = WaitingInput()) != nullptr; };
        const bool ready = co_await WaitFor(readyCondition);
        if (!ready) throw StepFailure("no task is waiting for an answer");
        // Logged before the first tap, so that a trace names every task the game may have
        // taken an answer to.
        Engine::Log::Information("automation: " + Describe(step) + " answers " + input->Problem()->ToString());
        // Copied before the first tap, because the panel may hold another problem once an answer
        // is in.
        const int answer = input->Problem()->CorrectAnswer();
        if (auto* choice = dynamic_cast<TP::ChoiceSelectionTaskPanel*>(input)) {
            for (const auto& option : choice->optionButtons) {
                if (!option || !option->Interactable()) continue;
                // True for the right option when a correct answer is wanted, and for any other
                // option when a wrong one is. With the answer 56 and correct false, the option 54
                // gives false == false and is tapped, while 56 is skipped.
                if ((option->Value() == answer) == correct) {
                    co_await TapWhenReady(&option->GetSceneObject());
                    co_return;
                }
            }
            throw StepFailure(correct ? "no option shows the answer " + std::to_string(answer)
                                      : "every option left is the right one");
        }
        // WaitingInput returns only the two panel kinds, so what is not a choice panel is a keypad
        // here.
        auto* keyboard = dynamic_cast<TP::KeyboardInputTaskPanel*>(input);
        // For the answer 56 a wrong attempt types "57".
        const auto typed = std::to_string(correct ? answer : answer + 1);
        for (int i = 0; i < 4; ++i) // clear what a previous attempt left
            if (auto* del = keyboard->deleteButton.Get(); del && TapProblem(del->GetSceneObject()).empty()) {
                Tap(del->GetSceneObject());
                co_await Engine::NextFrame();
            }
        for (const char digit : typed) {
            Engine::Button* key = nullptr;
            // Keys are found by their label, not by their place in the list. For "57" the key
            // labelled 5 is tapped first, then the one labelled 7, each as soon as it can be
            // tapped.
            for (const auto& candidate : keyboard->digitButtons)
                if (candidate && LabelOf(*candidate) == std::string(1, digit)) key = candidate.Get();
            if (!key) throw StepFailure(std::string("the keypad has no key ") + digit);
            co_await TapWhenReady(&key->GetSceneObject());
        }
        if (!keyboard->enterButton) throw StepFailure("the keypad has no enter key");
        co_await TapWhenReady(&keyboard->enterButton->GetSceneObject());
    }

    // Types the answer on the keyboard, digit by digit as a child would, then Enter
    // while the task still waits for it. A wrong answer is the product plus one on a
    // keypad, and on the choice panel the number of an option left that is not the product.
    Engine::Task<void> TypeAnswer(const Step& step) {
        TP::ProblemInputMethodComponent* input = nullptr;
        const std::function<bool()> readyCondition = [&] { return (input = WaitingInput()) != nullptr; };
        const bool ready = co_await WaitFor(readyCondition);
        if (!ready) throw StepFailure("no task is waiting for an answer");
        Engine::Log::Information("automation: " + Describe(step) + " types for " + input->Problem()->ToString());
        const int answer = input->Problem()->CorrectAnswer();
        int typed = step.correct ? answer : answer + 1;
        // On a choice panel the product plus one may not be among the options, so a wrong answer
        // has to be one that is shown. With the answer 56 and the options 54, 56 and 63 it types
        // 54, or 63 once 54 can no longer be chosen.
        if (auto* choice = dynamic_cast<TP::ChoiceSelectionTaskPanel*>(input); choice && !step.correct) {
            bool found = false;
            for (const auto& option : choice->optionButtons)
                if (option && option->Interactable() && option->Value() != answer) {
                    typed = option->Value();
                    found = true;
                    break;
                }
            if (!found) throw StepFailure("every option left is the right one");
        }
        // The panel may be destroyed while the digits are typed, so it is held by a reference that
        // can be tested afterwards.
        const Engine::Ref<TP::ProblemInputMethodComponent> asked(input);
        for (const char digit : std::to_string(typed)) {
            Engine::Input::InjectText(std::string(1, digit));
            co_await Engine::NextFrame();
        }
        // The digits alone may have settled the task. An Enter sent after that could act on
        // whatever the game shows next.
        if (asked && asked->IsAnswerPending()) {
            Engine::Input::InjectKey(Engine::Key::Enter);
            co_await Engine::NextFrame();
        }
    }

    // In seconds; Start replaces this value with the one from the options.
    double timeout = 10.0;
};

} // namespace

void StartAutomation(AutomationOptions options) {
    auto& object = Engine::SceneManager::PersistentScene().CreateObject("Automation");
    // Start reads the options, so it must not run before this statement has stored them.
    object.AddComponent<AutomationRunner>().options = std::move(options);
}

} // namespace Hollowpine::Game::Automation
