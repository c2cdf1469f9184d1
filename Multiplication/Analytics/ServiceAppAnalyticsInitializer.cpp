/*
 * Turns event collection on, then sets the analytics user id to the crash reporter's installation
 * id, or to an empty string when no reporter is installed or it gives no id.
 */
#include "Multiplication/Analytics/ServiceAppAnalyticsInitializer.h"

#include "Engine/Services/IAnalyticsService.h"
#include "Engine/Services/ICrashReporter.h"

namespace Hollowpine::Multiplication::Analytics {

Engine::Task<void> ServiceAppAnalyticsInitializer::InitializeAsync() {
    Engine::Analytics::Service().SetCollectionEnabled(true);
    std::optional<std::string> id;
    if (Engine::CrashReporting::IsInstalled()) id = co_await Engine::CrashReporting::Current().GetInstallationIdAsync();
    Engine::Analytics::Service().SetUserId(id.value_or(std::string()));
}

// Nothing waits for the task, so Start returns without its result.
void ServiceAppAnalyticsInitializer::Start() { InitializeAsync().Forget(); }

} // namespace Hollowpine::Multiplication::Analytics
