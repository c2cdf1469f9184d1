/*
 * Collects a year of birth digit by digit and turns it into a yes or no for the code waiting in
 * ChallengeUser. Taps and typed keys end in AddDigit or DeleteDigitFromAnswer; the fourth digit
 * starts AcceptAnswer or RejectAnswer, and Complete ends the challenge by filling
 * completionSource. waitingForUserInput is the shared switch: while it is false, digits and
 * deletions are ignored and Refresh disables their keys. ChallengeUser calls Initialize itself, so
 * no separate set-up call is needed.
 */
#include "Multiplication/App/UI/Parents/ParentGatePanel.h"

#include "Engine/Async/Awaitables.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Input/Input.h"
#include "Engine/Text/Utf8.h"
#include "Engine/Tween/Tweens.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Text.h"
#include "Multiplication/App/UI/Dialogs/ModalBackKey.h"

#include <chrono>
#include <ctime>

namespace Hollowpine::Multiplication::App::UI::Parents {

int ParentGatePanel::LocalYear() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    // tm_year counts from 1900, so 124 stands for 2024.
    return local.tm_year + 1900;
}

void ParentGatePanel::Initialize() {
    // A second round of subscriptions would enter a tapped digit twice.
    if (initialized) return;
    initialized = true;
    answer.reset();
    waitingForUserInput = false;
    for (int digit = 0; digit < static_cast<int>(digitButtons.size()); ++digit)
        if (auto* key = digitButtons[digit].Get())
            key->OnClickAsObservable()
                .Subscribe([this, digit](const Engine::Unit&) { AddDigit(digit); })
                .AddTo(subscriptions);
    if (auto* key = deleteButton.Get())
        key->OnClickAsObservable()
            .Subscribe([this](const Engine::Unit&) { DeleteDigitFromAnswer(); })
            .AddTo(subscriptions);
    if (auto* key = closeButton.Get())
        key->OnClickAsObservable().Subscribe([this](const Engine::Unit&) { Complete(false); }).AddTo(subscriptions);
    Refresh();
}

Engine::Task<bool> ParentGatePanel::ChallengeUser() {
    Initialize();
    completionSource = std::make_shared<Engine::CompletionSource<bool>>();
    // The local copy keeps this challenge's source alive through the wait, even if the member is
    // replaced or the panel destroyed.
    auto challenge = completionSource;
    answer.reset();
    waitingForUserInput = true;
    if (auto* shown = display.Get()) shown->color = displayColor;
    backKey.Dispose();
    backKey = Dialogs::ModalBackKey::Claim([this] { Complete(false); });
    ListenToKeyboard();
    Refresh();
    const bool passed = co_await challenge->GetTask();
    co_return passed;
}

// Typing 1, 9, 8, 5 takes the answer through 1, 19, 198 and 1985; the last step makes four digits
// and is checked without a confirm key.
void ParentGatePanel::AddDigit(int digit) {
    if (!waitingForUserInput || NumberOfDigits() >= MaximumNumberOfDigits) return;
    // A leading 0 is no digit of a year: the next digit takes its place.
    answer = answer ? *answer * 10 + digit : digit;
    Refresh();
    if (NumberOfDigits() == MaximumNumberOfDigits) {
        if (CheckAnswerIsCorrect()) AcceptAnswer().Forget();
        else RejectAnswer().Forget();
    }
}

void ParentGatePanel::DeleteDigitFromAnswer() {
    if (!waitingForUserInput || NumberOfDigits() == 0) return;
    if (auto* shown = display.Get()) shown->color = displayColor;
    answer = *answer / 10;
    // Deleting from 19 leaves 1; deleting again leaves 0, which would show as a digit, so it
    // becomes no answer and the display returns to four dashes.
    if (*answer == 0) answer.reset();
    Refresh();
}

bool ParentGatePanel::CheckAnswerIsCorrect() const {
    if (!answer) return false;
    // In 2024 the year 2006 gives 18 and passes, 2007 gives 17 and fails, 1915 gives 109 and
    // passes, 1914 gives 110 and fails. A future year gives a negative age and fails too.
    const int age = currentYear() - *answer;
    return age >= NumberOfFullYearsToPassCheck && age < MaximumNumberOfYears;
}

Engine::Task<void> ParentGatePanel::AcceptAnswer() {
    waitingForUserInput = false;
    Refresh();
    // Unscaled time lets the pause run out even while game time is stopped.
    co_await Engine::Delay(PassedPauseSeconds, Engine::TimeKind::Unscaled);
    Complete(true);
}

Engine::Task<void> ParentGatePanel::RejectAnswer() {
    // The keys wait while the display shakes; then the entry starts afresh.
    waitingForUserInput = false;
    if (auto* shown = display.Get()) {
        shown->color = wrongColor;
        Refresh();
        co_await Engine::Tweens::Await(
            Engine::Tweens::ShakePosition(shown->GetTransform(), ShakeSeconds, {24.0f, 0.0f, 0.0f}));
    }
    // The gate can be closed while the display shakes; taking input again would then revive a
    // finished challenge.
    if (completionSource && completionSource->IsCompleted()) co_return;
    answer.reset();
    waitingForUserInput = true;
    if (auto* shown = display.Get()) shown->color = displayColor;
    Refresh();
}

// A grown-up at a desktop types the year: the digit keys and Backspace press the gate's
// own keys, so they do nothing while those cannot be tapped.
void ParentGatePanel::ListenToKeyboard() {
    keyboard.Clear();
    Engine::Input::TextInput()
        .Subscribe([this](const std::string& typed) {
            for (const char c : Engine::Utf8::Digits(typed)) {
                // A character below '0' would wrap to a huge value here, so the single comparison
                // below covers both ends.
                const auto digit = static_cast<std::size_t>(c - '0');
                if (digit < digitButtons.size())
                    if (auto* key = digitButtons[digit].Get()) key->Press();
            }
        })
        .AddTo(keyboard);
    Engine::Input::KeyDown()
        .Subscribe([this](const Engine::Key& key) {
            if (key != Engine::Key::Backspace) return;
            if (auto* button = deleteButton.Get()) button->Press();
        })
        .AddTo(keyboard);
}

// Keys, back key and keyboard are let go before the result is set, because setting it may resume
// the waiting code at once.
void ParentGatePanel::Complete(bool passed) {
    waitingForUserInput = false;
    backKey.Dispose();
    keyboard.Clear();
    Refresh();
    if (completionSource) completionSource->TrySetResult(passed);
}

void ParentGatePanel::Refresh() {
    const std::string entered = AnswerAsString();
    std::string shown = entered;
    // An entered 19 shows as 19--.
    if (static_cast<int>(shown.size()) < MaximumNumberOfDigits) shown.append(MaximumNumberOfDigits - shown.size(), '-');
    if (auto* text = display.Get()) text->SetText(shown);
    const int digits = static_cast<int>(entered.size());
    for (auto& key : digitButtons)
        if (auto* button = key.Get()) button->SetInteractable(waitingForUserInput && digits < MaximumNumberOfDigits);
    if (auto* button = deleteButton.Get()) button->SetInteractable(waitingForUserInput && digits > 0);
}

void ParentGatePanel::OnDestroy() {
    subscriptions.Clear();
    keyboard.Clear();
    backKey.Dispose();
    // Without a result here, code waiting in ChallengeUser would wait for ever on a panel that is
    // gone.
    if (completionSource) completionSource->TrySetResult(false);
}

} // namespace Hollowpine::Multiplication::App::UI::Parents
