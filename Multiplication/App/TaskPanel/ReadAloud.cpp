/*
 * Decides whether lines are spoken and hands their keys to the shared VoicePlayer. A stored
 * parents' choice comes first; without one, the section last given to SetSection decides, so that
 * call has to come before the Say methods for the default to fit. Each Say method returns false
 * without speaking when reading is off, except a task asked for with evenWhenOff.
 */
#include "Multiplication/App/TaskPanel/ReadAloud.h"

#include "Engine/Localization/LocalizedString.h"
#include "Engine/Storage/IPreferenceStore.h"
#include "Infrastructure/Audio/VoicePlayer.h"
#include "Infrastructure/Audio/VoiceTemplate.h"

namespace Hollowpine::Multiplication::App::TaskPanel {
namespace {

int section = 1;
int lastPraise = 0;

} // namespace

std::optional<bool> ReadAloud::ParentsChoice() {
    auto& store = Engine::Preferences::Current();
    // A missing key is kept apart from a stored 0: the first leaves the decision to the section,
    // the second is a clear no.
    if (!store.HasKey(SettingsKey)) return std::nullopt;
    return store.GetInt(SettingsKey) != 0;
}

void ReadAloud::Choose(bool on) { Engine::Preferences::Current().SetInt(SettingsKey, on ? 1 : 0); }

// The default includes the limit itself: section SectionsReadByDefault is still read, the next one
// is not.
bool ReadAloud::IsOnIn(int sectionId) { return ParentsChoice().value_or(sectionId <= SectionsReadByDefault); }

void ReadAloud::SetSection(int sectionId) { section = sectionId; }

bool ReadAloud::IsOn() { return IsOnIn(section); }

std::vector<std::string> ReadAloud::TaskLines(std::string_view sentence, int first, int second) {
    return Infrastructure::Audio::VoiceTemplate::Lines(TaskSentence, sentence, {first, second});
}

std::string ReadAloud::ExplanationLine(Problems::MultiplicationProblemType type) {
    using Type = Problems::MultiplicationProblemType;
    switch (type) {
    case Type::ZERO:
        return "ProblemTips.Zero";
    case Type::ONE:
        return "ProblemTips.One";
    case Type::TEN:
        return "ProblemTips.Ten";
    case Type::ELEVEN:
        return "ProblemTips.Eleven";
    default:
        return "ProblemTips.Default";
    }
}

bool ReadAloud::SayTask(int first, int second, std::weak_ptr<Infrastructure::Characters::LipSync::IMouth> mouth,
                        bool evenWhenOff) {
    if (!IsOn() && !evenWhenOff) return false;
    // The sentence as written, its placeholders kept: the voice says its pieces.
    const auto sentence = Engine::LocalizedString("Voice", "Task").GetLocalizedString({"{0}", "{1}"});
    return Infrastructure::Audio::VoicePlayer::Instance().SpeakAll(TaskLines(sentence, first, second),
                                                                   std::move(mouth));
}

bool ReadAloud::SayExplanation(Problems::MultiplicationProblemType type) {
    if (!IsOn()) return false;
    return Infrastructure::Audio::VoicePlayer::Instance().Speak(ExplanationLine(type));
}

bool ReadAloud::SayPraise() {
    if (!IsOn()) return false;
    // Runs through 1 to PraiseCount and starts over: if the count were 3, the numbers would go 1,
    // 2, 3, 1. It advances before speaking, whatever Speak returns, but stands still while reading
    // is off.
    lastPraise = lastPraise % PraiseCount + 1;
    return Infrastructure::Audio::VoicePlayer::Instance().Speak("Voice.Praise" + std::to_string(lastPraise));
}

} // namespace Hollowpine::Multiplication::App::TaskPanel
