/*
 * Drives the development panel with coroutines launched from Start and left to run. The label
 * fills itself once, while each button component loops between waiting for a click and waiting for
 * its review request to finish.
 */
#include "Multiplication/Diagnostics/DevelopmentPanel.h"

#include "Engine/Core/Exceptions.h"
#include "Engine/Services/ICrashReporter.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Text.h"
#include "Multiplication/Areas/Rating/RateUs.h"

namespace Hollowpine::Multiplication::Diagnostics {

void CrashReporterInstallIdLabel::Start() { ShowAsync().Forget(); }

Engine::Task<void> CrashReporterInstallIdLabel::ShowAsync() {
    std::optional<std::string> id;
    if (Engine::CrashReporting::IsInstalled()) id = co_await Engine::CrashReporting::Current().GetInstallationIdAsync();
    // The label is tested after the wait, since it may have gone in the meantime. No id clears the
    // text.
    if (label) label->SetText(id.value_or(std::string()));
}

void ShowCustomRateUsDialogButton::Start() { LoopAsync().Forget(); }

Engine::Task<void> ShowCustomRateUsDialogButton::LoopAsync() {
    try {
        while (button) {
            co_await button->OnClickAsync();
            // The next click is awaited only after this request ends, so one button never has two
            // questions open.
            if (dialogTemplate) (void)co_await dialogTemplate->RequestReviewAsync();
        }
    } catch (const Engine::OperationCanceledException&) {
        // The button went away: the panel is gone.
    }
}

void ShowSystemRateUsDialogButton::Start() { LoopAsync().Forget(); }

Engine::Task<void> ShowSystemRateUsDialogButton::LoopAsync() {
    try {
        while (button) {
            co_await button->OnClickAsync();
            // Without a component the click is used up and the loop waits for the next.
            if (rateUsComponent)
                (void)co_await rateUsComponent->RequestReview(Areas::Rating::RateUsDialogType::Native,
                                                              std::string("DevSettingsMenu"));
        }
    } catch (const Engine::OperationCanceledException&) {
    }
}

} // namespace Hollowpine::Multiplication::Diagnostics
