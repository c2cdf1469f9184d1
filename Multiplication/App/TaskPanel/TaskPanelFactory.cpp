#include "Multiplication/App/TaskPanel/TaskPanelFactory.h"

#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Timeline/ActivationTrack.h"
#include "Engine/Timeline/TimelineAsset.h"
#include "Engine/Timeline/TimelinePlayer.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UiFactory.h"
#include "Infrastructure/Audio/RenderedAudio.h"
#include "Infrastructure/State.h"
#include "Infrastructure/StateMachine.h"
#include "Infrastructure/Timeline/CanvasGroup/CanvasGroupAlphaTweenTrack.h"
#include "Multiplication/App/TaskPanel/ChoiceSelectionTaskPanel.h"
#include "Multiplication/App/TaskPanel/Indicator.h"
#include "Multiplication/App/TaskPanel/KeyboardInputTaskPanel.h"
#include "Multiplication/App/TaskPanel/MultiplicationErrorModal.h"
#include "Multiplication/App/TaskPanel/OptionButton.h"
#include "Multiplication/App/TaskPanel/PanelWidgets.h"
#include "Multiplication/App/TaskPanel/ProblemsDisplay.h"
#include "Multiplication/App/TaskPanel/ProgressBar.h"
#include "Multiplication/App/TaskPanel/TaskPanel.h"

#include <array>
#include <memory>
#include <string>

namespace Hollowpine::Multiplication::App::TaskPanel {

namespace {

using Engine::Color;
using Engine::SceneObject;
using Engine::Vector2;
using FadeTrack = Timeline::CanvasGroup::CanvasGroupAlphaTweenTrackFor<CanvasGroupAlpha>;

// The panel's colours: light digits on a deep blue board, warm option buttons, light keys.
constexpr Color BoardColor = Color::Rgb(0x173A5E);
constexpr Color LineColor = Color::Rgb(0xFFFFFF);
constexpr Color OptionColor = Color::Rgb(0xFFD166);
constexpr Color OptionWrongColor = Color::Rgb(0x56657A);
constexpr Color OptionTextColor = Color::Rgb(0x1D2A3A);
constexpr Color KeyColor = Color::Rgb(0xF4F1DE);
constexpr Color KeyTextColor = Color::Rgb(0x1D2A3A);
constexpr Color DeleteKeyColor = Color::Rgb(0xF6A38E);
constexpr Color EnterKeyColor = Color::Rgb(0x8BD66B);
constexpr Color ShadowColor = Color::Rgb(0x0B1E33, 0.85f);
constexpr Color SlotColor = Color::Rgb(0x0E2741);
constexpr Color StepColor = Color::Rgb(0x8BD66B);
constexpr Color LifeColor = Color::Rgb(0xEE4061);
constexpr Color BackColor = Color::Rgb(0xE9EEF3);
constexpr Color DimColor = Color::Rgb(0x000000, 0.62f);
constexpr Color CardColor = Color::Rgb(0x14283D);
constexpr Color CardEdgeColor = Color::Rgb(0x3D6D9C);
constexpr Color ProblemTextColor = Color::Rgb(0xFFFFFF);

// Sizes in reference units (1920 x 1080). A 10-inch tablet shows the canvas about 217 mm
// wide, so 110 units are about 12 mm; every button and key here is well above that.
constexpr float ChoiceLineFont = 230.0f;
constexpr float KeypadLineFont = 200.0f;
constexpr float GridKeypadLineFont = 170.0f;
constexpr Vector2 OptionSize{330.0f, 230.0f};
constexpr float OptionFont = 150.0f;
constexpr float KeyFont = 120.0f;
constexpr float ProblemFont = 190.0f;
constexpr float FadeSeconds = 0.25f;

struct Sounds {
    std::shared_ptr<Engine::AudioClip> tap, correct, wrong, digit;
};

Sounds LoadSounds(const std::string& folder) {
    return {LoadClip(folder, "ui_tap.ogg"), LoadClip(folder, "correct.ogg"), LoadClip(folder, "wrong.ogg"),
            LoadClip(folder, "digit.ogg")};
}

SceneObject& Stretched(SceneObject& parent, std::string name) {
    SceneObject& object = Engine::Ui::CreateRect(parent, std::move(name), {0, 0}, {0, 0});
    object.GetComponent<Engine::RectTransform>()->Stretch();
    return object;
}

Engine::Text& BigText(SceneObject& parent, std::string name, std::string value, Vector2 position, Vector2 size,
                      float font, Color color) {
    Engine::Text& text = Engine::Ui::CreateText(parent, std::move(name), std::move(value), position, size, font);
    text.color = color;
    text.weight = Engine::FontWeight::Bold;
    text.raycastTarget = false;
    text.wrap = false;
    return text;
}

// A flat button with a shadow below it; the label is dark and bold.
Engine::Button& FlatButton(SceneObject& parent, std::string name, std::string label, Vector2 position, Vector2 size,
                           Color color, float font) {
    Engine::Ui::CreateImage(parent, name + "Shadow", {position.x, position.y - 10.0f}, size, ShadowColor)
        .raycastTarget = false;
    Engine::Button& button = Engine::Ui::CreateButton(parent, std::move(name), std::move(label), position, size, color);
    button.colors.disabledColor = Color(0.86f, 0.86f, 0.86f, 1.0f);
    button.colors.pressedColor = Color(0.8f, 0.8f, 0.8f, 1.0f);
    if (auto* text = button.GetSceneObject().GetComponentInChildren<Engine::Text>(true)) {
        text->fontSize = font;
        text->weight = Engine::FontWeight::Bold;
        text->color = KeyTextColor;
        text->wrap = false;
    }
    return button;
}

// A canvas group with a timeline-animatable alpha on the object.
void MakeFadeable(SceneObject& object, float alpha = 1.0f) {
    object.GetOrAddComponent<CanvasGroupAlpha>().SetAlpha(alpha);
}

struct FadeStep {
    std::string track;
    SceneObject* target;
    float from, to;
    double start, duration;
};

// A timeline player on its own child of `holder`, fading the given objects.
Engine::TimelinePlayer& FadeTimeline(SceneObject& holder, const std::string& name, const std::vector<FadeStep>& steps) {
    auto timeline = std::make_shared<Engine::TimelineAsset>(name);
    SceneObject& object = holder.CreateChild(name);
    auto& player = object.AddComponent<Engine::TimelinePlayer>();
    for (const auto& step : steps) {
        auto& track = timeline->AddTrack<FadeTrack>(step.track);
        auto& settings = track.AddClip(step.start, step.duration).settings;
        settings.From = settings.To = Timeline::Tweens::ValueSource::CustomValue;
        settings.FromValue = step.from;
        settings.ToValue = step.to;
        player.SetBinding(step.track, step.target);
    }
    player.SetTimeline(std::move(timeline));
    return player;
}

Engine::AudioSource& AddAudio(SceneObject& object) { return object.AddComponent<Engine::AudioSource>(); }

// The task line of one input method.
ProblemsDisplay& AddTaskLine(SceneObject& method, Vector2 position, Vector2 size, float font, const Sounds& sounds) {
    // A fixed size that fits the longest line (12 × 12 = 144), so the digits never jump
    // while the line is written out or typed.
    Engine::Text& line = BigText(method, "TaskLine", "", position, size, font, LineColor);
    auto& display = line.GetSceneObject().AddComponent<ProblemsDisplay>();
    display.display = &line;
    display.audioSource = &AddAudio(line.GetSceneObject());
    display.displayDigitAudioClip = sounds.digit;
    display.wrongAnswerAudioClip = sounds.wrong;
    return display;
}

void AddKeySound(Engine::Button& key, Engine::AudioSource& source, const Sounds& sounds) {
    auto& sound = key.GetSceneObject().AddComponent<ClickSound>();
    sound.audioSource = &source;
    sound.clip = sounds.tap;
}

Engine::Button& Key(SceneObject& pad, std::string name, std::string label, Vector2 position, Vector2 size, Color color,
                    Engine::AudioSource& source, const Sounds& sounds) {
    Engine::Button& key = FlatButton(pad, std::move(name), std::move(label), position, size, color, KeyFont);
    AddKeySound(key, source, sounds);
    return key;
}

// The older keypad: two rows under the task line, digits 1-5 then 6-0, delete and enter at the row ends.
void BuildWideKeypad(KeyboardInputTaskPanel& panel, SceneObject& method, const Sounds& sounds) {
    panel.display = &AddTaskLine(method, {0, 215}, {1700, 280}, KeypadLineFont, sounds);
    SceneObject& pad = Engine::Ui::CreateRect(method, "Keys", {0, -200}, {1320, 420});
    auto& source = AddAudio(pad);
    constexpr Vector2 size{190, 180};
    constexpr float step = 214.0f;
    constexpr std::array<int, 10> digits{1, 2, 3, 4, 5, 6, 7, 8, 9, 0};
    for (int i = 0; i < 10; ++i) {
        const int column = i % 5;
        const float y = i < 5 ? 100.0f : -110.0f;
        const std::string digit = std::to_string(digits[static_cast<std::size_t>(i)]);
        panel.digitButtons.push_back(
            &Key(pad, digit, digit, {-535.0f + column * step, y}, size, KeyColor, source, sounds));
    }
    panel.deleteButton =
        &Key(pad, "Delete", "\u2190", {-535.0f + 5 * step, 100.0f}, size, DeleteKeyColor, source, sounds);
    panel.enterButton =
        &Key(pad, "Enter", "\u2713", {-535.0f + 5 * step, -110.0f}, size, EnterKeyColor, source, sounds);
}

// The newer keypad: a telephone-style block on the right, the task line on the left.
void BuildGridKeypad(KeyboardInputTaskPanel& panel, SceneObject& method, const Sounds& sounds) {
    panel.display = &AddTaskLine(method, {-365, 40}, {1170, 320}, GridKeypadLineFont, sounds);
    SceneObject& pad = Engine::Ui::CreateRect(method, "Keys", {540, -40}, {600, 780});
    auto& source = AddAudio(pad);
    constexpr Vector2 size{172, 164};
    constexpr float column = 192.0f;
    constexpr float row = 184.0f;
    for (int digit = 1; digit <= 9; ++digit) {
        const int index = digit - 1;
        const Vector2 position{-column + (index % 3) * column, 1.5f * row - (index / 3) * row};
        const std::string name = std::to_string(digit);
        panel.digitButtons.push_back(&Key(pad, name, name, position, size, KeyColor, source, sounds));
    }
    const float bottom = 1.5f * row - 3 * row;
    panel.deleteButton = &Key(pad, "Delete", "\u2190", {-column, bottom}, size, DeleteKeyColor, source, sounds);
    panel.digitButtons.push_back(&Key(pad, "0", "0", {0, bottom}, size, KeyColor, source, sounds));
    panel.enterButton = &Key(pad, "Enter", "\u2713", {column, bottom}, size, EnterKeyColor, source, sounds);
}

void BuildChoicePanel(ChoiceSelectionTaskPanel& panel, SceneObject& method, const Sounds& sounds,
                      TaskPanelObjects& built) {
    panel.display = &AddTaskLine(method, {0, 170}, {1760, 320}, ChoiceLineFont, sounds);
    SceneObject& row = Engine::Ui::CreateRect(method, "Options", {0, -250}, {1560, 260});
    for (int i = 0; i < 4; ++i) {
        Engine::Button& button = FlatButton(row, "Option" + std::to_string(i + 1), "0", {-570.0f + i * 380.0f, 0},
                                            OptionSize, Color::White(), OptionFont);
        auto& option = button.GetSceneObject().AddComponent<OptionButton>();
        option.button = &button;
        option.label = button.GetSceneObject().GetComponentInChildren<Engine::Text>(true);
        option.label->color = OptionTextColor;
        option.buttomImage = button.GetSceneObject().GetComponent<Engine::Image>();
        option.activeSprite = Engine::UiSprite{"", nullptr, OptionColor};
        option.nonActiveSprite = Engine::UiSprite{"", nullptr, OptionWrongColor};
        option.buttomImage->sprite = option.activeSprite;
        panel.optionButtons.push_back(&option);
        built.optionButtons.push_back(&option);
    }
}

void BuildProgressBar(SceneObject& topBar, const TaskPanelFactoryOptions& options, TaskPanelObjects& built) {
    SceneObject& bar = Engine::Ui::CreateRect(topBar, "ProgressBar", {0, 0}, {900, 60});
    auto& progressBar = bar.AddComponent<ProgressBar>();
    for (int steps : {6, 8}) {
        SceneObject& layout = Stretched(bar, steps == 6 ? "SixSteps" : "EightSteps");
        auto& state = layout.AddComponent<Infrastructure::State>();
        (steps == 6 ? progressBar.sixStepsState : progressBar.eightStepsState) = &state;
        const float width = steps == 6 ? 128.0f : 96.0f;
        const float gap = 14.0f;
        const float first = -((steps - 1) * (width + gap)) / 2.0f;
        for (int i = 0; i < steps; ++i) {
            Engine::Image& slot = Engine::Ui::CreateImage(layout, "Step" + std::to_string(i + 1),
                                                          {first + i * (width + gap), 0}, {width, 40}, SlotColor);
            slot.raycastTarget = false;
            Engine::Image& fill =
                Engine::Ui::CreateImage(slot.GetSceneObject(), "Fill", {0, 0}, {width - 10, 30}, StepColor);
            fill.raycastTarget = false;
            MakeFadeable(fill.GetSceneObject(), 0.0f);
            auto& indicator = slot.GetSceneObject().AddComponent<Indicator>();
            indicator.currentState = options.progress;
            // Step n lights up once n tasks are solved.
            indicator.state = i + 1;
            indicator.showAnimationTimeline =
                &FadeTimeline(slot.GetSceneObject(), "Show", {{"Fill", &fill.GetSceneObject(), 0, 1, 0, FadeSeconds}});
            indicator.hideAnimationTimeline =
                &FadeTimeline(slot.GetSceneObject(), "Hide", {{"Fill", &fill.GetSceneObject(), 1, 0, 0, FadeSeconds}});
        }
        if (steps == 6) layout.SetActive(false);
    }
    // The machine collects its states when it is created: after the layouts.
    bar.AddComponent<Infrastructure::StateMachine>().initialState = progressBar.eightStepsState;
    built.progressBar = &progressBar;
}

void BuildLives(SceneObject& topBar, const TaskPanelFactoryOptions& options, TaskPanelObjects& built) {
    SceneObject& lives = Engine::Ui::CreateRect(topBar, "Lives", {745, 0}, {400, 120});
    const int count = options.lives < 0 ? 0 : options.lives;
    for (int i = 0; i < count; ++i) {
        // A gem per life: a dark socket and the red stone that fades out when the life is lost.
        const float x = 145.0f - (count - 1 - i) * 125.0f;
        Engine::Image& socket =
            Engine::Ui::CreateImage(lives, "Life" + std::to_string(i + 1), {x, 0}, {78, 78}, SlotColor);
        socket.raycastTarget = false;
        socket.GetTransform().SetLocalEulerAngles({0, 0, 45});
        Engine::Image& stone = Engine::Ui::CreateImage(socket.GetSceneObject(), "Stone", {0, 0}, {62, 62}, LifeColor);
        stone.raycastTarget = false;
        Engine::Image& shine =
            Engine::Ui::CreateImage(stone.GetSceneObject(), "Shine", {-12, 12}, {18, 18}, Color::Rgb(0xFFFFFF, 0.55f));
        shine.raycastTarget = false;
        MakeFadeable(stone.GetSceneObject(), 0.0f);
        auto& indicator = socket.GetSceneObject().AddComponent<Indicator>();
        indicator.currentState = options.playersHealths;
        indicator.state = i + 1;
        indicator.showAnimationTimeline =
            &FadeTimeline(socket.GetSceneObject(), "Show", {{"Stone", &stone.GetSceneObject(), 0, 1, 0, FadeSeconds}});
        indicator.hideAnimationTimeline =
            &FadeTimeline(socket.GetSceneObject(), "Hide", {{"Stone", &stone.GetSceneObject(), 1, 0, 0, 0.4}});
        built.lifeIndicators.push_back(&indicator);
    }
}

Engine::Text& ProblemText(SceneObject& parent, std::string name, Vector2 position, Vector2 size, Color color) {
    Engine::Text& text = BigText(parent, std::move(name), "", position, size, ProblemFont, color);
    return text;
}

void BuildErrorModal(SceneObject& root, const TaskPanelFactoryOptions& options, TaskPanelObjects& built) {
    SceneObject& object = Stretched(root, "ErrorModal");
    MakeFadeable(object, 0.0f);
    auto& modal = object.AddComponent<MultiplicationErrorModal>();
    modal.tips = options.tips;
    modal.playersHealths = options.playersHealths;

    Engine::Button& background = Engine::Ui::CreateButton(object, "Background", "", {0, 0}, {0, 0}, DimColor);
    background.GetSceneObject().GetComponent<Engine::RectTransform>()->Stretch();
    background.colors.pressedColor = Color::White();
    background.colors.disabledColor = Color::White();
    modal.background = &background;

    Engine::Ui::CreateImage(object, "CardEdge", {0, -20}, {1500, 860}, CardEdgeColor).raycastTarget = true;
    Engine::Ui::CreateImage(object, "Card", {0, -20}, {1476, 836}, CardColor).raycastTarget = false;

    Engine::Text& header = Engine::Ui::CreateText(object, "Header", "", {0, 290}, {1360, 200}, 64);
    header.color = Color::White();
    header.wrap = true;
    header.autoSize = true;
    header.maxFontSize = 68;
    header.minFontSize = 40;
    header.raycastTarget = false;
    modal.headerText = &header;

    // The worked task: 7 × 8 = 56, the answer (and the split digits) invisible until tinted.
    SceneObject& problem = Engine::Ui::CreateRect(object, "OneProblem", {0, 10}, {1400, 300});
    MakeFadeable(problem, 0.0f);
    modal.oneProblem = &problem;
    modal.number1Text = &ProblemText(problem, "Number1", {-500, 0}, {260, 280}, ProblemTextColor);
    modal.signText = &ProblemText(problem, "Sign", {-300, 0}, {160, 280}, ProblemTextColor);
    modal.number2Text = &ProblemText(problem, "Number2", {-90, 0}, {260, 280}, ProblemTextColor);
    ProblemText(problem, "Equals", {110, 0}, {160, 280}, ProblemTextColor).SetText("=");
    modal.answerText = &ProblemText(problem, "Answer", {380, 0}, {400, 280}, Color::Clear());
    SceneObject& split = Engine::Ui::CreateRect(problem, "SplitAnswer", {380, 0}, {400, 280});
    modal.answerSplitted1Text = &ProblemText(split, "Left", {-58, 0}, {116, 280}, Color::Clear());
    modal.answerSplitted2Text = &ProblemText(split, "Right", {58, 0}, {116, 280}, Color::Clear());
    split.SetActive(false);
    // The flying numbers start below the task (where a plain fact's answer comes from).
    modal.slidingNumber1Text = &ProblemText(problem, "Sliding1", {380, -250}, {400, 280}, ProblemTextColor);
    modal.slidingNumber2Text = &ProblemText(problem, "Sliding2", {380, -250}, {400, 280}, ProblemTextColor);
    modal.slidingNumber1Text->GetSceneObject().SetActive(false);
    modal.slidingNumber2Text->GetSceneObject().SetActive(false);

    SceneObject& proceedHolder = Engine::Ui::CreateRect(object, "Proceed", {0, -330}, {460, 170});
    MakeFadeable(proceedHolder, 0.0f);
    Engine::Button& proceed =
        FlatButton(proceedHolder, "ProceedButton", "\u2713", {0, 0}, {440, 150}, EnterKeyColor, 120.0f);
    modal.proceedButton = &proceed;

    SceneObject& koala = Engine::Ui::CreateRect(object, "Koala", {-600, -330}, {300, 300});
    auto& koalaPlayer = koala.AddComponent<Engine::TimelinePlayer>();
    modal.showKoalaTimeline = &koalaPlayer;
    built.showKoalaTimeline = &koalaPlayer;

    SceneObject& timelines = object.CreateChild("Timelines");
    // Opening: the modal fades in; the task and the proceed button start hidden.
    modal.showModalTimeline = &FadeTimeline(timelines, "ShowModal",
                                            {{"Modal", &object, 0, 1, 0, FadeSeconds},
                                             {"Problem", &problem, 0, 0, 0, FadeSeconds},
                                             {"Proceed", &proceedHolder, 0, 0, 0, FadeSeconds}});
    modal.hideModalTimeline = &FadeTimeline(timelines, "HideModal", {{"Modal", &object, 1, 0, 0, FadeSeconds}});
    modal.showProblemBaseTimeline = &FadeTimeline(timelines, "ShowProblem", {{"Problem", &problem, 0, 1, 0, 0.3}});
    modal.showProceedButtonTimeline =
        &FadeTimeline(timelines, "ShowProceed", {{"Proceed", &proceedHolder, 0, 1, 0, 0.3}});

    object.SetActive(false);
    built.errorModal = &modal;
}

} // namespace

std::shared_ptr<Engine::AudioClip> LoadClip(const std::string& folder, const char* file) {
    if (folder.empty()) return nullptr;
    return Infrastructure::Audio::RenderedAudio::Load(folder + "/" + file);
}


TaskPanelObjects BuildTaskPanel(SceneObject& canvas, const TaskPanelFactoryOptions& options) {
    TaskPanelObjects built;
    const Sounds sounds = LoadSounds(options.audioFolder);

    SceneObject& root = Stretched(canvas, "TaskPanel");
    MakeFadeable(root);
    built.root = &root;
    auto& panel = root.AddComponent<TaskPanel>();
    built.panel = &panel;
    panel.useNewKeyboardVariable = options.useNewKeyboardVariable;
    panel.audioSource = &AddAudio(root);
    panel.correctAnswerAudioClip = sounds.correct;

    Engine::Image& board = Engine::Ui::CreateImage(root, "Board", {0, 0}, {0, 0}, BoardColor);
    board.GetComponent<Engine::RectTransform>()->Stretch();

    SceneObject& topBar = Engine::Ui::CreateRect(root, "TopBar", {0, 462}, {1920, 140});
    Engine::Button& back = FlatButton(topBar, "BackButton", "\u00AB", {-840, 0}, {170, 124}, BackColor, 110.0f);
    AddKeySound(back, *panel.audioSource, sounds);
    panel.backButton = &back;
    built.backButton = &back;
    BuildProgressBar(topBar, options, built);
    BuildLives(topBar, options, built);

    SceneObject& methods = Stretched(root, "InputMethods");

    SceneObject& choiceObject = Stretched(methods, "ChoiceInput");
    auto& choiceState = choiceObject.AddComponent<Infrastructure::State>();
    auto& choice = choiceObject.AddComponent<ChoiceSelectionTaskPanel>();
    BuildChoicePanel(choice, choiceObject, sounds, built);
    panel.choiceInput = &choice;
    built.choiceInput = &choice;

    SceneObject& keyboardObject = Stretched(methods, "KeyboardInput");
    keyboardObject.AddComponent<Infrastructure::State>();
    auto& keyboard = keyboardObject.AddComponent<KeyboardInputTaskPanel>();
    BuildWideKeypad(keyboard, keyboardObject, sounds);
    keyboardObject.SetActive(false);
    panel.keyboardInput = &keyboard;
    built.keyboardInput = &keyboard;

    SceneObject& newKeyboardObject = Stretched(methods, "NewKeyboardInput");
    newKeyboardObject.AddComponent<Infrastructure::State>();
    auto& newKeyboard = newKeyboardObject.AddComponent<KeyboardInputTaskPanel>();
    BuildGridKeypad(newKeyboard, newKeyboardObject, sounds);
    newKeyboardObject.SetActive(false);
    panel.newKeyboardInput = &newKeyboard;
    built.newKeyboardInput = &newKeyboard;

    // The machine collects its states when it is created: after the input methods.
    methods.AddComponent<Infrastructure::StateMachine>().initialState = &choiceState;

    BuildErrorModal(root, options, built);
    panel.errorModal = built.errorModal;

    SceneObject& timelines = canvas.CreateChild("TaskPanelTimelines");
    built.showPanelTimeline = &FadeTimeline(timelines, "ShowTaskPanel", {{"Panel", &root, 0, 1, 0, 0.35}});
    built.hidePanelTimeline = &FadeTimeline(timelines, "HideTaskPanel", {{"Panel", &root, 1, 0, 0, 0.35}});
    return built;
}

} // namespace Hollowpine::Multiplication::App::TaskPanel
