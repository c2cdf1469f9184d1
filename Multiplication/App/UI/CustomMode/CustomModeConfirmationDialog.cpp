/*
 * Asks a question as a coroutine and turns the pressed button, together with a toggle, into one
 * result. Show switches the content on, plays the fade-in, waits for the answer and switches the
 * content off again. A cancelled wait ends as Aborted, so that exception does not reach the
 * caller.
 */
#include "Multiplication/App/UI/CustomMode/CustomModeConfirmationDialog.h"

#include "Engine/Async/Awaitables.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/UI/Toggle.h"
#include "Infrastructure/Timeline/TimelinePlayerExtensions.h"
#include "Multiplication/App/UI/Dialogs/DialogAnswer.h"

namespace Hollowpine::Multiplication::App::UI::CustomMode {

using Result = CustomModeConfirmationDialogResult;
using Timeline::TimelinePlayerExtensions;

// A value outside the enum passes the switch and is written as its number, so 7 gives "7".
std::string ToString(Result result) {
    switch (result) {
    case Result::Canceled: return "Canceled";
    case Result::KeepProgress: return "KeepProgress";
    case Result::ResetProgress: return "ResetProgress";
    case Result::Aborted: return "Aborted";
    }
    return std::to_string(static_cast<int>(result));
}

void CustomModeConfirmationDialog::Start() {
    if (auto* object = content.Get()) object->SetActive(false);
}

Engine::Task<Result> CustomModeConfirmationDialog::Show() {
    try {
        // If Start ran after the activation below, it would hide the content again; waiting a
        // frame first gives it time to run.
        co_await Engine::NextFrame();
        if (auto* object = content.Get()) object->SetActive(true);
        if (auto* object = background.Get()) object->SetActive(true);
        // Answers count while the dialog fades in too.
        auto answering = Dialogs::WaitForAnswer(proceedButton, cancelButton);
        co_await TimelinePlayerExtensions::PlayAsync(showTimeline);
        const auto answer = co_await std::move(answering);
        if (answer == Dialogs::DialogAnswer::None) co_return Result::Aborted;
        Result result = Result::Canceled;
        if (answer == Dialogs::DialogAnswer::Confirmed) {
            auto* keep = keepProgressToggle.Get();
            // The keep toggle alone decides: off or missing means ResetProgress.
            result = keep && keep->IsOn() ? Result::KeepProgress : Result::ResetProgress;
        } else {
            // A confirmed answer skips this fade-out.
            co_await TimelinePlayerExtensions::PlayAsync(hideTimeline);
        }
        if (auto* object = content.Get()) object->SetActive(false);
        Engine::Log::Information("[CustomModeConfirmationDialog]: " + ToString(result));
        co_return result;
    } catch (const Engine::OperationCanceledException&) {
        co_return Result::Aborted;
    }
}

} // namespace Hollowpine::Multiplication::App::UI::CustomMode
