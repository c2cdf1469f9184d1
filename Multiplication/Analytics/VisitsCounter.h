#pragma once
// Counts the visits of a screen: one more on its first frame.
#include "Engine/Core/Component.h"
#include "Infrastructure/Variables/GlobalIntegerVariable.h"

#include <memory>

namespace Hollowpine::Multiplication::Analytics {

class VisitsCounter : public Engine::Component {
  public:
    std::shared_ptr<Infrastructure::Variables::GlobalIntegerVariable> visitsCounterVariable;

  protected:
    void Start() override {
        if (visitsCounterVariable) visitsCounterVariable->SetValue(visitsCounterVariable->Value() + 1);
    }
};

} // namespace Hollowpine::Multiplication::Analytics
