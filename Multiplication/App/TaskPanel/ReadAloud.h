#pragma once
// Reading aloud for children who cannot read yet: the task as it appears ("seven times
// eight", from the spoken pieces of the child's language), the explanation of a wrong
// answer as it is shown, and a short praise after a right answer. On in the first two
// sections until a parent chooses in the parents' section; from then on the parent's
// choice holds everywhere.
#include "Infrastructure/Characters/LipSync/Mouth.h"
#include "Multiplication/App/Problems/MultiplicationProblemType.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Hollowpine::Multiplication::App::TaskPanel {

class ReadAloud {
  public:
    static constexpr const char* SettingsKey = "Settings.ReadAloud";
    // Sections read aloud while no parent has chosen.
    static constexpr int SectionsReadByDefault = 2;
    static constexpr const char* TaskSentence = "Voice.Task";
    static constexpr int PraiseCount = 3;

    // What the parent chose; empty while nobody has.
    [[nodiscard]] static std::optional<bool> ParentsChoice();
    static void Choose(bool on);
    // Whether a section of the map is read aloud.
    [[nodiscard]] static bool IsOnIn(int sectionId);
    // The section of the level being played (set by the level); 1 until one is.
    static void SetSection(int sectionId);
    [[nodiscard]] static bool IsOn();

    // The pieces that say a task, from the language's sentence ("{0} mal {1}").
    [[nodiscard]] static std::vector<std::string> TaskLines(std::string_view sentence, int first, int second);
    // The explanation's line for a kind of task ("ProblemTips.Zero").
    [[nodiscard]] static std::string ExplanationLine(Problems::MultiplicationProblemType type);

    // Each says its line when reading aloud is on (or, for the task, when asked to anyway:
    // the replay button); false when nothing is said.
    static bool SayTask(int first, int second, std::weak_ptr<Infrastructure::Characters::LipSync::IMouth> mouth = {},
                        bool evenWhenOff = false);
    static bool SayExplanation(Problems::MultiplicationProblemType type);
    // A praise of the set, a different one from the last.
    static bool SayPraise();
};

} // namespace Hollowpine::Multiplication::App::TaskPanel
