#pragma once
// The task line of one input method ("7 × 8 = ?"): written out character by character
// for a new task, updated at once while the child types, shaken after a wrong answer.
#include "Engine/Async/Task.h"
#include "Engine/Core/Object.h"
#include "Infrastructure/ReactiveBaseComponent.h"
#include "Multiplication/App/Player/GameNumbersFormat.h"
#include "Multiplication/App/Problems/MultiplicationProblem.h"

#include <memory>
#include <optional>
#include <string>

namespace Engine {
class AudioClip;
class AudioSource;
class Text;
} // namespace Engine

namespace Hollowpine::Multiplication::App::TaskPanel {

class ProblemsDisplay : public Infrastructure::ReactiveBaseComponent {
  public:
    // Pause after each character while a line is written out, seconds of game time.
    static constexpr double CharacterDelaySeconds = 0.1;
    // The wrong-answer shake: horizontal only.
    static constexpr float ShakeStrength = 28.0f;
    static constexpr float ShakeDurationSeconds = 1.0f;
    // Zero-width non-joiner, keeps the sign and the equals sign apart in Arabic shaping.
    static constexpr const char* ZeroWidthNonJoiner = "\u200C";

    // Editor fields.
    Engine::Ref<Engine::Text> display;
    Engine::Ref<Engine::AudioSource> audioSource;
    std::shared_ptr<Engine::AudioClip> displayDigitAudioClip;
    std::shared_ptr<Engine::AudioClip> wrongAnswerAudioClip;

    // "{0} {1} {2} = {3}", with non-joiners around both signs in the EastArabic format.
    [[nodiscard]] static std::string BuildLine(const Problems::MultiplicationProblem& problem, const std::string& value,
                                               Player::GameNumbersFormat format);

    // A task line runs right to left only with Eastern Arabic digits (which only Arabic
    // shows), not in every right-to-left language: "7 × 8 = ?" keeps its school order in
    // Hebrew and with Western digits.
    [[nodiscard]] static bool RunsRightToLeft();
    // Writes a line that stays as it is (the examples of a new row) in the task line's
    // digits and direction, whatever the language alone would choose.
    static void ShowFixedLine(Engine::Text& text, const Problems::MultiplicationProblem& problem,
                              const std::string& value);

    // Sets the line at once; an empty line without a problem.
    void UpdateDisplay(const std::optional<Problems::MultiplicationProblem>& problem, const std::string& value);
    // Plays the digit sound and writes the line out (0.1 s per character).
    Engine::Task<void> UpdateDisplayWithAnimation(Problems::MultiplicationProblem problem, std::string currentValue);
    // Plays the wrong-answer sound and shakes the line for one second.
    Engine::Task<void> OnWrongAnswerEntered();

    [[nodiscard]] std::string Line() const;

  protected:
    void OnActivate() override;
    void OnDeactivate() override;

  private:
    void SetLine(std::string line);
    void PlayOnce(const std::shared_ptr<Engine::AudioClip>& clip);
};

} // namespace Hollowpine::Multiplication::App::TaskPanel
