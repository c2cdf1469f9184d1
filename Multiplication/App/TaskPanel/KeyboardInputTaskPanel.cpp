/*
 * Keeps the typed number as one optional integer and derives its text and digit count from it, so
 * the task line and the key states follow from that single value. Key taps reach the number only
 * through three commands, which run while an answer is awaited and, for digits and delete, while
 * the digit count allows it. Asking a task begins an answer in the base class, clears the number
 * and then opens the keys; enter compares the number with the correct answer, completes the
 * pending answer and closes the keys. Activation has to come first, because it creates the values
 * both kinds of asking use.
 */
#include "Multiplication/App/TaskPanel/KeyboardInputTaskPanel.h"

#include "Engine/Core/Exceptions.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Reactive/ObservableOperators.h"
#include "Engine/UI/Button.h"
#include "Infrastructure/Extensions/Observables.h"
#include "Multiplication/App/TaskPanel/ProblemsDisplay.h"

#include <charconv>

namespace Hollowpine::Multiplication::App::TaskPanel {

using Infrastructure::Observables;

namespace {

// The digit a key stands for: its object's name as a decimal number.
std::int32_t DigitOfKey(const Engine::Button& key) {
    const std::string& name = key.GetSceneObject().Name();
    std::int32_t digit = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), digit);
    // Parsing stops at the first character that is not a digit, so "7a" yields 7 but fails the end
    // check, and an empty name fails with an error code.
    if (error != std::errc() || end != name.data() + name.size())
        throw Engine::FormatException("The digit key '" + name + "' is not named after its digit.");
    return digit;
}

} // namespace

std::optional<std::int32_t> KeyboardInputTaskPanel::Answer() const { return answer ? answer->Value() : std::nullopt; }

void KeyboardInputTaskPanel::OnActivate() {
    answer = std::make_unique<Engine::ReactiveProperty<std::optional<std::int32_t>>>(std::nullopt);
    waitingForUserInput = std::make_unique<Engine::ReactiveProperty<bool>>(false);

    // No number becomes an empty text and so counts as zero digits, while a typed 0 becomes "0"
    // and counts as one.
    answerAsString.emplace(answer->AsObservable().Select(
        [](const std::optional<std::int32_t>& value) { return value ? std::to_string(*value) : std::string(); }));
    answerAsString->AddTo(subscriptions);
    numberOfDigits.emplace(answerAsString->AsObservable().Select(
        [](const std::string& text) { return static_cast<std::int32_t>(text.size()); }));
    numberOfDigits->AddTo(subscriptions);

    auto waiting = waitingForUserInput->AsObservable();
    deleteDigitCommand = std::make_unique<Engine::ReactiveCommand<>>(Observables::AreAllTrue(
        {numberOfDigits->AsObservable().Select([](const std::int32_t& count) { return count > 0; }), waiting}));
    // The limit is tested before a digit is added: with two digits a third is accepted, with three
    // the command is off. The number therefore stays at 999 or below.
    addDigitCommand = std::make_unique<Engine::ReactiveCommand<std::int32_t>>(Observables::AreAllTrue(
        {numberOfDigits->AsObservable().Select([](const std::int32_t& count) { return count < MaximumNumberOfDigits; }),
         waiting}));
    // Enter does not depend on the digit count, so it can be pressed with nothing typed;
    // AcceptAnswer treats that as a wrong answer.
    acceptAnswerCommand = std::make_unique<Engine::ReactiveCommand<>>(Observables::AreAllTrue({waiting}));

    deleteDigitCommand->Subscribe([this](const Engine::Unit&) { DeleteDigitFromAnswer(); }).AddTo(subscriptions);
    addDigitCommand->Subscribe([this](const std::int32_t& digit) { AddDigit(digit); }).AddTo(subscriptions);
    acceptAnswerCommand->Subscribe([this](const Engine::Unit&) { AcceptAnswer(); }).AddTo(subscriptions);

    if (auto* key = deleteButton.Get()) deleteDigitCommand->BindTo(*key).AddTo(subscriptions);
    if (auto* key = enterButton.Get()) acceptAnswerCommand->BindTo(*key).AddTo(subscriptions);
    for (const auto& digitKey : digitButtons) {
        auto* key = digitKey.Get();
        if (!key) continue;
        const std::int32_t digit = DigitOfKey(*key);
        // The callback holds a reference it checks on each call, not the raw pointer, so a change
        // of state after the button is gone touches nothing.
        Engine::Ref<Engine::Button> keyRef = key;
        addDigitCommand
            ->BindTo(key->OnClickAsObservable().Select([digit](const Engine::Unit&) { return digit; }),
                     [keyRef](bool canRun) {
                         if (auto* alive = keyRef.Get()) alive->SetInteractable(canRun);
                     })
            .AddTo(subscriptions);
    }

    answerAsString
        ->Subscribe([this](const std::string& value) {
            if (auto* line = display.Get()) line->UpdateDisplay(problem, value);
        })
        .AddTo(subscriptions);
}

void KeyboardInputTaskPanel::OnAnswerCanceled() {
    // A cancel can arrive before the first activation, when there is no value to set yet.
    if (waitingForUserInput) waitingForUserInput->SetValue(false);
}

Engine::Task<bool> KeyboardInputTaskPanel::ResolveTask(Problems::MultiplicationProblem problemToResolve,
                                                       ShowPanelFunction showPanelFunction) {
    if (!answer) throw Engine::InvalidOperationException("The keypad is asked before it has been activated.");
    BeginAnswer();
    // Set before the number is cleared below, since a change of the text redraws the line with
    // this problem.
    problem = problemToResolve;
    // Taken before the animations, so a cancel that arrives while they play still ends this call
    // at the last co_await.
    auto pending = AnswerTask();
    answer->SetValue(std::nullopt);
    if (showPanelFunction) co_await showPanelFunction();
    if (auto* line = display.Get())
        co_await line->UpdateDisplayWithAnimation(problemToResolve, answerAsString->Value());
    // Cancelled while the line was written out: the keys stay disabled.
    if (IsAnswerPending()) waitingForUserInput->SetValue(true);
    co_return co_await pending;
}

Engine::Task<bool> KeyboardInputTaskPanel::FixWrongAnswer() {
    if (!answer) throw Engine::InvalidOperationException("The keypad is asked before it has been activated.");
    BeginAnswer();
    auto pending = AnswerTask();
    // The wrong number is cleared before the keys open, so the first new digit starts a fresh
    // number and is not appended to the old one.
    answer->SetValue(std::nullopt);
    waitingForUserInput->SetValue(true);
    co_return co_await pending;
}

Engine::Task<void> KeyboardInputTaskPanel::OnCorrectAnswerEntered() { co_return; }

Engine::SceneObject* KeyboardInputTaskPanel::AnsweringControl() const {
    auto* key = enterButton.Get();
    return key ? &key->GetSceneObject() : nullptr;
}

void KeyboardInputTaskPanel::DeleteDigitFromAnswer() {
    std::optional<std::int32_t> value = answer->Value();
    // Integer division drops the last digit: 42 becomes 4, and 4 becomes 0, which is turned into
    // no number so that the line is empty again and delete switches off.
    if (value) value = *value / 10;
    if (value && *value == 0) value.reset();
    answer->SetValue(value);
}

void KeyboardInputTaskPanel::AddDigit(std::int32_t digit) {
    const auto& value = answer->Value();
    // Typing 4 and then 2 gives 4 * 10 + 2 = 42. A leading zero vanishes: 0 and then 7 gives 7,
    // which counts as one digit.
    answer->SetValue(value ? *value * 10 + digit : digit);
}

void KeyboardInputTaskPanel::AcceptAnswer() {
    const auto& value = answer->Value();
    const bool correct = value && problem && *value == problem->CorrectAnswer();
    CompleteAnswer(correct);
    waitingForUserInput->SetValue(false);
}

} // namespace Hollowpine::Multiplication::App::TaskPanel
