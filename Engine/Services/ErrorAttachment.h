#pragma once
#include <string>

namespace Engine {

// A text attached to an error report (such as the last lines of the log).
struct ErrorAttachment {
    std::string text;
    std::string fileName;
    friend bool operator==(const ErrorAttachment&, const ErrorAttachment&) = default;
};

} // namespace Engine
