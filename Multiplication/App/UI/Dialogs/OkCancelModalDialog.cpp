#include "Multiplication/App/UI/Dialogs/OkCancelModalDialog.h"

#include "Engine/Async/Awaitables.h"
#include "Engine/Async/Cancellation.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/UI/Button.h"
#include "Infrastructure/Timeline/TimelinePlayerExtensions.h"
#include "Multiplication/App/UI/Dialogs/DialogAnswer.h"

namespace Hollowpine::Multiplication::App::UI::Dialogs {

using Timeline::TimelinePlayerExtensions;

Engine::Task<ModalDialogResult> OkCancelModalDialog::Show(bool autoHide) {
    try {
        co_await Engine::NextFrame();
        if (auto* shown = content.Get()) shown->SetActive(true);
        // Answers count from the first frame the dialog shows, also while it fades in: a
        // quick tap is never lost.
        auto answering = WaitForAnswer(okButton, cancelButton);
        if (showTimeline) co_await TimelinePlayerExtensions::PlayAsync(showTimeline);
        waiting = !answering.IsCompleted();
        const DialogAnswer answer = co_await std::move(answering);
        waiting = false;
        if (answer == DialogAnswer::None) co_return ModalDialogResult::Aborted;
        const ModalDialogResult result =
            answer == DialogAnswer::Confirmed ? ModalDialogResult::Ok : ModalDialogResult::Cancel;
        if (!autoHide) co_return result;

        if (hideTimeline) co_await TimelinePlayerExtensions::PlayAsync(hideTimeline);
        if (auto* shown = content.Get()) shown->SetActive(false);
        co_return result;
    } catch (const Engine::OperationCanceledException&) {
        // The dialog went with its scene: there is nothing left to hide.
        waiting = false;
        co_return ModalDialogResult::Aborted;
    }
}

} // namespace Hollowpine::Multiplication::App::UI::Dialogs
