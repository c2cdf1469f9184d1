/*
 * Listens from activation on; the handler reads link at the moment of the click, so a link changed
 * later is the one opened.
 */
#include "Multiplication/App/UI/Dialogs/Buttons/LinkButton.h"

#include "Engine/Services/UrlOpener.h"
#include "Engine/UI/Button.h"

namespace Hollowpine::Multiplication::App::UI::Dialogs {

void LinkButton::OnActivate() {
    if (auto* target = button.Get())
        target->OnClickAsObservable()
            .Subscribe([this](const Engine::Unit&) { Engine::UrlOpener::Open(link); })
            .AddTo(subscriptions);
}

} // namespace Hollowpine::Multiplication::App::UI::Dialogs
