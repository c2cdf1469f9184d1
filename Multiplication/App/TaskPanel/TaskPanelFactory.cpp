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
#include "Engine/UI/RightToLeftText.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UiFactory.h"
#include "Infrastructure/Audio/GameAudio.h"
#include "Infrastructure/Audio/RenderedAudio.h"
#include "Infrastructure/State.h"
#include "Infrastructure/StateMachine.h"
#include "Infrastructure/Timeline/CanvasGroup/CanvasGroupAlphaTweenTrack.h"
#include "Multiplication/App/TaskPanel/AnswerFeedback.h"
#include "Multiplication/App/TaskPanel/ChoiceSelectionTaskPanel.h"
#include "Multiplication/App/TaskPanel/Indicator.h"
#include "Multiplication/App/TaskPanel/KeyboardInputTaskPanel.h"
#include "Multiplication/App/TaskPanel/KeyboardShortcuts.h"
#include "Multiplication/App/TaskPanel/MultiplicationErrorModal.h"
#include "Multiplication/App/TaskPanel/OptionButton.h"
#include "Multiplication/App/TaskPanel/PanelWidgets.h"
#include "Multiplication/App/TaskPanel/ProblemsDisplay.h"
#include "Multiplication/App/TaskPanel/ProgressBar.h"
#include "Multiplication/App/TaskPanel/TaskPanel.h"
#include "Multiplication/UI/Contrast.h"
#include "Multiplication/UI/Kit.h"
#include "Multiplication/UI/Palette.h"
#include "Multiplication/UI/Pictures.h"
#include "Multiplication/UI/SparkleBurst.h"
#include "Multiplication/UI/StretchedPicture.h"

#include <array>
#include <memory>
#include <string>

namespace Hollowpine::Multiplication::App::TaskPanel {

namespace {

using Engine::Color;
using Engine::SceneObject;
using Engine::Vector2;
using FadeTrack = Timeline::CanvasGroup::CanvasGroupAlphaTweenTrackFor<CanvasGroupAlpha>;
using UI::KitButton;

const UI::Palette& Colours() { return UI::Palette::Game(); }

// Sizes in reference units (1920 x 1080). A 10-inch tablet shows the canvas about 217 mm
// wide, so 110 units are about 12 mm; every button and key here is well above that.
// The board is a paper panel over the level's landscape, a little right of the centre so
// that the koala peeks out beside it.
constexpr Vector2 BoardCentre{150, -65};
constexpr Vector2 BoardSize{1600, 900};
constexpr float TopBarY = 458.0f;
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

// A source of the answers' sounds, heard through the sound-effects group.
Engine::AudioSource& AddEffectsAudio(SceneObject& object) {
    auto& source = object.AddComponent<Engine::AudioSource>();
    Infrastructure::Audio::GameAudio::RouteToSoundEffects(source);
    return source;
}

// A source of taps on keys and buttons, heard through the interface group.
Engine::AudioSource& AddInterfaceAudio(SceneObject& object) {
    auto& source = object.AddComponent<Engine::AudioSource>();
    Infrastructure::Audio::GameAudio::RouteToInterface(source);
    return source;
}

// The task line of one input method, in ink on the board's paper.
ProblemsDisplay& AddTaskLine(SceneObject& method, Vector2 position, Vector2 size, float font, const Sounds& sounds) {
    // A fixed size that fits the longest line (12 × 12 = 144), so the digits never jump
    // while the line is written out or typed.
    Engine::Text& line = BigText(method, "TaskLine", "", position, size, font, Colours()["ink"]);
    // The task reads right to left only with Eastern Arabic digits (the display decides),
    // not in every right-to-left language: "7 × 8 = ?" stays in school order in Hebrew.
    if (auto* rightToLeft = dynamic_cast<Engine::RightToLeftText*>(&line))
        rightToLeft->switchRTLModeBaseOnSelectedLocale = false;
    auto& display = line.GetSceneObject().AddComponent<ProblemsDisplay>();
    display.display = &line;
    display.audioSource = &AddEffectsAudio(line.GetSceneObject());
    display.displayDigitAudioClip = sounds.digit;
    display.wrongAnswerAudioClip = sounds.wrong;
    return display;
}

void AddKeySound(Engine::Button& key, Engine::AudioSource& source, const Sounds& sounds) {
    auto& sound = key.GetSceneObject().AddComponent<ClickSound>();
    sound.audioSource = &source;
    sound.clip = sounds.tap;
}

Engine::Button& Key(SceneObject& pad, std::string name, std::string label, Vector2 position, Vector2 size, Color face,
                    Engine::AudioSource& source, const Sounds& sounds) {
    Engine::Button& key =
        UI::CreateKitButton(pad, std::move(name), std::move(label), position, size, KitButton::Key, KeyFont, face);
    AddKeySound(key, source, sounds);
    return key;
}

// The keys write the answer into the task line, so they go the way the line does: right
// to left only with Eastern Arabic digits (see AddTaskLine). Then the keys that edit the
// answer stand on the other side, the delete arrow pointing the way the digits run.
void MirrorEditingKeys(KeyboardInputTaskPanel& panel) {
    if (panel.deleteButton) UI::MirrorWithEasternDigits(panel.deleteButton->GetSceneObject());
    if (panel.enterButton) UI::MirrorWithEasternDigits(panel.enterButton->GetSceneObject(), UI::Mirror::PlaceOnly);
}

// Rows of keys read from the right with the line: the whole pad is mirrored and every
// label but the delete arrow turned back, so digits and the tick read as usual.
void MirrorKeyRows(KeyboardInputTaskPanel& panel, SceneObject& pad) {
    UI::MirrorWithEasternDigits(pad, UI::Mirror::PictureOnly);
    std::vector<Engine::Button*> keys;
    for (const auto& digit : panel.digitButtons) keys.push_back(digit.Get());
    keys.push_back(panel.enterButton.Get());
    for (auto* key : keys)
        if (auto* label = key ? key->GetSceneObject().GetComponentInChildren<Engine::Text>(true) : nullptr)
            UI::MirrorWithEasternDigits(label->GetSceneObject(), UI::Mirror::PictureOnly);
}

// The older keypad: two rows under the task line, digits 1-5 then 6-0, delete and enter at the row ends.
void BuildWideKeypad(KeyboardInputTaskPanel& panel, SceneObject& method, const Sounds& sounds) {
    panel.display = &AddTaskLine(method, BoardCentre + Vector2{0, 250}, {1500, 280}, KeypadLineFont, sounds);
    SceneObject& pad = Engine::Ui::CreateRect(method, "Keys", BoardCentre + Vector2{0, -150}, {1320, 420});
    auto& source = AddInterfaceAudio(pad);
    constexpr Vector2 size{196, 184};
    constexpr float step = 220.0f;
    constexpr std::array<int, 10> digits{1, 2, 3, 4, 5, 6, 7, 8, 9, 0};
    const Color white = Colours()["white"];
    for (int i = 0; i < 10; ++i) {
        const int column = i % 5;
        const float y = i < 5 ? 100.0f : -110.0f;
        const std::string digit = std::to_string(digits[static_cast<std::size_t>(i)]);
        panel.digitButtons.push_back(
            &Key(pad, digit, digit, {-550.0f + column * step, y}, size, white, source, sounds));
    }
    panel.deleteButton =
        &Key(pad, "Delete", "\u2190", {-550.0f + 5 * step, 100.0f}, size, Colours()["berryLight"], source, sounds);
    panel.enterButton =
        &Key(pad, "Enter", "\u2713", {-550.0f + 5 * step, -110.0f}, size, Colours()["go"], source, sounds);
    MirrorKeyRows(panel, pad);
}

// The newer keypad: a telephone-style block on the right, the task line on the left.
void BuildGridKeypad(KeyboardInputTaskPanel& panel, SceneObject& method, const Sounds& sounds) {
    // Laid out on the board's own rectangle, so that the mirrored places of right-to-left
    // readers are mirrored about the board, which stands right of the screen's centre.
    SceneObject& board = Engine::Ui::CreateRect(method, "Board", BoardCentre, BoardSize);
    panel.display = &AddTaskLine(board, {-330, 10}, {960, 320}, GridKeypadLineFont, sounds);
    SceneObject& pad = Engine::Ui::CreateRect(board, "Keys", {480, -10}, {560, 780});
    auto& source = AddInterfaceAudio(pad);
    constexpr Vector2 size{172, 170};
    constexpr float column = 188.0f;
    constexpr float row = 190.0f;
    const Color white = Colours()["white"];
    for (int digit = 1; digit <= 9; ++digit) {
        const int index = digit - 1;
        const Vector2 position{-column + (index % 3) * column, 1.5f * row - (index / 3) * row};
        const std::string name = std::to_string(digit);
        panel.digitButtons.push_back(&Key(pad, name, name, position, size, white, source, sounds));
    }
    const float bottom = 1.5f * row - 3 * row;
    panel.deleteButton =
        &Key(pad, "Delete", "\u2190", {-column, bottom}, size, Colours()["berryLight"], source, sounds);
    panel.digitButtons.push_back(&Key(pad, "0", "0", {0, bottom}, size, white, source, sounds));
    panel.enterButton = &Key(pad, "Enter", "\u2713", {column, bottom}, size, Colours()["go"], source, sounds);
    // The digits keep the order of a telephone (also an Arabic or Hebrew one).
    MirrorEditingKeys(panel);
    // Right-to-left readers meet the task first on the right, then the keys.
    UI::MirrorForRightToLeft(pad, UI::Mirror::PlaceOnly);
    UI::MirrorForRightToLeft(panel.display->GetSceneObject(), UI::Mirror::PlaceOnly);
}

void BuildChoicePanel(ChoiceSelectionTaskPanel& panel, SceneObject& method, const Sounds& sounds,
                      TaskPanelObjects& built) {
    panel.display = &AddTaskLine(method, BoardCentre + Vector2{0, 200}, {1560, 320}, ChoiceLineFont, sounds);
    SceneObject& row = Engine::Ui::CreateRect(method, "Options", BoardCentre + Vector2{0, -215}, {1520, 260});
    auto& source = AddInterfaceAudio(row);
    for (int i = 0; i < 4; ++i) {
        Engine::Button& button =
            UI::CreateKitButton(row, "Option" + std::to_string(i + 1), "0", {-570.0f + i * 380.0f, 0}, OptionSize,
                                KitButton::Key, OptionFont, Colours()["sun"]);
        AddKeySound(button, source, sounds);
        auto& option = button.GetSceneObject().AddComponent<OptionButton>();
        option.button = &button;
        option.label = button.GetSceneObject().GetComponentInChildren<Engine::Text>(true);
        option.buttomImage = button.GetSceneObject().GetComponent<Engine::Image>();
        // Greyed after a wrong tap, the number still readable on it.
        option.activeSprite = Engine::UiSprite{UI::KitPicture(KitButton::Key, false), nullptr, Colours()["sun"]};
        option.nonActiveSprite =
            Engine::UiSprite{UI::KitPicture(KitButton::Key, false), nullptr, Colours()["stoneLight"]};
        // Lit while the digits typed on a keyboard begin its number.
        option.typedSprite = Engine::UiSprite{UI::KitPicture(KitButton::Key, false), nullptr, Colours()["orange"]};
        option.buttomImage->sprite = option.activeSprite;
        panel.optionButtons.push_back(&option);
        built.optionButtons.push_back(&option);
    }
}

void BuildProgressBar(SceneObject& topBar, const TaskPanelFactoryOptions& options, TaskPanelObjects& built) {
    // A star per task on a paper track: a pale star waits, a golden one is solved.
    SceneObject& bar = Engine::Ui::CreateRect(topBar, "ProgressBar", {-40, 0}, {900, 100});
    UI::MirrorForRightToLeft(bar);
    auto& track = Engine::Ui::CreateImage(bar, "Track", {0, 0}, {900, 100});
    track.SetSprite(UI::Pictures::Ours("interface/progress_track.svg"));
    track.raycastTarget = false;
    auto& progressBar = bar.AddComponent<ProgressBar>();
    const std::string star = UI::Pictures::FromSet("stars/star.svg");
    for (int steps : {6, 8}) {
        SceneObject& layout = Stretched(bar, steps == 6 ? "SixSteps" : "EightSteps");
        auto& state = layout.AddComponent<Infrastructure::State>();
        (steps == 6 ? progressBar.sixStepsState : progressBar.eightStepsState) = &state;
        const float size = 84.0f;
        const float gap = steps == 6 ? 40.0f : 16.0f;
        const float first = -((steps - 1) * (size + gap)) / 2.0f;
        for (int i = 0; i < steps; ++i) {
            Engine::Image& slot = Engine::Ui::CreateImage(layout, "Step" + std::to_string(i + 1),
                                                          {first + i * (size + gap), 0}, {size, size});
            // A waiting star is a pale shadow of the golden one.
            slot.sprite = Engine::UiSprite{star, nullptr, Colours()["stoneDeep"].WithAlpha(0.35f)};
            slot.preserveAspect = true;
            slot.raycastTarget = false;
            Engine::Image& fill = Engine::Ui::CreateImage(slot.GetSceneObject(), "Fill", {0, 0}, {size, size});
            fill.SetSprite(star);
            fill.preserveAspect = true;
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
    UI::MirrorForRightToLeft(lives);
    const int count = options.lives < 0 ? 0 : options.lives;
    for (int i = 0; i < count; ++i) {
        // A heart per life: the empty one stays, the full one over it fades out when the life is lost.
        const float x = 145.0f - (count - 1 - i) * 118.0f;
        Engine::Image& socket = Engine::Ui::CreateImage(lives, "Life" + std::to_string(i + 1), {x, 0}, {104, 96});
        socket.SetSprite(UI::Pictures::Ours("interface/heart_empty.svg"));
        socket.raycastTarget = false;
        Engine::Image& heart = Engine::Ui::CreateImage(socket.GetSceneObject(), "Heart", {0, 0}, {104, 96});
        heart.SetSprite(UI::Pictures::Ours("interface/heart_full.svg"));
        heart.raycastTarget = false;
        MakeFadeable(heart.GetSceneObject(), 0.0f);
        auto& indicator = socket.GetSceneObject().AddComponent<Indicator>();
        indicator.currentState = options.playersHealths;
        indicator.state = i + 1;
        indicator.showAnimationTimeline =
            &FadeTimeline(socket.GetSceneObject(), "Show", {{"Heart", &heart.GetSceneObject(), 0, 1, 0, FadeSeconds}});
        indicator.hideAnimationTimeline =
            &FadeTimeline(socket.GetSceneObject(), "Hide", {{"Heart", &heart.GetSceneObject(), 1, 0, 0, 0.4}});
        built.lifeIndicators.push_back(&indicator);
    }
}

Engine::Text& ProblemText(SceneObject& parent, std::string name, Vector2 position, Vector2 size, Color color) {
    Engine::Text& text = BigText(parent, std::move(name), "", position, size, ProblemFont, color);
    return text;
}

// The explanation's card: the night panel darkened until the three colours of the fact
// kinds (and the white numbers) all read on it at the game's minimum contrast.
Color ExplanationCardColour() {
    using Modal = MultiplicationErrorModal;
    return UI::DarkenUntilReadable(
        Colours()["nightDeep"],
        {Color::FromHex(Modal::COLOR_GREEN), Color::FromHex(Modal::COLOR_RED), Color::FromHex(Modal::COLOR_YELLOW)});
}

void BuildErrorModal(SceneObject& root, const TaskPanelFactoryOptions& options, TaskPanelObjects& built) {
    SceneObject& object = Stretched(root, "ErrorModal");
    MakeFadeable(object, 0.0f);
    auto& modal = object.AddComponent<MultiplicationErrorModal>();
    modal.tips = options.tips;
    modal.playersHealths = options.playersHealths;

    Engine::Button& background =
        Engine::Ui::CreateButton(object, "Background", "", {0, 0}, {0, 0}, Colours()["nightDeep"].WithAlpha(0.72f));
    background.GetSceneObject().GetComponent<Engine::RectTransform>()->Stretch();
    background.colors.pressedColor = Color::White();
    background.colors.disabledColor = Color::White();
    modal.background = &background;

    // When the last life is gone the koala comes to comfort the child: in front of the
    // dimming, where the screen's own koala stands (which it stands in for), and behind
    // the card, so that nothing covers the explanation.
    SceneObject& koala = Engine::Ui::CreateRect(object, "Koala", options.koalaAt,
                                                {options.koalaHeight * 0.8f, options.koalaHeight});
    if (options.buildKoala) options.buildKoala(koala, options.koalaHeight);
    koala.SetActive(false);
    modal.comfortingKoala = &koala;
    modal.screenKoala = options.screenKoala;

    // The night panel's face is `night`; tinting it by card / night gives the card colour.
    const Color card = ExplanationCardColour();
    const Color face = Colours()["night"];
    auto& panel = UI::CreatePanel(object, "Card", {0, -20}, {1500, 860}, true);
    panel.sprite->tint = Color(card.r / face.r, card.g / face.g, card.b / face.b, 1.0f);
    panel.raycastTarget = true;

    Engine::Text& header = Engine::Ui::CreateText(object, "Header", "", {0, 290}, {1360, 200}, 64);
    header.color = Colours()["paper"];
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
    const Color numbers = Colours()["white"];
    modal.number1Text = &ProblemText(problem, "Number1", {-500, 0}, {260, 280}, numbers);
    modal.signText = &ProblemText(problem, "Sign", {-300, 0}, {160, 280}, numbers);
    modal.number2Text = &ProblemText(problem, "Number2", {-90, 0}, {260, 280}, numbers);
    ProblemText(problem, "Equals", {110, 0}, {160, 280}, numbers).SetText("=");
    modal.answerText = &ProblemText(problem, "Answer", {380, 0}, {400, 280}, Color::Clear());
    SceneObject& split = Engine::Ui::CreateRect(problem, "SplitAnswer", {380, 0}, {400, 280});
    modal.answerSplitted1Text = &ProblemText(split, "Left", {-58, 0}, {116, 280}, Color::Clear());
    modal.answerSplitted2Text = &ProblemText(split, "Right", {58, 0}, {116, 280}, Color::Clear());
    split.SetActive(false);
    // The flying numbers start below the task (where a plain fact's answer comes from).
    modal.slidingNumber1Text = &ProblemText(problem, "Sliding1", {380, -250}, {400, 280}, numbers);
    modal.slidingNumber2Text = &ProblemText(problem, "Sliding2", {380, -250}, {400, 280}, numbers);
    modal.slidingNumber1Text->GetSceneObject().SetActive(false);
    modal.slidingNumber2Text->GetSceneObject().SetActive(false);

    SceneObject& proceedHolder = Engine::Ui::CreateRect(object, "Proceed", {0, -330}, {460, 170});
    MakeFadeable(proceedHolder, 0.0f);
    Engine::Button& proceed =
        UI::CreateKitButton(proceedHolder, "ProceedButton", "\u2713", {0, 0}, {460, 150}, KitButton::Go, 120.0f);
    modal.proceedButton = &proceed;

    SceneObject& timelines = object.CreateChild("Timelines");
    // The koala comes in at once: it takes the place of the screen's own koala in the
    // same frame, so no moment shows two koalas or none.
    auto koalaArrives = std::make_shared<Engine::TimelineAsset>("ShowKoala");
    auto& koalaTrack = koalaArrives->AddTrack<Engine::ActivationTrack>("Koala");
    koalaTrack.postPlaybackState = Engine::ActivationPostPlayback::LeaveAsIs;
    koalaTrack.AddActiveClip(0, 0.4);
    auto& koalaPlayer = timelines.CreateChild("ShowKoala").AddComponent<Engine::TimelinePlayer>(koalaArrives);
    koalaPlayer.SetBinding("Koala", &koala);
    modal.showKoalaTimeline = &koalaPlayer;
    built.showKoalaTimeline = &koalaPlayer;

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

// The green copy of an answering control and the stars of a right answer, above
// everything of the panel but the explanation.
void BuildAnswerFeedback(SceneObject& root, TaskPanel& panel) {
    SceneObject& object = Stretched(root, "AnswerFeedback");
    auto& feedback = object.AddComponent<AnswerFeedback>();
    auto& face = Engine::Ui::CreateImage(object, "Highlight", {0, 0}, OptionSize);
    face.sprite = Engine::UiSprite{UI::KitPicture(KitButton::Key, false), nullptr, Colours()["go"]};
    face.raycastTarget = false;
    UI::StretchedPicture::Apply(face, UI::KitAspect(KitButton::Key), UI::KitCorners(KitButton::Key));
    auto& label = BigText(face.GetSceneObject(), "Label", "", {0, 4}, OptionSize, OptionFont, Colours()["ink"]);
    label.GetComponent<Engine::RectTransform>()->Stretch();
    face.GetSceneObject().SetActive(false);
    feedback.highlight = &face;
    feedback.highlightLabel = &label;
    feedback.sparkles = &UI::SparkleBurst::Build(object, "Sparkles");
    object.GetChild(object.ChildCount() - 1)->SetActive(false);
    panel.answerFeedback = &feedback;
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
    panel.audioSource = &AddEffectsAudio(root);
    panel.correctAnswerAudioClip = sounds.correct;

    UI::CreatePanel(root, "Board", BoardCentre, BoardSize);

    SceneObject& topBar = Engine::Ui::CreateRect(root, "TopBar", {0, TopBarY}, {1920, 150});
    Engine::Button& back = UI::CreateKitButton(topBar, "BackButton", "", {-852, 0}, {150, 150}, KitButton::Back, 0.0f);
    AddKeySound(back, AddInterfaceAudio(back.GetSceneObject()), sounds);
    panel.backButton = &back;
    built.backButton = &back;
    // Beside it, the button that says the task again.
    Engine::Button& replay =
        UI::CreateKitButton(topBar, "ReplayButton", "\u25B6", {-680, 0}, {150, 150}, KitButton::Key, 64.0f);
    AddKeySound(replay, AddInterfaceAudio(replay.GetSceneObject()), sounds);
    // It goes with the back button to the right for right-to-left readers (the hearts
    // take the left); the play sign itself is the same in every language.
    UI::MirrorForRightToLeft(replay.GetSceneObject(), UI::Mirror::PlaceOnly);
    panel.replayButton = &replay;
    BuildProgressBar(topBar, options, built);
    BuildLives(topBar, options, built);

    SceneObject& methods = Stretched(root, "InputMethods");

    SceneObject& choiceObject = Stretched(methods, "ChoiceInput");
    auto& choiceState = choiceObject.AddComponent<Infrastructure::State>();
    auto& choice = choiceObject.AddComponent<ChoiceSelectionTaskPanel>();
    BuildChoicePanel(choice, choiceObject, sounds, built);
    choiceObject.AddComponent<KeyboardShortcuts>();
    panel.choiceInput = &choice;
    built.choiceInput = &choice;

    SceneObject& keyboardObject = Stretched(methods, "KeyboardInput");
    keyboardObject.AddComponent<Infrastructure::State>();
    auto& keyboard = keyboardObject.AddComponent<KeyboardInputTaskPanel>();
    BuildWideKeypad(keyboard, keyboardObject, sounds);
    keyboardObject.AddComponent<KeyboardShortcuts>();
    keyboardObject.SetActive(false);
    panel.keyboardInput = &keyboard;
    built.keyboardInput = &keyboard;

    SceneObject& newKeyboardObject = Stretched(methods, "NewKeyboardInput");
    newKeyboardObject.AddComponent<Infrastructure::State>();
    auto& newKeyboard = newKeyboardObject.AddComponent<KeyboardInputTaskPanel>();
    BuildGridKeypad(newKeyboard, newKeyboardObject, sounds);
    newKeyboardObject.AddComponent<KeyboardShortcuts>();
    newKeyboardObject.SetActive(false);
    panel.newKeyboardInput = &newKeyboard;
    built.newKeyboardInput = &newKeyboard;

    // The machine collects its states when it is created: after the input methods.
    methods.AddComponent<Infrastructure::StateMachine>().initialState = &choiceState;

    BuildAnswerFeedback(root, panel);
    BuildErrorModal(root, options, built);
    panel.errorModal = built.errorModal;

    SceneObject& timelines = canvas.CreateChild("TaskPanelTimelines");
    built.showPanelTimeline = &FadeTimeline(timelines, "ShowTaskPanel", {{"Panel", &root, 0, 1, 0, 0.35}});
    built.hidePanelTimeline = &FadeTimeline(timelines, "HideTaskPanel", {{"Panel", &root, 1, 0, 0, 0.35}});
    return built;
}

} // namespace Hollowpine::Multiplication::App::TaskPanel
