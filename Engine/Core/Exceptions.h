/*
 * Builds a family of exceptions on one std::runtime_error subclass, so a handler can catch a
 * single kind, the whole family or std::exception. The full text is composed once, at
 * construction, and stored in the runtime_error base. The argument kinds also keep the bare
 * message and the parameter name apart from it. The null and out-of-range kinds take the parameter
 * name first and the message second, the reverse of their base; both are strings, so a swapped
 * pair still compiles.
 */
#pragma once
// The error kinds the game raises and handles. Each carries the message it was
// created with and, where it names an argument, that parameter's name.
#include <stdexcept>
#include <string>

namespace Engine {

class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message) : std::runtime_error(message) {}
    [[nodiscard]] std::string Message() const { return what(); }
};

class ArgumentException : public Exception {
public:
    // The base is initialised before the fields, so ComposeMessage reads paramName while it is
    // still whole; only afterwards is it moved into paramName_. "Bad size" with "width" gives the
    // text "Bad size (Parameter 'width')", while BareMessage stays "Bad size".
    explicit ArgumentException(const std::string& message, std::string paramName = {})
        : Exception(ComposeMessage(message, paramName)), message_(message), paramName_(std::move(paramName)) {}
    [[nodiscard]] const std::string& ParamName() const { return paramName_; }
    // The message without the parameter suffix.
    [[nodiscard]] const std::string& BareMessage() const { return message_; }

private:
    // Static because it runs before this object's own fields exist. An empty name adds no suffix.
    static std::string ComposeMessage(const std::string& message, const std::string& paramName) {
        return paramName.empty() ? message : message + " (Parameter '" + paramName + "')";
    }
    std::string message_;
    std::string paramName_;
};

class ArgumentNullException : public ArgumentException {
public:
    explicit ArgumentNullException(std::string paramName, const std::string& message = "Value cannot be null.")
        : ArgumentException(message, std::move(paramName)) {}
};

class ArgumentOutOfRangeException : public ArgumentException {
public:
    explicit ArgumentOutOfRangeException(std::string paramName,
                                         const std::string& message = "Specified argument was out of the range of valid values.")
        : ArgumentException(message, std::move(paramName)) {}
};

class NotSupportedException : public Exception {
public:
    explicit NotSupportedException(const std::string& message = "Specified method is not supported.") : Exception(message) {}
};

class InvalidOperationException : public Exception {
public:
    explicit InvalidOperationException(const std::string& message = "Operation is not valid due to the current state of the object.")
        : Exception(message) {}
};

class OperationCanceledException : public Exception {
public:
    explicit OperationCanceledException(const std::string& message = "The operation was canceled.") : Exception(message) {}
};

class FormatException : public Exception {
public:
    explicit FormatException(const std::string& message = "One of the identified items was in an invalid format.")
        : Exception(message) {}
};

class KeyNotFoundException : public Exception {
public:
    explicit KeyNotFoundException(const std::string& message = "The given key was not present in the dictionary.")
        : Exception(message) {}
};

} // namespace Engine
