/*
 * Passes a caught exception to the crash reporter and then writes it to the log, either with
 * properties and the recent log lines or on its own.
 */
#include "Multiplication/Diagnostics/Exceptions.h"

#include "Engine/Core/Log.h"
#include "Engine/Services/ICrashReporter.h"
#include "Infrastructure/Extensions/DictionaryExtensions.h"
#include "Multiplication/Diagnostics/LogStorage.h"

namespace Hollowpine::Multiplication::Diagnostics {

void Exceptions::Report(const std::exception_ptr& exception, const Engine::EventProperties& properties) {
    // The attachment is built before the line below is logged, so it holds what led up to the
    // report and not the report's own log entry.
    Engine::CrashReporting::Current().ReportHandledError(exception, &properties,
                                                         {LogStorage::CreateErrorAttachmentLogs()});
    Engine::Log::Information("Report exception. Properties: " +
                             Infrastructure::DictionaryExtensions::DumpToString(properties) +
                             ", Exception: " + Engine::DescribeException(exception).ToString());
}

void Exceptions::Report(const std::exception_ptr& exception) {
    Engine::CrashReporting::Current().ReportHandledError(exception, nullptr, {});
    Engine::Log::Information("Report exception. Exception: " + Engine::DescribeException(exception).ToString());
}

} // namespace Hollowpine::Multiplication::Diagnostics
