#pragma once
// The explanation shown after every wrong answer: the task with its correct answer, a
// short animation chosen by the kind of fact, a hint above it, the whole tinted red,
// yellow or green. The child closes it with the proceed button or the background.
#include "Engine/Async/Cancellation.h"
#include "Engine/Async/CompletionSource.h"
#include "Engine/Async/Task.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Object.h"
#include "Engine/Reactive/Disposable.h"
#include "Engine/Timeline/TimelinePlayer.h"
#include "Infrastructure/Variables/GlobalIntegerVariable.h"
#include "Multiplication/App/Problems/MultiplicationProblem.h"
#include "Multiplication/Problems/Configuration/ProblemTipsConfiguration.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
class Button;
class SceneObject;
class Text;
} // namespace Engine

namespace Hollowpine::Multiplication::App::TaskPanel {

class MultiplicationErrorModal : public Engine::Component {
  public:
    static constexpr const char* COLOR_GREEN = "#b0e757";
    static constexpr const char* COLOR_RED = "#ee4061";
    static constexpr const char* COLOR_YELLOW = "#ffac1d";
    // The pause before an operand's flight, each flight, and the wait before the modal can be closed.
    static constexpr double OperandPauseSeconds = 0.5;
    static constexpr float FlightSeconds = 0.5f;
    static constexpr float SecondFlightDelaySeconds = 0.5f;
    static constexpr double CloseDelaySeconds = 2.0;

    // Editor fields.
    // The hints, read in the selected locale when shown.
    Hollowpine::Multiplication::Problems::Configuration::ProblemTipsConfiguration tips;
    Engine::Ref<Engine::Text> headerText;
    Engine::Ref<Engine::Button> proceedButton;
    Engine::Ref<Engine::Button> background;
    Engine::Ref<Engine::SceneObject> oneProblem;
    Engine::Ref<Engine::Text> number1Text;
    Engine::Ref<Engine::Text> signText;
    Engine::Ref<Engine::Text> number2Text;
    Engine::Ref<Engine::Text> answerText;
    Engine::Ref<Engine::Text> slidingNumber1Text;
    Engine::Ref<Engine::Text> slidingNumber2Text;
    Engine::Ref<Engine::Text> answerSplitted1Text;
    Engine::Ref<Engine::Text> answerSplitted2Text;
    Engine::Ref<Infrastructure::Variables::GlobalIntegerVariable> playersHealths;
    Engine::Ref<Engine::TimelinePlayer> showModalTimeline;
    Engine::Ref<Engine::TimelinePlayer> hideModalTimeline;
    Engine::Ref<Engine::TimelinePlayer> showKoalaTimeline;
    Engine::Ref<Engine::TimelinePlayer> showProblemBaseTimeline;
    Engine::Ref<Engine::TimelinePlayer> showProceedButtonTimeline;
    // The koala who comforts the child when no life is left, in front of the dimming, and
    // the scene's own koala behind it, which it stands in for: the one is shown exactly
    // while the other is hidden, from the koala timeline's start until the explanation
    // closes. Either may be empty.
    Engine::Ref<Engine::SceneObject> comfortingKoala;
    Engine::Ref<Engine::SceneObject> screenKoala;

    // Shows the explanation for the task; completes once the child has closed it and the
    // close animation has ended.
    Engine::Task<void> ShowModal(Problems::MultiplicationProblem problem);

    // Ends the showing under way at once (the child leaves the level): the modal hides
    // without its closing animation and ShowModal ends as cancelled. Nothing when hidden.
    void Cancel();
    [[nodiscard]] bool IsShowing() const { return showing != nullptr; }

    // The tint of the current explanation.
    [[nodiscard]] Engine::Color TextColor() const { return textColor; }
    // The modal can be closed now (the close taps are listened to).
    [[nodiscard]] bool IsWaitingForClose() const { return subscriptions.Count() > 0 && !source->IsCompleted(); }

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void SetProblemText(const Problems::MultiplicationProblem& problem);
    Engine::Task<void> ShowProblem(Problems::MultiplicationProblem problem);
    Engine::Task<void> PlayProblemGeneral(std::function<void()> callback, Engine::Vector3 targetPosition,
                                          Engine::Ref<Engine::Text> sourceMultiplierText);
    void PlayProblemGeneralCallback();
    Engine::Task<void> PlayProblem_10();
    Engine::Task<void> PlayProblem_11();
    Engine::Task<void> PlayProblemEnd();
    void HandleOutOfAttempts();
    // The comforting koala takes the screen koala's place, or gives it back.
    void StandInForScreenKoala(bool standIn);
    void ApplyArabicNumbersTransformation(Engine::SceneObject& problemLayout);
    void SetTextColor(const char* htmlColor);
    // The split-answer container: the common parent of the two split texts.
    [[nodiscard]] Engine::SceneObject* SplitAnswerContainer() const;
    void RestoreAuthoredPositions();
    // The modal went with its scene, or its showing was cancelled, meanwhile.
    void ThrowIfDestroyed() const;
    [[nodiscard]] Engine::CancellationToken ShowingToken() const;

    std::shared_ptr<Engine::CompletionSource<void>> source = std::make_shared<Engine::CompletionSource<void>>();
    Engine::CompositeDisposable subscriptions;
    // Cancelled when the modal is destroyed: ends the pauses of a showing under way.
    Engine::CancellationTokenSource lifetime;
    // The showing under way, linked to the lifetime; none while hidden.
    std::shared_ptr<Engine::CancellationTokenSource> showing;
    Engine::Color textColor = Engine::Color::White();
    // How the author left the texts of the worked task (noted at the first showing);
    // every showing starts from there.
    struct AuthoredText {
        Engine::Ref<Engine::Text> text;
        Engine::Vector3 localPosition;
        Engine::Color color;
    };
    std::vector<AuthoredText> authored;
    bool authoredCaptured = false;
    // The comforting koala stands in for the screen's koala now.
    bool standingIn = false;
};

} // namespace Hollowpine::Multiplication::App::TaskPanel
