// The exception hierarchy of the platform layer. Every failure in Halvix is an
// exception derived from Exception, whose what() is the message shown to the user.
#pragma once

#include <exception>
#include <string>

namespace halvix {

class Exception : public std::exception {
public:
    explicit Exception(std::string message) : Message(std::move(message)) {}
    const char* what() const noexcept override { return Message.c_str(); }
    const std::string& message() const noexcept { return Message; }

private:
    std::string Message;
};

// A broken internal rule: "Assertion failure (<unit>, line <n>)".
class EAssertionFailed : public Exception {
public:
    EAssertionFailed(const std::string& unit, int line);
};

} // namespace halvix
