#pragma once
// Builds the whole task panel on a canvas of the 1920 x 1080 reference size: the board (a
// paper panel over the level's landscape), the back button, the progress bar (a star per
// task), the health bar (a heart per life), the choice panel with its four option
// buttons, the two keypads, the task lines, the reward of a right answer and the error
// explanation, wired to one another and to their sounds and fades. Sized for children:
// the task line is readable across a room and every button and key is far above
// fingertip size.
#include "Engine/Core/ContentFolders.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Object.h"
#include "Infrastructure/Settings/SettingsBoolVariable.h"
#include "Infrastructure/Variables/GlobalIntegerVariable.h"
#include "Multiplication/Problems/Configuration/ProblemTipsConfiguration.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class AudioClip;
class Button;
class SceneObject;
class TimelinePlayer;
} // namespace Engine

namespace Hollowpine::Multiplication::App::TaskPanel {

class TaskPanel;
class ChoiceSelectionTaskPanel;
class KeyboardInputTaskPanel;
class MultiplicationErrorModal;
class ProgressBar;
class Indicator;
class OptionButton;

struct TaskPanelFactoryOptions {
    // The lives of the resolve-tasks stage: the health bar and the out-of-lives animation follow it.
    Engine::Ref<Infrastructure::Variables::GlobalIntegerVariable> playersHealths;
    // The position of the task under way: the progress bar's steps light up with it.
    Engine::Ref<Infrastructure::Variables::GlobalIntegerVariable> progress;
    // The keypad switch; without one the older keypad is used.
    Engine::Ref<Infrastructure::Settings::SettingsBoolVariable> useNewKeyboardVariable;
    // The hints of the explanation (read from the string tables in the selected locale).
    Hollowpine::Multiplication::Problems::Configuration::ProblemTipsConfiguration tips =
        Hollowpine::Multiplication::Problems::Configuration::ProblemTipsConfiguration::CreateDefault();
    // Pieces of the health bar (one per life).
    int lives = 3;
    // Where the screen's own koala stands (canvas position of its centre, and its height):
    // the koala who comes to comfort the child when the last life is gone takes its place
    // right there, in front of the explanation's dimming and behind its card.
    Engine::Vector2 koalaAt{-770, -250};
    float koalaHeight = 440.0f;
    // Puts that koala into its holder (centred in it, `height` tall): the scene's own
    // character, dressed as on the screen. None: the holder stays empty.
    std::function<void(Engine::SceneObject& holder, float height)> buildKoala;
    // The screen's own koala, hidden while the comforting one stands in for it; none: it
    // is left alone.
    Engine::SceneObject* screenKoala = nullptr;
    // Where the rendered sounds are read from (ui_tap, correct, wrong, digit .ogg); empty: no sounds.
    std::string audioFolder = Engine::ContentFolders::Generated() + "/Audio";
};

// A sound of the audio folder, or null (silent) when the folder is empty or the file is
// not there (named in one warning).
[[nodiscard]] std::shared_ptr<Engine::AudioClip> LoadClip(const std::string& folder, const char* file);

// What the level scene wires to the stage, and what tests drive.
struct TaskPanelObjects {
    Engine::SceneObject* root = nullptr; // "TaskPanel", the panel's board and everything on it
    TaskPanel* panel = nullptr;
    ChoiceSelectionTaskPanel* choiceInput = nullptr;
    KeyboardInputTaskPanel* keyboardInput = nullptr;
    KeyboardInputTaskPanel* newKeyboardInput = nullptr;
    MultiplicationErrorModal* errorModal = nullptr;
    ProgressBar* progressBar = nullptr;
    std::vector<Indicator*> lifeIndicators;
    std::vector<OptionButton*> optionButtons;
    Engine::Button* backButton = nullptr;
    // Fade the whole panel in and out (the stage's show and hide timelines); they live
    // beside the panel on the canvas, so hiding the panel never stops them.
    Engine::TimelinePlayer* showPanelTimeline = nullptr;
    Engine::TimelinePlayer* hidePanelTimeline = nullptr;
    // Played when the last life is lost: the comforting koala comes in.
    Engine::TimelinePlayer* showKoalaTimeline = nullptr;
};

// Builds the panel under `canvas` (an object with a Canvas of the reference size). The
// panel starts active with the choice panel as its first input method; the
// explanation starts hidden.
TaskPanelObjects BuildTaskPanel(Engine::SceneObject& canvas, const TaskPanelFactoryOptions& options = {});

} // namespace Hollowpine::Multiplication::App::TaskPanel
