/*
 * Holds the process-wide crash reporter and feeds it failures that no code caught. Current hands
 * out the installed reporter or one that does nothing, so callers need no null check. Enabling
 * opens two routes into ReportUnhandledError, the unobserved-exception handler and the terminate
 * handler, and both look up Current only when a failure happens. DescribeException separately
 * turns an exception pointer into a type name and message.
 */
#include "Engine/Core/Log.h"
#include "Engine/Services/ICrashReporter.h"

#include <cstdlib>
#include <cxxabi.h>
#include <typeinfo>

namespace Engine {
namespace {

class NullCrashReporter final : public ICrashReporter {
public:
    void TrackEvent(const std::string&, const EventProperties&) override {}
    void ReportHandledError(const std::exception_ptr&, const EventProperties*,
                            const std::vector<ErrorAttachment>&) override {}
    void ReportUnhandledError(const std::exception_ptr&) override {}
    void SetAttachmentHandler(AttachmentHandler) override {}
    Task<std::optional<std::string>> GetInstallationIdAsync() override { co_return std::nullopt; }
};

std::shared_ptr<ICrashReporter>& Installed() {
    static std::shared_ptr<ICrashReporter> reporter;
    return reporter;
}

std::terminate_handler& PreviousTerminate() {
    static std::terminate_handler previous = nullptr;
    return previous;
}

[[noreturn]] void ReportAndTerminate() {
    // Terminate can also run with no active exception, as when a joinable std::thread is
    // destroyed; then nothing is reported and control goes straight to the previous handler.
    if (auto error = std::current_exception()) {
        try {
            CrashReporting::Current().ReportUnhandledError(error);
        } catch (...) {
            // Nothing more can be done on the way out.
        }
    }
    if (auto previous = PreviousTerminate()) previous();
    std::abort();
}

std::string Demangle(const char* name) {
    int status = 0;
    char* readable = abi::__cxa_demangle(name, nullptr, nullptr, &status);
    // "St13runtime_error" becomes "std::runtime_error"; a name that cannot be demangled is kept
    // raw. The buffer comes from malloc, hence free.
    std::string result = status == 0 && readable ? readable : name;
    std::free(readable);
    return result;
}

} // namespace

ICrashReporter& CrashReporting::Current() {
    static NullCrashReporter none;
    auto& reporter = Installed();
    return reporter ? *reporter : none;
}

bool CrashReporting::IsInstalled() { return static_cast<bool>(Installed()); }

void CrashReporting::SetCurrent(std::shared_ptr<ICrashReporter> reporter) { Installed() = std::move(reporter); }

void CrashReporting::EnableUnhandledExceptionReporting() {
    SetUnobservedExceptionHandler([](std::exception_ptr error) { Current().ReportUnhandledError(error); });
    // Enabling twice must not store ReportAndTerminate as its own predecessor, or it would call
    // itself without end.
    if (std::get_terminate() != &ReportAndTerminate) PreviousTerminate() = std::set_terminate(&ReportAndTerminate);
}

void CrashReporting::DisableUnhandledExceptionReporting() {
    SetUnobservedExceptionHandler({});
    // A handler that other code has set since is left in place.
    if (std::get_terminate() == &ReportAndTerminate) std::set_terminate(PreviousTerminate());
}

ExceptionDescription DescribeException(const std::exception_ptr& error) {
    if (!error) return {"(none)", {}};
    try {
        // Rethrowing gives access to the object behind the pointer; typeid on the caught reference
        // then yields the type actually thrown, not std::exception.
        std::rethrow_exception(error);
    } catch (const std::exception& failure) {
        return {Demangle(typeid(failure).name()), failure.what()};
    } catch (...) {
        // A thrown 42 ends up here as "int" with an empty message.
        const auto* type = abi::__cxa_current_exception_type();
        return {type ? Demangle(type->name()) : "(unknown)", {}};
    }
}

} // namespace Engine
