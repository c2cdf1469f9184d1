#pragma once
// The child's picture of the 12 × 12 table: its direct children, in child order, are the
// cells of 1 × 1 to 12 × 12 row by row, and a cell is shown exactly when its fact has
// been answered correctly (marked answers included). Filled on every activation.
#include "Infrastructure/BaseComponent.h"

namespace Hollowpine::Multiplication::App::Statistics {

class ProgressGrid : public Infrastructure::BaseComponent {
  public:
    static constexpr int Dimension = 12;

    // Shows and hides the cells from the current history.
    void ShowKnownFacts();

  protected:
    void OnActivate() override { ShowKnownFacts(); }
    void OnDeactivate() override {}
};

} // namespace Hollowpine::Multiplication::App::Statistics
