/*
 * Plays the worked explanation of a wrongly answered task and completes when the child closes it.
 * ShowModal resets the layout, opens the modal, lets ShowProblem choose colour, texts and number
 * flights for the type of task, then waits on a completion source that the buttons hooked up in
 * PlayProblemEnd fulfil. Each showing has its own source and cancellation token, and both Cancel
 * and the destruction of the modal end it with OperationCanceledException. The flights move and
 * tint shared text fields, so every showing must first restore their authored state.
 */
#include "Multiplication/App/TaskPanel/MultiplicationErrorModal.h"

#include "Engine/Async/Awaitables.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Tween/Tweens.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Infrastructure/Timeline/TimelinePlayerExtensions.h"
#include "Multiplication/App/Player/GameState.h"
#include "Multiplication/App/Problems/MultiplicationProblemTypeHelper.h"
#include "Multiplication/App/TaskPanel/ReadAloud.h"

#include <cmath>
#include <string>

namespace Hollowpine::Multiplication::App::TaskPanel {

using Problems::MultiplicationProblemType;
using Timeline::TimelinePlayerExtensions;
using TipsConfiguration = Hollowpine::Multiplication::Problems::Configuration::ProblemTipsConfiguration;

namespace {

void SetShown(const Engine::Ref<Engine::Text>& text, bool shown) {
    if (auto* field = text.Get()) field->GetSceneObject().SetActive(shown);
}

void Tint(const Engine::Ref<Engine::Text>& text, Engine::Color color) {
    if (auto* field = text.Get()) field->color = color;
}

void Write(const Engine::Ref<Engine::Text>& text, std::string value) {
    if (auto* field = text.Get()) field->SetText(std::move(value));
}

// A missing text gives the origin, so a flight to it still runs and ends.
Engine::Vector3 PositionOf(const Engine::Ref<Engine::Text>& text) {
    auto* field = text.Get();
    return field ? field->GetTransform().Position() : Engine::Vector3{};
}

// Waits for a tween. A tween killed before its end (its text destroyed with the modal)
// ends the wait as cancelled.
Engine::Task<void> Finish(std::shared_ptr<Engine::Tweener> tween) { co_await Engine::Tweens::Await(std::move(tween)); }

// Every text field of the worked task, the flying and split ones included.
std::vector<Engine::Ref<Engine::Text>> AllTexts(const MultiplicationErrorModal& modal) {
    // Cancel stops flights and RestoreAuthoredPositions saves positions through this list. A new
    // moving text must be added here, or its flight would outlast a cancel and its next showing
    // would start where the last one ended.
    return {modal.number1Text,        modal.signText,           modal.number2Text,         modal.answerText,
            modal.slidingNumber1Text, modal.slidingNumber2Text, modal.answerSplitted1Text, modal.answerSplitted2Text};
}

} // namespace

void MultiplicationErrorModal::Awake() {}

void MultiplicationErrorModal::OnDestroy() {
    // The showing may be waiting in a delay or for the child to close it: the token ends the first
    // wait and the source the second.
    subscriptions.Clear();
    // A showing under way can no longer be closed: it ends as cancelled.
    lifetime.Cancel();
    if (source) source->TrySetCanceled();
}

Engine::Task<void> MultiplicationErrorModal::ShowModal(Problems::MultiplicationProblem problem) {
    subscriptions.Clear();
    source = std::make_shared<Engine::CompletionSource<void>>();
    // Local copies, because the members belong to whichever showing came last. This coroutine must
    // wait for its own source and later recognise its own token.
    auto closed = source;
    // Linked to the modal's lifetime, so one token covers both Cancel and destruction.
    auto thisShowing = Engine::CancellationTokenSource::CreateLinked({lifetime.Token()});
    showing = thisShowing;

    if (Player::GameState::NumbersFormat().Value() == Player::GameNumbersFormat::EastArabic)
        if (auto* layout = oneProblem.Get()) ApplyArabicNumbersTransformation(*layout);

    // Undoes the swap of an earlier task with 11, which hides the plain answer and shows the split
    // one.
    SetShown(answerText, true);
    if (auto* container = SplitAnswerContainer()) container->SetActive(false);
    GetSceneObject().SetActive(true);
    // Has to come before the texts are written, tinted or moved, since the first call records the
    // authored state.
    RestoreAuthoredPositions();

    try {
        co_await TimelinePlayerExtensions::PlayAsync(showModalTimeline);
        // The timeline is given no token, so a cancel or destruction during it is noticed only
        // here. The same check follows the other awaited timelines.
        ThrowIfDestroyed();
        SetProblemText(problem);
        co_await ShowProblem(problem);
        // The buttons are already live while the proceed button animates in. A tap during that
        // time has completed the source, and this wait then ends at once.
        co_await closed->GetTask();
        ThrowIfDestroyed();
        // The screen's koala is back before the dimming lifts: it never fades away.
        StandInForScreenKoala(false);
        co_await TimelinePlayerExtensions::PlayAsync(hideModalTimeline);
        ThrowIfDestroyed();
    } catch (const Engine::OperationCanceledException&) {
        // Cancelled (not destroyed): hidden at once, and the caller learns it was cancelled.
        if (IsAlive()) {
            // Cleared only if no later showing has taken the member over, whose Cancel would
            // otherwise find nothing to cancel.
            if (showing == thisShowing) showing = nullptr;
            StandInForScreenKoala(false);
            GetSceneObject().SetActive(false);
            subscriptions.Clear();
        }
        throw;
    }

    if (showing == thisShowing) showing = nullptr;
    GetSceneObject().SetActive(false);
    subscriptions.Clear();
}

void MultiplicationErrorModal::Cancel() {
    // Without a showing under way there is nothing to end, so calling this at any time, or twice,
    // is harmless.
    if (!showing) return;
    // Three kinds of waiting are ended separately: delays by the token, the wait for closing by
    // the source, and flights by killing their tweens. A timeline is not stopped here; the check
    // after it throws.
    showing->Cancel();
    if (source) source->TrySetCanceled();
    // The flights under way end now, as cancelled.
    for (const auto& text : AllTexts(*this))
        if (auto* field = text.Get()) Engine::Tweens::Kill(field->GetTransform());
}

void MultiplicationErrorModal::ThrowIfDestroyed() const {
    // Covers cancellation too, not just destruction as the name suggests.
    if (!IsAlive() || (showing && showing->IsCancellationRequested())) throw Engine::OperationCanceledException();
}

Engine::CancellationToken MultiplicationErrorModal::ShowingToken() const {
    return showing ? showing->Token() : lifetime.Token();
}

void MultiplicationErrorModal::SetProblemText(const Problems::MultiplicationProblem& problem) {
    Write(number1Text, std::to_string(problem.Multiplier1()));
    Write(signText, problem.OperationSign());
    Write(number2Text, std::to_string(problem.Multiplier2()));
    Write(answerText, std::to_string(problem.CorrectAnswer()));
    // The flying number carries the answer by default: for 7 × 8 it reads 56. The cases for 10 and
    // 11 overwrite it with the operand.
    Write(slidingNumber1Text, std::to_string(problem.CorrectAnswer()));
}

Engine::Task<void> MultiplicationErrorModal::ShowProblem(Problems::MultiplicationProblem problem) {
    const MultiplicationProblemType type =
        Problems::MultiplicationProblemTypeHelper::GetMultiplicationProblemType(problem);
    const std::string hint = tips.GetTipValue(TipsConfiguration::KeyFor(type));
    if (auto* header = headerText.Get()) header->SetText(hint);
    ReadAloud::SayExplanation(type);

    const bool arabic = Player::GameState::NumbersFormat().Value() == Player::GameNumbersFormat::EastArabic;
    const int first = problem.Multiplier1();
    const int second = problem.Multiplier2();
    const auto noOp = [] {};
    // Passed where one flight completes the answer. Cases with a second flight pass noOp instead
    // and do the hiding and tinting themselves after it.
    const auto general = [this] { PlayProblemGeneralCallback(); };

    switch (type) {
    case MultiplicationProblemType::ZERO: {
        SetTextColor(COLOR_RED);
        // Picks the operand that is zero: number2Text for 7 × 0, number1Text for 0 × 7. The flying
        // text already reads 0, the answer.
        auto from = first != 0 ? number2Text : number1Text;
        co_await TimelinePlayerExtensions::PlayAsync(showProblemBaseTimeline);
        ThrowIfDestroyed();
        co_await PlayProblemGeneral(general, PositionOf(answerText), from);
        break;
    }
    case MultiplicationProblemType::ONE: {
        SetTextColor(COLOR_YELLOW);
        // Picks the operand beside the 1: for 1 × 7 the 7 flies, and it is also the answer.
        auto from = first == 1 ? number2Text : number1Text;
        co_await TimelinePlayerExtensions::PlayAsync(showProblemBaseTimeline);
        ThrowIfDestroyed();
        co_await PlayProblemGeneral(general, PositionOf(answerText), from);
        break;
    }
    case MultiplicationProblemType::TEN: {
        SetTextColor(COLOR_YELLOW);
        auto from = first == 10 ? number2Text : number1Text;
        // For 10 × 7 this is "7": the first text shows the 7 of 70 and the second its 0.
        const std::string v = std::to_string(first == 10 ? second : first);
        // Both texts are as wide as the answer and overlap on it exactly: the first
        // shows the operand (a hidden zero after it), the second only the zero.
        if (arabic) {
            // Here the zero stands before the operand in the string, to suit text laid out from
            // right to left.
            Write(slidingNumber1Text, "<alpha=#00>0<alpha=#ff>" + v);
            Write(slidingNumber2Text, "<alpha=#ff>0<alpha=#00>" + v);
        } else {
            Write(slidingNumber1Text, "<alpha=#ff>" + v + "<alpha=#00>0");
            Write(slidingNumber2Text, "<alpha=#00>" + v + "<alpha=#ff>0");
        }
        co_await TimelinePlayerExtensions::PlayAsync(showProblemBaseTimeline);
        ThrowIfDestroyed();
        // No callback: the operand has to stay lying on the answer until the zero joins it.
        co_await PlayProblemGeneral(noOp, PositionOf(answerText), from);
        co_await PlayProblem_10();
        break;
    }
    case MultiplicationProblemType::ELEVEN: {
        SetTextColor(COLOR_YELLOW);
        auto from = first == 11 ? number2Text : number1Text;
        // For 11 × 7 this is "7", written to both flying texts and both halves of the split
        // answer, which together read 77.
        const std::string v = std::to_string(first == 11 ? second : first);
        Write(slidingNumber1Text, v);
        Write(slidingNumber2Text, v);
        Write(answerSplitted1Text, v);
        Write(answerSplitted2Text, v);
        SetShown(answerText, false);
        auto* container = SplitAnswerContainer();
        if (container) container->SetActive(true);
        co_await TimelinePlayerExtensions::PlayAsync(showProblemBaseTimeline);
        ThrowIfDestroyed();
        // The plain answer is hidden in this case, so the first flight aims at the container of
        // the two halves. PlayProblem_11 parts the digits from that same point.
        const Engine::Vector3 target = container ? container->GetTransform().Position() : PositionOf(answerText);
        co_await PlayProblemGeneral(noOp, target, from);
        co_await PlayProblem_11();
        break;
    }
    case MultiplicationProblemType::DEFAULT:
    default:
        SetTextColor(COLOR_GREEN);
        co_await TimelinePlayerExtensions::PlayAsync(showProblemBaseTimeline);
        ThrowIfDestroyed();
        // Without a source operand nothing is tinted or waited for first, and the answer flies in
        // from its authored place.
        co_await PlayProblemGeneral(general, PositionOf(answerText), nullptr);
        break;
    }
    // The buttons are hooked up only after the flights, so a tap cannot close the modal in the
    // middle of the explanation.
    co_await PlayProblemEnd();
}

Engine::Task<void> MultiplicationErrorModal::PlayProblemGeneral(std::function<void()> callback,
                                                                Engine::Vector3 targetPosition,
                                                                Engine::Ref<Engine::Text> sourceMultiplierText) {
    // The operand is coloured and held for a moment so that the eye finds it before its copy takes
    // off.
    if (auto* operand = sourceMultiplierText.Get()) {
        operand->color = textColor;
        co_await Engine::Delay(OperandPauseSeconds, ShowingToken());
    }
    auto* flying = slidingNumber1Text.Get();
    if (!flying) {
        // With no text to fly the callback still runs, so the answer gets its colour.
        if (callback) callback();
        co_return;
    }
    flying->color = textColor;
    // Looked up again rather than kept from above, because the text may have gone during the
    // pause.
    if (auto* operand = sourceMultiplierText.Get())
        flying->GetTransform().SetPosition(operand->GetTransform().Position());
    flying->GetSceneObject().SetActive(true);
    auto tween = Engine::Tweens::Move(flying->GetTransform(), targetPosition, FlightSeconds);
    if (callback) tween->OnComplete(std::move(callback));
    co_await Finish(tween);
}

void MultiplicationErrorModal::PlayProblemGeneralCallback() {
    // On landing the flying copy gives way to the real answer, now in the same colour.
    SetShown(slidingNumber1Text, false);
    Tint(answerText, textColor);
}

Engine::Task<void> MultiplicationErrorModal::PlayProblem_10() {
    auto* zero = slidingNumber2Text.Get();
    if (zero) {
        zero->GetSceneObject().SetActive(true);
        zero->color = textColor;
        // The zero starts from its authored place, restored at the start of the showing, and lands
        // exactly where the operand already lies.
        auto tween = Engine::Tweens::Move(zero->GetTransform(), PositionOf(answerText), FlightSeconds);
        tween->SetDelay(SecondFlightDelaySeconds);
        co_await Finish(tween);
    }
    // Both overlays go in the same step as the answer is tinted, so the two parts seem to become
    // one number.
    SetShown(slidingNumber1Text, false);
    SetShown(slidingNumber2Text, false);
    Tint(answerText, textColor);
}

Engine::Task<void> MultiplicationErrorModal::PlayProblem_11() {
    auto* container = SplitAnswerContainer();
    const Engine::Vector3 start = container ? container->GetTransform().Position() : PositionOf(answerText);
    auto* left = slidingNumber1Text.Get();
    auto* right = slidingNumber2Text.Get();
    if (right) {
        // The second digit appears exactly on top of the first, so one digit seems to split into
        // two.
        right->GetTransform().SetPosition(start);
        right->color = textColor;
        right->GetSceneObject().SetActive(true);
    }
    std::shared_ptr<Engine::Tweener> leftTween;
    std::shared_ptr<Engine::Tweener> rightTween;
    if (left) {
        left->GetTransform().SetPosition(start);
        leftTween = Engine::Tweens::Move(left->GetTransform(), PositionOf(answerSplitted1Text), FlightSeconds);
        leftTween->SetDelay(SecondFlightDelaySeconds);
    }
    if (right) {
        rightTween = Engine::Tweens::Move(right->GetTransform(), PositionOf(answerSplitted2Text), FlightSeconds);
        rightTween->SetDelay(SecondFlightDelaySeconds);
    }
    // Both tweens were created before the first wait, so they fly together and the two waits take
    // no longer than one flight.
    if (leftTween) co_await Finish(leftTween);
    if (rightTween) co_await Finish(rightTween);
    SetShown(slidingNumber1Text, false);
    SetShown(slidingNumber2Text, false);
    Tint(answerSplitted1Text, textColor);
    Tint(answerSplitted2Text, textColor);
}

Engine::Task<void> MultiplicationErrorModal::PlayProblemEnd() {
    // Gives time to look at the finished task before it can be closed.
    co_await Engine::Delay(CloseDelaySeconds, ShowingToken());
    // The handler holds this showing's source itself, so it cannot complete the source of a later
    // showing.
    auto closed = source;
    const auto close = [closed](const Engine::Unit&) { closed->TrySetResult(); };
    if (auto* button = proceedButton.Get()) button->OnClickAsObservable().Subscribe(close).AddTo(subscriptions);
    if (auto* button = background.Get()) button->OnClickAsObservable().Subscribe(close).AddTo(subscriptions);
    HandleOutOfAttempts();
    co_await TimelinePlayerExtensions::PlayAsync(showProceedButtonTimeline);
    ThrowIfDestroyed();
}

void MultiplicationErrorModal::HandleOutOfAttempts() {
    auto* lives = playersHealths.Get();
    // The comforting koala appears only when the followed lives are exactly zero.
    if (!lives || lives->Value() != 0) return;
    StandInForScreenKoala(true);
    // Not awaited: the koala plays beside the proceed button and does not hold it back.
    TimelinePlayerExtensions::PlayAsync(showKoalaTimeline).Forget();
}

void MultiplicationErrorModal::StandInForScreenKoala(bool standIn) {
    // Only a koala that was stood in for is given back.
    if (standIn == standingIn) return;
    standingIn = standIn;
    // A koala timeline still playing (the child closed at once) would bring it back.
    if (auto* player = showKoalaTimeline.Get(); player && !standIn) player->Stop();
    if (auto* koala = comfortingKoala.Get()) koala->SetActive(standIn);
    if (auto* koala = screenKoala.Get()) koala->SetActive(!standIn);
}

void MultiplicationErrorModal::ApplyArabicNumbersTransformation(Engine::SceneObject& problemLayout) {
    auto& layoutTransform = problemLayout.GetTransform();
    const Engine::Vector3 scale = layoutTransform.LocalScale();
    // Mirroring the layout swaps the places of its parts, and mirroring each text again keeps its
    // digits readable: -1 times -1 is 1. The absolute value makes repeats harmless: a scale of 1
    // becomes -1 and stays -1 at the next showing, where a plain change of sign would flip it
    // back.
    layoutTransform.SetLocalScale({-std::fabs(scale.x), scale.y, scale.z});
    for (auto* text : problemLayout.GetComponentsInChildren<Engine::Text>(true)) {
        auto& own = text->GetTransform();
        const Engine::Vector3 textScale = own.LocalScale();
        own.SetLocalScale({-std::fabs(textScale.x), textScale.y, textScale.z});
        text->rightToLeft = true;
    }
}

// Must be called before the flights of a showing, which read textColor when they tint.
void MultiplicationErrorModal::SetTextColor(const char* htmlColor) { textColor = Engine::Color::FromHex(htmlColor); }

Engine::SceneObject* MultiplicationErrorModal::SplitAnswerContainer() const {
    // The container has no field of its own here: it is the parent of whichever half is set, and
    // null if neither is.
    if (auto* left = answerSplitted1Text.Get()) return left->GetSceneObject().Parent();
    if (auto* right = answerSplitted2Text.Get()) return right->GetSceneObject().Parent();
    return nullptr;
}

void MultiplicationErrorModal::RestoreAuthoredPositions() {
    // The first showing notes how the author left the worked task; every later showing
    // starts from there again (flying numbers at home, hidden, and the colours untinted).
    if (!authoredCaptured) {
        authoredCaptured = true;
        // Taken once, before anything has flown or been tinted. Taken later, it would record a
        // landed and coloured number as the starting state.
        for (const auto& text : AllTexts(*this))
            if (auto* field = text.Get())
                authored.push_back({text, field->GetTransform().LocalPosition(), field->color});
    }
    for (const auto& entry : authored) {
        if (auto* field = entry.text.Get()) {
            // Local positions are used, so the result does not depend on where the modal itself
            // stands at that moment.
            field->GetTransform().SetLocalPosition(entry.localPosition);
            field->color = entry.color;
        }
    }
    SetShown(slidingNumber1Text, false);
    SetShown(slidingNumber2Text, false);
}

} // namespace Hollowpine::Multiplication::App::TaskPanel
