#pragma once
// The parental gate: the grown-up types a year of birth on a keypad of ten digits. Four
// digits are checked at once; the gate opens for an age of 18 up to 109 years against
// this year of the local clock. A wrong year shakes the display and clears it, and
// the gate waits again, without limit. The close button (or the back key) gives up. On a
// keyboard the digit keys type the year and Backspace deletes.
#include "Engine/Async/CompletionSource.h"
#include "Engine/Async/Task.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Object.h"
#include "Engine/Reactive/Disposable.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
class Button;
class Text;
} // namespace Engine

namespace Hollowpine::Multiplication::App::UI::Parents {

class ParentGatePanel : public Engine::Component {
  public:
    static constexpr int MaximumNumberOfDigits = 4;
    static constexpr int NumberOfFullYearsToPassCheck = 18;
    static constexpr int MaximumNumberOfYears = 110;
    // The pause between a right year and the gate opening, and the wrong year's shake.
    static constexpr double PassedPauseSeconds = 0.5;
    static constexpr float ShakeSeconds = 0.45f;

    // Editor fields.
    Engine::Ref<Engine::Text> display;
    Engine::Ref<Engine::Button> deleteButton;
    Engine::Ref<Engine::Button> closeButton;
    // The key of digit d at index d.
    std::vector<Engine::Ref<Engine::Button>> digitButtons;
    Engine::Color displayColor = Engine::Color::Black();
    Engine::Color wrongColor = Engine::Color::Rgb(0xB8323A);
    // This year on the device's local clock (replaceable for tests).
    std::function<int()> currentYear = LocalYear;

    // Waits for the gate: true when passed, false when closed (or its scene went away).
    Engine::Task<bool> ChallengeUser();
    void Initialize();
    void AddDigit(int digit);
    void DeleteDigitFromAnswer();
    // The entered year makes an age of 18 to 109 this year.
    [[nodiscard]] bool CheckAnswerIsCorrect() const;

    [[nodiscard]] const std::optional<int>& Answer() const { return answer; }
    [[nodiscard]] std::string AnswerAsString() const { return answer ? std::to_string(*answer) : std::string(); }
    [[nodiscard]] int NumberOfDigits() const { return static_cast<int>(AnswerAsString().size()); }
    [[nodiscard]] bool WaitingForUserInput() const { return waitingForUserInput; }

    [[nodiscard]] static int LocalYear();

  protected:
    void OnDestroy() override;

  private:
    void Refresh();
    void Complete(bool passed);
    void ListenToKeyboard();
    Engine::Task<void> AcceptAnswer();
    Engine::Task<void> RejectAnswer();

    std::optional<int> answer;
    bool waitingForUserInput = false;
    bool initialized = false;
    std::shared_ptr<Engine::CompletionSource<bool>> completionSource;
    Engine::CompositeDisposable subscriptions;
    Engine::Disposable backKey;
    Engine::CompositeDisposable keyboard;
};

} // namespace Hollowpine::Multiplication::App::UI::Parents
