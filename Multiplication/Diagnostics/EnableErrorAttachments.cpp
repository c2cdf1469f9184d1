/*
 * Registers a handler that builds the attachment when it is called, so a report carries the log
 * lines held at that moment, not those at start-up.
 */
#include "Multiplication/Diagnostics/EnableErrorAttachments.h"

#include "Engine/Services/ICrashReporter.h"
#include "Multiplication/Diagnostics/LogStorage.h"

namespace Hollowpine::Multiplication::Diagnostics {

void EnableErrorAttachments::InitializeOnLoad() {
    Engine::CrashReporting::Current().SetAttachmentHandler(
        [] { return std::vector<Engine::ErrorAttachment>{LogStorage::CreateErrorAttachmentLogs()}; });
}

} // namespace Hollowpine::Multiplication::Diagnostics
