#pragma once
// On the first frame, tells the crash reporter to report unhandled errors (with the
// recent-log attachments).
#include "Engine/Core/Component.h"

namespace Hollowpine::Multiplication::Scenes::StartUp {

class EnableCrashReporterUnhandledExceptionsProcessing : public Engine::Component {
  protected:
    void Start() override;
};

} // namespace Hollowpine::Multiplication::Scenes::StartUp
