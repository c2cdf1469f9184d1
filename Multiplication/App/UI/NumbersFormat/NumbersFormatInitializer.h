#pragma once
// The first-run question of the Arabic game: which digits to show. Asked once, only to
// a player whose first language is Arabic (anyone else is never asked, even after
// switching to Arabic later). Eastern Arabic digits are on from the moment it opens,
// and stay on if the dialog is left without OK.
#include "Engine/Async/Task.h"
#include "Engine/Core/Component.h"
#include "Multiplication/App/Player/GameNumbersFormat.h"
#include "Multiplication/App/UI/Dialogs/ModalDialogManager.h"

namespace Engine {
class SceneObject;
}

namespace Hollowpine::Multiplication::App::UI::NumbersFormat {

class NumbersFormatInitializer : public Engine::Component {
  public:
    static constexpr const char* InitialDialogShownKey = "Arabic.InitialNumbersFormatDialogShown";
    static constexpr double DestroyDelaySeconds = 0.1;

    // Editor fields.
    // An OK/Cancel dialog whose content holds a NumbersFormatSelectionDialog.
    Dialogs::DialogTemplate numbersFormatDialogTemplate;
    Player::GameNumbersFormat temp = Player::GameNumbersFormat::Normal;

    [[nodiscard]] static bool IsInitialDialogWasShown();
    static void SetInitialDialogWasShown(bool shown);

    static Engine::Task<void> ShowNumberFormatsDialogIfRequired(Dialogs::DialogTemplate dialogTemplate);
    void InitializeNumbersFormat();

  protected:
    void Start() override;
};

// The numbers format dialog as the game builds it.
Engine::SceneObject& BuildNumbersFormatDialog(Engine::SceneObject& parent);
[[nodiscard]] Dialogs::DialogTemplate NumbersFormatDialogTemplate();
// Puts the initializer (with the game's dialog) on a scene object of the screen that
// starts the game; it asks, when it must, on that screen's first frame.
NumbersFormatInitializer& PlaceNumbersFormatInitializer(Engine::SceneObject& object);

} // namespace Hollowpine::Multiplication::App::UI::NumbersFormat
