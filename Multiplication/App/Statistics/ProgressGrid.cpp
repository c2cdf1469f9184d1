/*
 * Switches each cell on or off by whether the history item of its fact counts at least one correct
 * answer.
 */
#include "Multiplication/App/Statistics/ProgressGrid.h"

#include "Engine/Core/SceneObject.h"
#include "Multiplication/App/Statistics/StatisticsTab.h"
#include "Multiplication/Player/StatisticsData.h"

namespace Hollowpine::Multiplication::App::Statistics {

void ProgressGrid::ShowKnownFacts() {
    auto& self = GetSceneObject();
    for (int first = 1; first <= Dimension; ++first) {
        for (int second = 1; second <= Dimension; ++second) {
            // Children count from 0 and operands from 1: 3 × 4 is child 2 * 12 + 3 = 27. IndexOf
            // below takes the operands themselves.
            auto* cell = self.GetChild((first - 1) * Dimension + (second - 1));
            if (!cell) return; // a layout with fewer cells shows what it has
            const auto* item = SoundItemAt(Multiplication::Player::StatisticsData::IndexOf(first, second));
            cell->SetActive(item && item->NumberOfCorrectAnswers() > 0);
        }
    }
}

} // namespace Hollowpine::Multiplication::App::Statistics
