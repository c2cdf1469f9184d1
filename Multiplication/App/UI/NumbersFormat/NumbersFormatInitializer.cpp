/*
 * Asks an Arabic player once which digits to show, and builds the dialog for it. Start launches
 * the question without waiting for it; the guards at its head decide whether a dialog appears, and
 * a stored flag keeps it from coming back. The format is set before the dialog opens, and the
 * dialog's result is ignored here, since NumbersFormatSelectionDialog stores the choice on OK. The
 * placing function supplies the template, without which nothing is asked.
 */
#include "Multiplication/App/UI/NumbersFormat/NumbersFormatInitializer.h"

#include "Engine/UI/RightToLeftText.h"

#include "Engine/Async/Awaitables.h"
#include "Engine/Core/ComponentSystem.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Localization/LocalizationSettings.h"
#include "Engine/Storage/IPreferenceStore.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Toggle.h"
#include "Multiplication/App/Player/GameState.h"
#include "Multiplication/App/UI/Dialogs/ChoiceToggle.h"
#include "Multiplication/App/UI/Dialogs/DialogFrame.h"
#include "Multiplication/App/UI/Dialogs/OkCancelModalDialog.h"
#include "Multiplication/App/UI/NumbersFormat/NumbersFormatSelectionDialog.h"
#include "Multiplication/Localization/LocalizationStartup.h"
#include "Multiplication/UI/Kit.h"
#include "Multiplication/UI/Palette.h"
#include "Multiplication/UI/ScreenTexts.h"

namespace Hollowpine::Multiplication::App::UI::NumbersFormat {

namespace {
namespace Kit = Multiplication::UI;
using Player::GameNumbersFormat;
using Player::GameState;
} // namespace

// A missing key reads as 0, so a new installation counts as not yet asked.
bool NumbersFormatInitializer::IsInitialDialogWasShown() {
    return Engine::Preferences::Current().GetInt(InitialDialogShownKey, 0) != 0;
}

void NumbersFormatInitializer::SetInitialDialogWasShown(bool shown) {
    Engine::Preferences::Current().SetInt(InitialDialogShownKey, shown ? 1 : 0);
}

void NumbersFormatInitializer::Start() {
    ShowNumberFormatsDialogIfRequired(numbersFormatDialogTemplate).Forget();
    InitializeNumbersFormat();
}

void NumbersFormatInitializer::InitializeNumbersFormat() { temp = GameState::NumbersFormat().Value(); }

Engine::Task<void> NumbersFormatInitializer::ShowNumberFormatsDialogIfRequired(Dialogs::DialogTemplate dialogTemplate) {
    // A tester's language is not the player's: the question stays for the player's own
    // first start in Arabic, and nothing is stored.
    if (Localization::LocalizationStartup::LanguageIsForThisRunOnly()) co_return;
    // The flag is stored for other languages too. A player who first starts in "en" and later
    // switches to "ar" passes this check but stops at the next one. The check for a language of
    // this run only must stay above, or such a run would use up the question.
    if (Engine::LocalizationSettings::SelectedLocale().Code() != "ar") {
        SetInitialDialogWasShown(true);
        co_return;
    }
    // An empty template leaves the flag unset, so the question can still come on a later start.
    if (IsInitialDialogWasShown() || !dialogTemplate) co_return;

    GameState::NumbersFormat().SetValue(GameNumbersFormat::EastArabic);
    auto& layer = Dialogs::ModalDialogManager::Instantiate(dialogTemplate);
    // Held as Refs because the layer and its dialog can be destroyed during the waits below; each
    // is looked up again before use.
    Engine::Ref<Engine::SceneObject> layerRef(&layer);
    Engine::Ref<Dialogs::OkCancelModalDialog> dialog(layer.GetComponentInChildren<Dialogs::OkCancelModalDialog>(true));
    try {
        co_await Engine::NextFrame();
        if (auto* shown = dialog.Get()) co_await shown->Show(true);
    } catch (const Engine::OperationCanceledException&) {
        // Left with its screen: the Eastern Arabic digits stay.
    }
    // Unscaled time keeps this short wait the same when the game's time is paused or slowed.
    co_await Engine::Delay(DestroyDelaySeconds, Engine::TimeKind::Unscaled);
    if (auto* still = layerRef.Get()) Engine::Destroy(still);
    // Stored last, once the dialog is over: if the app is closed while the question is open, the
    // next start in Arabic asks again.
    SetInitialDialogWasShown(true);
}

Engine::SceneObject& BuildNumbersFormatDialog(Engine::SceneObject& parent) {
    const Kit::Palette& palette = Kit::Palette::Game();
    Dialogs::OkCancelDialogTexts texts;
    texts.title = Kit::ScreenTexts::Entry("NumbersFormat", "Title");
    auto& dialog = Dialogs::BuildOkCancelDialog(parent, texts, {1200, 720});
    // The panel is reached through the OK button, which relies on the button being its direct
    // child.
    Engine::SceneObject& panel = *dialog.okButton->GetSceneObject().Parent();

    // One group makes the two options exclude each other.
    auto& group = panel.AddComponent<Engine::ToggleGroup>();
    // Eastern digits first: the dialog reads from the right, where they stand.
    auto& east = Dialogs::CreateChoiceToggle(panel, "EastArabicNumbers", "\u0661\u0662\u0663", {-260, 40}, {440, 200},
                                             palette.TypeSize("display"), &group);
    // Shows the same number as the Eastern option. The two stand 520 apart and are 440 wide, which
    // leaves 80 between them.
    auto& normal = Dialogs::CreateChoiceToggle(panel, "NormalNumbers", "123", {260, 40}, {440, 200},
                                               palette.TypeSize("display"), &group);
    // The Western choice shows Western digits whatever the format chosen so far.
    if (auto* label = dynamic_cast<Engine::RightToLeftText*>(normal.GetSceneObject().GetComponentInChildren<Engine::Text>(true))) {
        // The label must stop following the locale as well, or an Arabic locale could turn
        // right-to-left back on.
        label->switchRTLModeBaseOnSelectedLocale = false;
        label->rightToLeft = false;
    }
    auto& selection = panel.AddComponent<NumbersFormatSelectionDialog>();
    // Both components share this button, so one press answers the dialog and stores the chosen
    // digits.
    selection.okButton = dialog.okButton;
    selection.eastArabicNumbersOption = &east;
    selection.normalNumbersOption = &normal;
    return dialog.GetSceneObject();
}

Dialogs::DialogTemplate NumbersFormatDialogTemplate() {
    return [](Engine::SceneObject& parent) -> Engine::SceneObject& { return BuildNumbersFormatDialog(parent); };
}

NumbersFormatInitializer& PlaceNumbersFormatInitializer(Engine::SceneObject& object) {
    auto& initializer = object.AddComponent<NumbersFormatInitializer>();
    // Must be set before Start runs, since Start passes it on and the field is empty by default.
    initializer.numbersFormatDialogTemplate = NumbersFormatDialogTemplate();
    return initializer;
}

} // namespace Hollowpine::Multiplication::App::UI::NumbersFormat
