#include "Game/Scenes/TitleSceneDialogs.h"

#include "Engine/Async/CompletionSource.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/ComponentSystem.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Input/Input.h"
#include "Engine/Localization/LocalizationSettings.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/UiFactory.h"
#include "Multiplication/Analytics/AppAnalytics.h"
#include "Multiplication/App/Player/GameState.h"
#include "Multiplication/App/UI/Dialogs/DialogFrame.h"
#include "Multiplication/App/UI/Dialogs/ModalBackKey.h"
#include "Multiplication/App/UI/Dialogs/ModalDialogManager.h"
#include "Multiplication/App/UI/Dialogs/OkCancelModalDialog.h"
#include "Multiplication/Scenes/StartUp/FirstStartModeChoice.h"
#include "Multiplication/UI/Kit.h"
#include "Multiplication/UI/Palette.h"
#include "Multiplication/UI/ScreenTexts.h"

#include <memory>
#include <vector>

namespace Hollowpine::Game {
namespace {

using Engine::Vector2;
using Multiplication::GameMode;
using Multiplication::UI::KitButton;
using Multiplication::UI::Palette;
namespace ScreenTexts = Multiplication::UI::ScreenTexts;

constexpr const char* Table = "Shell";
constexpr Vector2 PanelSize{1180, 660};
constexpr Vector2 ButtonSize{420, 150};

struct Choice {
    std::string name;
    std::string labelKey;
    KitButton kind = KitButton::Plain;
};

// A panel with a title, an optional line and a row of buttons over a dimmed screen, on a
// canvas above the scene's own. The answer is the index of the tapped button; Escape and
// the scene going away answer -1.
class StandInDialog {
  public:
    StandInDialog(const std::string& name, const std::string& titleKey, const std::string& lineKey,
                  const std::vector<Choice>& choices) {
        const Palette& palette = Palette::Game();
        auto& layer = Multiplication::App::UI::Dialogs::ModalDialogManager::CreateDialogLayer();
        auto& canvas = Engine::Ui::CreateRect(layer, name, {0, 0}, {1920, 1080});
        root = &layer;
        // The backdrop takes every tap, so nothing behind the question can be hit.
        Engine::Ui::CreateImage(canvas, "Backdrop", {0, 0}, {1920, 1080}, Engine::Color{0.1f, 0.12f, 0.2f, 0.55f});
        auto& panel = Multiplication::UI::CreatePanel(canvas, "Panel", {0, 0}, PanelSize).GetSceneObject();
        panelObject = &panel;
        ScreenTexts::Show(Multiplication::UI::CreateLabel(panel, "Title", "", {0, 200}, {PanelSize.x - 140, 110},
                                                          palette.TypeSize("title"), palette["ink"],
                                                          Engine::FontWeight::Bold),
                          ScreenTexts::Entry(Table, titleKey));
        if (!lineKey.empty())
            ScreenTexts::Show(Multiplication::UI::CreateLabel(panel, "Line", "", {0, 95}, {PanelSize.x - 140, 80},
                                                              palette.TypeSize("body"), palette["inkSoft"]),
                              ScreenTexts::Entry(Table, lineKey));
        const float step = PanelSize.x / static_cast<float>(choices.size() + 1) + 20.0f;
        for (std::size_t i = 0; i < choices.size(); ++i) {
            const float x = step * (static_cast<float>(i) - static_cast<float>(choices.size() - 1) / 2.0f);
            auto& button = Multiplication::UI::CreateKitButton(panel, choices[i].name, " ", {x, -170}, ButtonSize,
                                                               choices[i].kind, palette.TypeSize("button"));
            ScreenTexts::ShowOn(button, ScreenTexts::Entry(Table, choices[i].labelKey));
            buttons.push_back(&button);
        }
    }

    [[nodiscard]] Engine::SceneObject& Root() const { return *root.Get(); }
    [[nodiscard]] Engine::SceneObject& Panel() const { return *panelObject.Get(); }
    [[nodiscard]] Engine::Button* ButtonAt(std::size_t index) const {
        return index < buttons.size() ? buttons[index].Get() : nullptr;
    }

    // Waits for one of `answers` (indices of the buttons); every other button is left to
    // the caller's own subscriptions.
    // A free coroutine: it may outlive the dialog object that started it.
    [[nodiscard]] Engine::Task<int> Answer(std::vector<int> answers) const { return WaitAnswer(root, buttons, answers); }

    void Close() {
        if (auto* object = root.Get()) Engine::Destroy(object);
    }

  private:
    static Engine::Task<int> WaitAnswer(Engine::Ref<Engine::SceneObject> dialog,
                                        std::vector<Engine::Ref<Engine::Button>> choices, std::vector<int> answers) {
        auto answered = std::make_shared<Engine::CompletionSource<int>>();
        auto* object = dialog.Get();
        if (!object) co_return -1;
        for (int index : answers)
            if (auto* button = static_cast<std::size_t>(index) < choices.size() ? choices[index].Get() : nullptr)
                button->OnClickAsObservable()
                    .Subscribe([answered, index](const Engine::Unit&) { answered->TrySetResult(index); })
                    .AddTo(*object);
        // The back key answers the question, not the screen behind it.
        Multiplication::App::UI::Dialogs::ModalBackKey::Claim([answered] { answered->TrySetResult(-1); })
            .AddTo(*object);
        // The scene's end takes the panel with it.
        object->AddComponent<AnswerOnDestroy>().answered = answered;
        int result = -1;
        try {
            result = co_await *answered;
        } catch (...) {
            result = -1;
        }
        co_return result;
    }

    class AnswerOnDestroy : public Engine::Component {
      public:
        std::shared_ptr<Engine::CompletionSource<int>> answered;

      protected:
        void OnDestroy() override {
            if (answered) answered->TrySetResult(-1);
        }
    };

    Engine::Ref<Engine::SceneObject> root;
    Engine::Ref<Engine::SceneObject> panelObject;
    std::vector<Engine::Ref<Engine::Button>> buttons;
};

bool IsLocale(const std::string& code, const char* language) {
    return code == language || code.rfind(std::string(language) + "-", 0) == 0 ||
           code.rfind(std::string(language) + "_", 0) == 0;
}

const std::vector<std::pair<GameMode, std::string>>& Modes() {
    static const std::vector<std::pair<GameMode, std::string>> modes{
        {GameMode::x10, "ModeTen"}, {GameMode::x12, "ModeTwelve"}, {GameMode::Custom, "ModeCustom"}};
    return modes;
}

// Ends the wait for OK with false once the dialog was dismissed.
Engine::Task<void> ConfirmWhenDone(std::shared_ptr<Engine::CompletionSource<bool>> confirmed,
                                   Engine::Task<int> dismissed) {
    co_await dismissed;
    confirmed->TrySetResult(false);
}

// Built outside the coroutines: their frames take no braced tables.
StandInDialog GateDialog() {
    return StandInDialog("ParentalGate", "GateTitle", "GateLine", {Choice{"CloseButton", "GateClose", KitButton::Go}});
}
StandInDialog ModeDialog() { return StandInDialog("ModeQuestion", "ModeTitle", "ModeLine", {}); }

} // namespace

bool IsShellDialogOpen() { return Multiplication::App::UI::Dialogs::ModalBackKey::IsTaken(); }

Engine::Task<bool> AskToQuitAsync() {
    namespace Dialogs = Multiplication::App::UI::Dialogs;
    const auto result = co_await Dialogs::ModalDialogManager::ShowModal([](Engine::SceneObject& parent) -> Engine::SceneObject& {
        Dialogs::OkCancelDialogTexts texts;
        texts.title = ScreenTexts::Entry(Table, "QuitTitle");
        texts.message = ScreenTexts::Entry(Table, "QuitLine");
        texts.okLabel = ScreenTexts::Entry(Table, "QuitYes");
        texts.cancelLabel = ScreenTexts::Entry(Table, "QuitNo");
        auto& dialog = Dialogs::BuildOkCancelDialog(parent, texts);
        dialog.GetSceneObject().SetName("QuitQuestion");
        return dialog.GetSceneObject();
    });
    co_return result == Dialogs::ModalDialogResult::Ok;
}

GameMode PreselectedModeFor(const std::string& localeCode) {
    return IsLocale(localeCode, "en") ? GameMode::x12 : GameMode::x10;
}

Engine::Task<void> ShowGameModeDialogForFirstTime() {
    using Multiplication::App::Player::GameState;
    using Multiplication::Scenes::StartUp::FirstStartModeChoice;
    if (FirstStartModeChoice::WasShownAtAppStartup()) co_return;
    const std::string locale = Engine::LocalizationSettings::SelectedLocale().Code();
    if (IsLocale(locale, "ja")) {
        GameState::Mode().SetValue(GameMode::x10);
        FirstStartModeChoice::SetWasShownAtAppStartup(true);
        co_return;
    }
    const GameMode preselected = PreselectedModeFor(locale);
    GameState::Mode().SetValue(preselected);

    StandInDialog dialog = ModeDialog();
    auto& panel = dialog.Panel();
    auto chosen = std::make_shared<GameMode>(preselected);
    std::vector<Engine::Ref<Engine::Button>> modeButtons;
    const Palette& palette = Palette::Game();
    for (std::size_t i = 0; i < Modes().size(); ++i) {
        const float x = 380.0f * (static_cast<float>(i) - 1.0f);
        auto& button = Multiplication::UI::CreateKitButton(panel, "Mode" + std::to_string(i + 1), " ", {x, -70},
                                                           {350, 150}, KitButton::Plain, palette.TypeSize("body"));
        ScreenTexts::ShowOn(button, ScreenTexts::Entry(Table, Modes()[i].second));
        modeButtons.push_back(&button);
    }
    auto& ok = Multiplication::UI::CreateKitButton(panel, "OkButton", " ", {0, -235}, {380, 150}, KitButton::Go,
                                                   palette.TypeSize("button"));
    ScreenTexts::ShowOn(ok, ScreenTexts::Entry(Table, "Ok"));
    auto refresh = [modeButtons, chosen] {
        for (std::size_t i = 0; i < modeButtons.size(); ++i)
            if (auto* button = modeButtons[i].Get())
                if (auto* face = button->GetSceneObject().GetComponent<Engine::Image>())
                    face->SetSprite(Multiplication::UI::KitPicture(
                        Modes()[i].first == *chosen ? KitButton::Main : KitButton::Plain, false));
    };
    refresh();
    for (std::size_t i = 0; i < modeButtons.size(); ++i)
        modeButtons[i]
            ->OnClickAsObservable()
            .Subscribe([chosen, refresh, mode = Modes()[i].first](const Engine::Unit&) {
                *chosen = mode;
                refresh();
            })
            .AddTo(dialog.Root());

    auto confirmed = std::make_shared<Engine::CompletionSource<bool>>();
    ok.OnClickAsObservable()
        .Subscribe([confirmed](const Engine::Unit&) { confirmed->TrySetResult(true); })
        .AddTo(dialog.Root());
    // Without an OK (Escape, the scene going away) nothing is kept.
    auto waited = dialog.Answer(std::vector<int>());
    ConfirmWhenDone(confirmed, std::move(waited)).Forget();
    const bool confirmedWithOk = co_await *confirmed;
    if (!confirmedWithOk) co_return;
    GameState::Mode().SetValue(*chosen);
    Multiplication::Analytics::AppAnalytics::Workflow::GameModeChanged(preselected, *chosen, true);
    FirstStartModeChoice::SetWasShownAtAppStartup(true);
    Engine::Log::Information(std::string("[Title]: the game mode is ") + std::string(Multiplication::ToString(*chosen)));
    // The question stays on screen: the next scene replaces it.
}

Engine::Task<bool> PassParentalGateAsync(std::string context) {
    Engine::Log::Information("[Gate]: a grown-up is asked for before " + context);
    StandInDialog dialog = GateDialog();
    auto answered = dialog.Answer(std::vector<int>(1, 0));
    (void)co_await answered;
    dialog.Close();
    co_return false;
}

void AddNumbersFormatInitializer(Engine::SceneObject& canvas) { (void)canvas; }

} // namespace Hollowpine::Game
