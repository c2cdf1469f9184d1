#include "Multiplication/App/UI/Parents/ContactUsButton.h"

#include "Engine/Core/PercentEncoding.h"
#include "Engine/Services/ICrashReporter.h"
#include "Engine/Services/UrlOpener.h"
#include "Engine/UI/Button.h"
#include "Multiplication/Analytics/AppAnalytics.h"

namespace Hollowpine::Multiplication::App::UI::Parents {

namespace {

// The task is awaited inside the try block so that an exception thrown after a suspension is
// caught here too.
Engine::Task<void> Quietly(Engine::Task<void> task) {
    try {
        co_await task;
    } catch (const std::exception&) {
        // The contact flow ends without a message; nothing is retried.
    }
}

} // namespace

void ContactUsButton::OnActivate() {
    if (auto* target = button.Get())
        target->OnClickAsObservable()
            .Subscribe([this](const Engine::Unit&) { Quietly(SendContactUsEmail()).Forget(); })
            .AddTo(subscriptions);
}

Engine::Task<void> ContactUsButton::SendContactUsEmail() {
    // Without a dialog template the confirmation is skipped and the mail opens directly; with one,
    // any answer but Ok ends the flow before analytics hears of it.
    if (contactUsDialog) {
        const auto answer = co_await Dialogs::ModalDialogManager::ShowModal(contactUsDialog);
        if (answer != Dialogs::ModalDialogResult::Ok) co_return;
    }
    Analytics::AppAnalytics::Workflow::ContactUs();
    // Stays empty when no crash reporter is installed, and the subject then ends in "[]".
    std::optional<std::string> installationId;
    if (Engine::CrashReporting::IsInstalled())
        installationId = co_await Engine::CrashReporting::Current().GetInstallationIdAsync();
    const std::string subject = localizedEmailSubject.GetLocalizedString() + " [" + installationId.value_or("") + "]";
    SendEmail(supportEmail, subject, "");
}

bool ContactUsButton::SendEmail(const std::string& email, const std::string& subject, const std::string& body) {
    // The address comes from content: it is checked as an address alone, so that a query
    // of its own (?attach=, ?cc=) never rides along. The opener takes no "&", so the body
    // (empty for the contact mail) goes only when given.
    if (body.empty()) return Engine::UrlOpener::OpenMail(email, subject);
    return Engine::UrlOpener::Open(Engine::UrlOpener::MailtoUrl(email, subject) + "&body=" + EscapeUrl(body));
}

std::string ContactUsButton::EscapeUrl(const std::string& text) { return Engine::PercentEncode(text); }

} // namespace Hollowpine::Multiplication::App::UI::Parents
