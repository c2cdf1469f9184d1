/*
 * Turns clicks, from the pointer or from code, into stream events and finished waits, which sit in
 * pending_ until a press, the token or destruction settles them.
 */
#include "Engine/UI/Button.h"

namespace Engine {

Task<void> Button::OnClickAsync(CancellationToken token) {
    if (!IsAlive() || token.IsCancellationRequested()) return FromCanceled();
    auto source = std::make_shared<CompletionSource<void>>();
    if (token.CanBeCanceled()) {
        std::weak_ptr<CompletionSource<void>> weak = source;
        token.Register([weak] {
            if (auto s = weak.lock()) s->TrySetCanceled();
        });
    }
    // Waits that their token cancelled are still listed; they are swept out here.
    std::erase_if(pending_, [](const auto& s) { return s->IsCompleted(); });
    pending_.push_back(source);
    return source->GetTask();
}

void Button::Press() {
    if (!IsAlive() || !IsActiveAndEnabled() || !IsInteractable()) return;
    // Emptied before subscribers run, so a wait they start belongs to the next press.
    auto waiting = std::move(pending_);
    pending_.clear();
    onClick_.OnNext();
    for (const auto& source : waiting) source->TrySetResult();
}

void Button::OnPointerClick(PointerEventData&) { Press(); }

void Button::OnDestroy() {
    auto waiting = std::move(pending_);
    pending_.clear();
    for (const auto& source : waiting) source->TrySetCanceled();
    onClick_.OnCompleted();
}

} // namespace Engine
