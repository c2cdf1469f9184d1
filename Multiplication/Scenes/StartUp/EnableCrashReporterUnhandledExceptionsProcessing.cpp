#include "Multiplication/Scenes/StartUp/EnableCrashReporterUnhandledExceptionsProcessing.h"

#include "Engine/Services/ICrashReporter.h"

namespace Hollowpine::Multiplication::Scenes::StartUp {

// The attachments themselves are handed to the reporter by the error-attachments hook.
void EnableCrashReporterUnhandledExceptionsProcessing::Start() {
    Engine::CrashReporting::EnableUnhandledExceptionReporting();
}

} // namespace Hollowpine::Multiplication::Scenes::StartUp
