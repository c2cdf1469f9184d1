/*
 * Reports a level's start and end around the component's activation and adds its duration to the
 * play time. The level's id and replay flag are fixed at activation, so the closing event repeats
 * them even if progress has moved on.
 */
#include "Multiplication/Analytics/LevelAnalyticTracker.h"

#include "Engine/Core/Time.h"
#include "Multiplication/Analytics/AppAnalytics.h"
#include "Multiplication/App/Player/GameState.h"
#include "Multiplication/App/Statistics/PlayTime.h"

namespace Hollowpine::Multiplication::Analytics {
namespace {

bool On(const std::shared_ptr<Infrastructure::Variables::GlobalBoolVariable>& variable) {
    return variable && variable->HasValue() && variable->Value();
}

// A missing or unset variable counts as index 0, the first section or level.
int Index(const std::shared_ptr<Infrastructure::Variables::GlobalIntegerVariable>& variable) {
    return variable && variable->HasValue() ? variable->Value() : 0;
}

} // namespace

// Indexes are zero-based, the id one-based: 2 and 4 give "3.5". The pair 0 and -1 would give "1.0"
// and is named "0.1" instead.
std::string LevelAnalyticTracker::LevelIdOf(int sectionIndex, int levelIndex) {
    if (sectionIndex == 0 && levelIndex == -1) return "0.1";
    return std::to_string(sectionIndex + 1) + "." + std::to_string(levelIndex + 1);
}

void LevelAnalyticTracker::OnActivate() {
    // Cleared first, so a success left from an earlier level is not reported for this one.
    if (lastRunningLevelCompletedSuccessfully) lastRunningLevelCompletedSuccessfully->SetValue(false);
    const int section = Index(currentSectionIndex) + 1;
    const int level = Index(currentLevelIndex) + 1;
    levelId = LevelIdOf(section - 1, level - 1);
    const auto& progress = App::Player::GameState::Progress();
    // With active section 2 and level 3, levels 1.9 and 2.2 are replays, 2.3 is not.
    isReplay = section < progress.ActiveSectionId() ||
               (section == progress.ActiveSectionId() && level < progress.ActiveLevelId());
    AppAnalytics::Levels::LevelStarted(levelId, isReplay, On(musicIsOn), On(soundFxIsOn));
}

void LevelAnalyticTracker::Update() {
    if (IsActivated()) duration += Engine::Time::DeltaTime();
}

void LevelAnalyticTracker::OnDeactivate() {
    AppAnalytics::Levels::LevelCompleted(levelId, isReplay, On(musicIsOn), On(soundFxIsOn), duration,
                                         On(lastRunningLevelCompletedSuccessfully));
    App::Statistics::PlayTime::Add(duration);
}

} // namespace Hollowpine::Multiplication::Analytics
