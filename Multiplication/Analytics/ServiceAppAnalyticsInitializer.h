#pragma once
// Starts the analytics service for the run: collection on, and the installation id as
// the user id of every event.
#include "Engine/Async/Task.h"
#include "Engine/Core/Component.h"

namespace Hollowpine::Multiplication::Analytics {

class ServiceAppAnalyticsInitializer : public Engine::Component {
  public:
    // The crash reporter knows the installation id at once on this desktop, so the events
    // sent right after are already tagged.
    static Engine::Task<void> InitializeAsync();

  protected:
    void Start() override;
};

} // namespace Hollowpine::Multiplication::Analytics
