#pragma once
// "Write to us" in the parents' section: after a confirmation, opens the mail program
// with the support address and a subject that carries this installation's id, so that
// the answer can find the right device's reports.
#include "Engine/Async/Task.h"
#include "Engine/Core/Object.h"
#include "Engine/Localization/LocalizedString.h"
#include "Infrastructure/ReactiveBaseComponent.h"
#include "Multiplication/App/UI/Dialogs/ModalDialogManager.h"

#include <string>

namespace Engine {
class Button;
}

namespace Hollowpine::Multiplication::App::UI::Parents {

class ContactUsButton : public Infrastructure::ReactiveBaseComponent {
  public:
    // Editor fields.
    Engine::Ref<Engine::Button> button;
    Engine::LocalizedString localizedEmailSubject;
    Dialogs::DialogTemplate contactUsDialog;
    // The build's support address.
    std::string supportEmail;

    Engine::Task<void> SendContactUsEmail();
    // Opens "mailto:" with the escaped subject (and body, when there is one).
    static bool SendEmail(const std::string& email, const std::string& subject, const std::string& body);
    // Percent-encoded for a query, spaces as %20.
    [[nodiscard]] static std::string EscapeUrl(const std::string& text);

  protected:
    void OnActivate() override;
};

} // namespace Hollowpine::Multiplication::App::UI::Parents
