#pragma once
// A tappable control. Clicks while interactable go to the click stream and end the
// waits of OnClickAsync; when the button is destroyed, pending waits end cancelled
// (OperationCanceledException) and the stream completes.
#include "Engine/Async/Cancellation.h"
#include "Engine/Async/CompletionSource.h"
#include "Engine/Async/Task.h"
#include "Engine/Reactive/Subject.h"
#include "Engine/Reactive/Unit.h"
#include "Engine/UI/Selectable.h"

#include <memory>
#include <vector>

namespace Engine {

class Button : public Selectable, public IPointerClickHandler {
public:
    [[nodiscard]] Observable<Unit> OnClickAsObservable() const { return onClick_.AsObservable(); }
    // The next click; cancelled when the token is or the button is destroyed.
    [[nodiscard]] Task<void> OnClickAsync(CancellationToken token = {});
    // Clicks the button from code; ignored while it is not interactable or not active.
    void Press();

    void OnPointerClick(PointerEventData& event) override;

protected:
    void OnDestroy() override;

private:
    Subject<Unit> onClick_;
    std::vector<std::shared_ptr<CompletionSource<void>>> pending_;
};

} // namespace Engine
