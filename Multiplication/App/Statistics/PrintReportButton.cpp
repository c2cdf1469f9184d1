/*
 * Turns a click into one printed report while the frame loop keeps running. PrintAsync collects
 * the path, the history and the facts first, gives a detached thread its own copies, and resumes
 * once that thread has raised done, to log, write the note and free the button.
 */
#include "Multiplication/App/Statistics/PrintReportButton.h"

#include "Engine/Async/Awaitables.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Localization/LocalizationSettings.h"
#include "Engine/Localization/LocalizedString.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Text.h"
#include "Multiplication/App/Player/GameState.h"
#include "Multiplication/App/Statistics/Report.h"

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

namespace Hollowpine::Multiplication::App::Statistics {
namespace {

// Held by both the coroutine and the thread, so the last one to finish frees it. The plain result
// needs no lock because it is written before done is set and read only after done is seen true.
struct Printing {
    std::atomic<bool> done{false};
    ReportResult result;
};

} // namespace

void PrintReportButton::OnActivate() {
    if (!button) return;
    button->OnClickAsObservable()
        .Subscribe([this](const Engine::Unit&) { PrintAsync().Forget(); })
        .AddTo(subscriptions);
}

Engine::Task<void> PrintReportButton::PrintAsync() {
    // Stays off until the last line, which keeps a second click from starting another print
    // meanwhile.
    if (button) button->SetInteractable(false);
    const auto path = target ? target() : DefaultReportPath(Infrastructure::DateTime::Now());
    // What to print is read here, on the frame loop; only the drawing runs beside it.
    const auto statistics = App::Player::GameState::Statistics();
    std::string request =
        ReportRequest(Engine::LocalizationSettings::SelectedLocale(),
                      statistics ? statistics->Items() : std::vector<Multiplication::Player::AnswerHistoryItem>{},
                      CurrentReportFacts());
    auto printing = std::make_shared<Printing>();
    std::thread([printing, request = std::move(request), path] {
        std::error_code error;
        // The error_code form gives false for a failed lookup instead of throwing; an exception
        // that left the thread would end the whole game.
        if (!std::filesystem::is_directory(path.parent_path(), error))
            printing->result = {false, "the folder " + path.parent_path().string() + " does not exist"};
        else
            printing->result = PrintReport(request, path);
        // Has to come after result is written, since the waiting side reads result as soon as it
        // sees this.
        printing->done = true;
    }).detach();
    // Named before the wait: g++ 12 releases a lambda temporary of a co_await expression
    // twice, which here freed the shared state under the waiting poller.
    std::function<bool()> finished = [printing] { return printing->done.load(); };
    co_await Engine::WaitUntil(std::move(finished));
    const auto& result = printing->result;
    if (!result.written) Engine::Log::Warning("[PrintReportButton]: " + result.message);
    else Engine::Log::Information("[PrintReportButton]: report written to " + result.message);
    if (note) {
        const Engine::LocalizedString entry("Parents", result.written ? "ReportSaved" : "ReportFailed");
        note->SetText(entry.GetLocalizedString({result.message}));
    }
    if (button) button->SetInteractable(true);
}

} // namespace Hollowpine::Multiplication::App::Statistics
