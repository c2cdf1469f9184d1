#pragma once
// Which level the player plays next, and which one before the last change. Saved
// (encrypted, then flushed) on every change.
#include "Multiplication/Player/LevelProgressStateData.h"

#include <memory>

namespace Hollowpine::Multiplication::Player {

class LevelsProgressState {
public:
    static constexpr const char* Key = "levels_progress";

    // A missing record fails with an argument-null error "data".
    explicit LevelsProgressState(std::unique_ptr<LevelProgressStateData> data);

    // Reads "levels_progress"; a first start gives 1.1 with previous 1.1.
    [[nodiscard]] static std::unique_ptr<LevelsProgressState> Load();

    [[nodiscard]] int ActiveSectionId() const { return data->activeSectionId; }
    [[nodiscard]] int ActiveLevelId() const { return data->activeLevelId; }
    [[nodiscard]] int PreviuosActiveSectionId() const { return data->previousActiveSectionId; }
    [[nodiscard]] int PreviuosActiveLevelId() const { return data->previuosActiveLevelId; }
    // Section id × 100 + level id: 3.1 gives 301.
    [[nodiscard]] int ActiveLevelCode() const { return data->activeSectionId * 100 + data->activeLevelId; }

    // With safe set, a pair before the active one changes nothing (progress never
    // moves backwards). Otherwise the active pair becomes the previous one, the new
    // pair the active one, and the state is saved.
    void SetActiveSectionAndLevel(int sectionId, int levelId, bool safe);
    // Previous pair := active pair; saved.
    void ResetPreviuosActiveData();
    // Every id back to 1; saved.
    void Reset();

    [[nodiscard]] const LevelProgressStateData& Data() const { return *data; }

private:
    void Save();
    std::unique_ptr<LevelProgressStateData> data;
};

} // namespace Hollowpine::Multiplication::Player
