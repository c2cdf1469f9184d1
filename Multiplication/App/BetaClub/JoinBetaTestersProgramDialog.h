#pragma once
// The testers' club form: an e-mail address and OK, which is usable only while the text
// is an address. OK sends the request once and waits, with Cancel still at hand; an
// answer of the club thanks the parent (Done ends the dialog), a failure says so and
// keeps the form with Try again and Cancel. Nothing is retried by itself.
#include "Engine/Async/Task.h"
#include "Engine/Core/Object.h"
#include "Multiplication/App/BetaClub/BetaTestersClubService.h"
#include "Multiplication/App/UI/Dialogs/ModalDialog.h"
#include "Multiplication/App/UI/Dialogs/ModalDialogManager.h"

#include <functional>

namespace Engine {
class InputField;
class Text;
} // namespace Engine

namespace Hollowpine::Multiplication::App::BetaClub {

class JoinBetaTestersProgramDialog : public UI::Dialogs::ModalDialog {
  public:
    Engine::Ref<Engine::InputField> emailInputField;
    Engine::Ref<Engine::Button> tryAgainButton;
    Engine::Ref<Engine::Button> finishButton;
    Engine::Ref<Engine::Text> message;
    // Sends the request (the game's service unless a test gives another).
    std::function<Engine::Task<JoinOutcome>(std::string email)> join;

    [[nodiscard]] std::string UserEmail() const;
    Engine::Task<UI::Dialogs::ModalDialogResult> Show(bool autoHide) override;

  protected:
    void Start() override;

  private:
    void Say(const char* key);
    void ShowButtons(bool ok, bool tryAgain, bool finish);
};

// The form as a dialog for the modal dialog manager.
[[nodiscard]] UI::Dialogs::DialogTemplate JoinDialogTemplate();
// The game's way to send: its HTTP client, the configured address, the installation id
// and the selected language.
Engine::Task<JoinOutcome> JoinWithGameService(std::string email);

} // namespace Hollowpine::Multiplication::App::BetaClub
