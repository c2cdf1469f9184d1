/*
 * Builds the text of a task and writes it to the display, either at once or piece by piece with
 * pauses. Both ways take their text from BuildLine, so a line ends up the same however it was
 * written. The numbers format in GameState decides the joiners, the direction and the rhythm of
 * the writing. Direction is set on activation, and deactivation empties the line.
 */
#include "Multiplication/App/TaskPanel/ProblemsDisplay.h"

#include "Engine/Async/Awaitables.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Tween/Tweens.h"
#include "Engine/UI/RightToLeftText.h"
#include "Engine/UI/Text.h"
#include "Multiplication/App/Player/GameState.h"

#include <cstdint>
#include <vector>

namespace Hollowpine::Multiplication::App::TaskPanel {

using Player::GameNumbersFormat;
using Player::GameState;

namespace {

// The UTF-8 characters of a line, one string each.
std::vector<std::string> SplitCharacters(const std::string& text) {
    std::vector<std::string> characters;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<std::uint8_t>(text[i]);
        // The lead byte tells the length: "×" starts with 0xC3, and 0xC3 >> 5 is 6, so it takes 2
        // bytes; the non-joiner starts with 0xE2 and takes 3. Any other byte counts as one
        // character, so the loop always moves on.
        std::size_t length = lead < 0x80           ? 1
                             : (lead >> 5) == 0x6  ? 2
                             : (lead >> 4) == 0xE  ? 3
                             : (lead >> 3) == 0x1E ? 4
                                                   : 1;
        // A character cut off at the end of the text yields just the bytes that are left.
        if (i + length > text.size()) length = text.size() - i;
        characters.push_back(text.substr(i, length));
        i += length;
    }
    return characters;
}

// Western digits, and the Arabic-Indic and Eastern Arabic-Indic ones.
bool IsDecimalDigit(const std::string& character) {
    if (character.size() == 1) return character[0] >= '0' && character[0] <= '9';
    if (character.size() == 2) {
        const auto first = static_cast<std::uint8_t>(character[0]);
        const auto second = static_cast<std::uint8_t>(character[1]);
        if (first == 0xD9 && second >= 0xA0 && second <= 0xA9) return true; // U+0660..U+0669
        if (first == 0xDB && second >= 0xB0 && second <= 0xB9) return true; // U+06F0..U+06F9
    }
    return false;
}

} // namespace

std::string ProblemsDisplay::BuildLine(const Problems::MultiplicationProblem& problem, const std::string& value,
                                       GameNumbersFormat format) {
    // Both formats get their digits from std::to_string; the format changes only the non-joiners
    // around the signs.
    const std::string first = std::to_string(problem.Multiplier1());
    const std::string second = std::to_string(problem.Multiplier2());
    if (format == GameNumbersFormat::EastArabic) {
        const std::string zwnj = ZeroWidthNonJoiner;
        return first + " " + zwnj + problem.OperationSign() + zwnj + " " + second + " " + zwnj + "=" + zwnj + " " +
               value;
    }
    return first + " " + problem.OperationSign() + " " + second + " = " + value;
}

bool ProblemsDisplay::RunsRightToLeft() { return GameState::NumbersFormat().Value() == GameNumbersFormat::EastArabic; }

void ProblemsDisplay::ShowFixedLine(Engine::Text& text, const Problems::MultiplicationProblem& problem,
                                    const std::string& value) {
    // Turned off before the direction is set, so that the locale does not decide it; the field
    // stays that way afterwards.
    if (auto* field = dynamic_cast<Engine::RightToLeftText*>(&text)) field->switchRTLModeBaseOnSelectedLocale = false;
    text.rightToLeft = RunsRightToLeft();
    text.SetText(BuildLine(problem, value, GameState::NumbersFormat().Value()));
}

void ProblemsDisplay::UpdateDisplay(const std::optional<Problems::MultiplicationProblem>& problem,
                                    const std::string& value) {
    SetLine(problem ? BuildLine(*problem, value, GameState::NumbersFormat().Value()) : std::string());
}

Engine::Task<void> ProblemsDisplay::UpdateDisplayWithAnimation(Problems::MultiplicationProblem problem,
                                                               std::string currentValue) {
    // Read once, so the whole line keeps one format even if the setting changes during the pauses.
    const GameNumbersFormat format = GameState::NumbersFormat().Value();
    const std::string line = BuildLine(problem, currentValue, format);
    PlayOnce(displayDigitAudioClip);
    const auto characters = SplitCharacters(line);
    std::string built;
    if (format == GameNumbersFormat::EastArabic) {
        // Numbers appear whole: the text is only set where a number (or any other run) ends.
        for (std::size_t i = 0; i + 1 < characters.size(); ++i) {
            built += characters[i];
            // In 7 × 12 = ? the space before 12 and the 1 are both followed by a digit, so neither
            // is shown alone: " 12" appears in one step. The loop stops before the last character,
            // which has no successor to test; the full line is set after it.
            if (!IsDecimalDigit(characters[i + 1])) {
                SetLine(built);
                co_await Engine::Delay(CharacterDelaySeconds);
            }
        }
        SetLine(line);
        co_return;
    }
    // Here every character gets its own step and pause, spaces too: "7 × 8 = ?" has 9 characters
    // and takes about 0.9 s.
    for (const auto& character : characters) {
        built += character;
        SetLine(built);
        co_await Engine::Delay(CharacterDelaySeconds);
    }
}

Engine::Task<void> ProblemsDisplay::OnWrongAnswerEntered() {
    PlayOnce(wrongAnswerAudioClip);
    // Without a display the sound still plays and the task ends at once, so a caller awaiting it
    // is not held up.
    if (!display) co_return;
    auto shake =
        Engine::Tweens::ShakePosition(display->GetTransform(), ShakeDurationSeconds, {ShakeStrength, 0.0f, 0.0f});
    co_await Engine::Tweens::Await(shake);
}

std::string ProblemsDisplay::Line() const { return display ? display->GetText() : std::string(); }

void ProblemsDisplay::OnActivate() {
    if (display) display->rightToLeft = RunsRightToLeft();
}

void ProblemsDisplay::OnDeactivate() {
    // Cleared so that the old task is not there when the display is next activated.
    SetLine({});
    ReactiveBaseComponent::OnDeactivate();
}

void ProblemsDisplay::SetLine(std::string line) {
    if (display) display->SetText(std::move(line));
}

void ProblemsDisplay::PlayOnce(const std::shared_ptr<Engine::AudioClip>& clip) {
    if (audioSource && clip) audioSource->PlayOneShot(clip);
}

} // namespace Hollowpine::Multiplication::App::TaskPanel
