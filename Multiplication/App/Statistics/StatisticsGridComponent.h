#pragma once
// The parents' table of the answer history: 13 × 13 text cells (operands 0 to 12) that
// show what the selected tab reads for each fact. The tab is the one on the first
// toggle of the group that is on; the cells are refilled at once when it changes.
//
// The rows are the StatisticsGridRow children, in child order (row i for the first
// operand i); in each, the texts after the row header are the cells of the second
// operands 0 to 12. A row or cell missing from the layout is simply not filled.
#include "Engine/Core/Object.h"
#include "Engine/Reactive/ReactiveProperty.h"
#include "Infrastructure/ReactiveBaseComponent.h"
#include "Multiplication/App/Statistics/StatisticsTab.h"

#include <vector>

namespace Engine {
class Text;
class ToggleGroup;
} // namespace Engine

namespace Hollowpine::Multiplication::App::Statistics {

class StatisticsGridComponent : public Infrastructure::ReactiveBaseComponent {
  public:
    // Editor field.
    Engine::Ref<Engine::ToggleGroup> group;

    // Found at activation: cell m1 × 13 + m2 is the fact m1 × m2 (empty where the
    // layout has no cell).
    std::vector<Engine::Ref<Engine::Text>> cells;
    Engine::ReactiveProperty<Engine::Ref<StatisticsTab>> selectedTab;

    // Writes every cell from the selected tab.
    void FillCells();

  protected:
    void OnActivate() override;
    void Update() override;

  private:
    [[nodiscard]] Engine::Ref<StatisticsTab> TabOfFirstActiveToggle() const;
    void CollectCells();
};

} // namespace Hollowpine::Multiplication::App::Statistics
