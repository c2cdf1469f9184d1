/*
 * Turns several possible events into a single answer. Both buttons and the back key share one
 * completion source, and the first of them to set a result decides; later attempts change nothing.
 * Once the answer is in, all the listeners are removed together.
 */
#include "Multiplication/App/UI/Dialogs/DialogAnswer.h"

#include "Engine/Async/CompletionSource.h"
#include "Engine/Reactive/Disposable.h"
#include "Engine/UI/Button.h"
#include "Multiplication/App/UI/Dialogs/ModalBackKey.h"

#include <memory>

namespace Hollowpine::Multiplication::App::UI::Dialogs {

namespace {

using Source = std::shared_ptr<Engine::CompletionSource<DialogAnswer>>;

void Listen(Engine::Button* button, DialogAnswer answer, const Source& source, Engine::CompositeDisposable& owner) {
    // A dialog may have just one of the two buttons.
    if (!button) return;
    button->OnClickAsObservable()
        .Subscribe([source, answer](const Engine::Unit&) { source->TrySetResult(answer); },
                   // The button was destroyed before anyone answered.
                   [source] { source->TrySetResult(DialogAnswer::None); })
        .AddTo(owner);
}

} // namespace

Engine::Task<DialogAnswer> WaitForAnswer(Engine::Ref<Engine::Button> confirm, Engine::Ref<Engine::Button> decline) {
    auto* confirmButton = confirm.Get();
    auto* declineButton = decline.Get();
    // With no button there is nothing to wait for, so this returns at once and the back key is not
    // claimed.
    if (!confirmButton && !declineButton) co_return DialogAnswer::None;

    auto source = std::make_shared<Engine::CompletionSource<DialogAnswer>>();
    Engine::CompositeDisposable listening;
    Listen(confirmButton, DialogAnswer::Confirmed, source, listening);
    Listen(declineButton, DialogAnswer::Declined, source, listening);
    // Without a decline button the back key still ends the wait, but as None, so it can't pass for
    // a confirmation.
    const DialogAnswer onBack = declineButton ? DialogAnswer::Declined : DialogAnswer::None;
    ModalBackKey::Claim([source, onBack] { source->TrySetResult(onBack); }).AddTo(listening);

    const DialogAnswer answer = co_await source->GetTask();
    // Gives up the back key and both click subscriptions before the caller goes on.
    listening.Dispose();
    co_return answer;
}

} // namespace Hollowpine::Multiplication::App::UI::Dialogs
