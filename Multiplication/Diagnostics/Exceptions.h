#pragma once
// The way every caught exception is reported: to the crash reporter, then to the log.
#include "Engine/Services/EventProperties.h"

#include <exception>

namespace Hollowpine::Multiplication::Diagnostics {

class Exceptions {
public:
    // With the properties and the recent log lines attached; then logs
    // "Report exception. Properties: {0}, Exception: {1}".
    static void Report(const std::exception_ptr& exception, const Engine::EventProperties& properties);
    // With no properties and no attachments; then logs "Report exception. Exception: {0}".
    static void Report(const std::exception_ptr& exception);
};

} // namespace Hollowpine::Multiplication::Diagnostics
