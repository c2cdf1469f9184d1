#pragma once
// Times a screen: namePrefix + "Opened" on every activation, namePrefix + "Closed" with
// the time shown on every deactivation. The time adds up over the showings.
#include "Infrastructure/BaseComponent.h"

#include <string>

namespace Hollowpine::Multiplication::Analytics {

class AnalyticsTimerComponent : public Infrastructure::BaseComponent {
  public:
    std::string namePrefix;
    float duration = 0.0f;

  protected:
    void OnActivate() override;
    void OnDeactivate() override;
    void Update() override;
};

} // namespace Hollowpine::Multiplication::Analytics
