#pragma once
// Reports one level scene: "LevelStarted" when it begins (with the conversion event of a
// first play of a tracked level), and "LevelCompleted" when its scene goes away, with
// the time spent and whether the level was finished. The time also counts toward the
// time played of the parents' report.
#include "Infrastructure/BaseComponent.h"
#include "Infrastructure/Variables/GlobalBoolVariable.h"
#include "Infrastructure/Variables/GlobalIntegerVariable.h"

#include <memory>
#include <string>

namespace Hollowpine::Multiplication::Analytics {

class LevelAnalyticTracker : public Infrastructure::BaseComponent {
  public:
    // Editor fields (zero-based indices).
    std::shared_ptr<Infrastructure::Variables::GlobalIntegerVariable> currentSectionIndex;
    std::shared_ptr<Infrastructure::Variables::GlobalIntegerVariable> currentLevelIndex;
    std::shared_ptr<Infrastructure::Variables::GlobalBoolVariable> lastRunningLevelCompletedSuccessfully;
    std::shared_ptr<Infrastructure::Variables::GlobalBoolVariable> musicIsOn;
    std::shared_ptr<Infrastructure::Variables::GlobalBoolVariable> soundFxIsOn;

    float duration = 0.0f;
    std::string levelId;
    bool isReplay = false;

    // "section.level" of zero-based indices; section 0 with level -1 (the story) is "0.1".
    [[nodiscard]] static std::string LevelIdOf(int sectionIndex, int levelIndex);

  protected:
    void OnActivate() override;
    void OnDeactivate() override;
    void Update() override;
};

} // namespace Hollowpine::Multiplication::Analytics
