// The exception hierarchy of the platform layer. Every failure in Halvix is an
// exception derived from Exception, whose what() is the message shown to the user.
// Other platform folders (registry, automation) derive their own classes from Exception.
#pragma once

#include <exception>
#include <string>

namespace halvix {

class Exception : public std::exception {
public:
    explicit Exception(std::string message) : FMessage(std::move(message)) {}
    const char* what() const noexcept override { return FMessage.c_str(); }
    const std::string& Message() const noexcept { return FMessage; }

private:
    std::string FMessage;
};

// A broken internal rule: "Assertion failure (<unit>, line <n>)".
class EAssertionFailed : public Exception {
public:
    EAssertionFailed(const std::string& unit, int line);
};

// A checked class conversion that failed: "Invalid class typecast".
class EInvalidCast : public Exception {
public:
    EInvalidCast() : Exception("Invalid class typecast") {}
};

// A text that is not a number, or a value that cannot be assigned to another.
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

// A file that cannot be opened for reading: "Cannot open file <name>".
class EFOpenError : public Exception {
public:
    explicit EFOpenError(const std::string& fileName);
};

// A file that cannot be created or written: "Cannot create file <name>".
class EFCreateError : public Exception {
public:
    explicit EFCreateError(const std::string& fileName);
};

// An index outside a list: "List index out of bounds (<index>)".
class EListError : public Exception {
public:
    using Exception::Exception;
    static EListError IndexOutOfBounds(long long index);
};

// A published property that does not exist, or that cannot take a value.
class EPropertyError : public Exception {
public:
    using Exception::Exception;
};

// A component name that is not an identifier or that its owner already holds.
class EComponentError : public Exception {
public:
    using Exception::Exception;
};

// A class name that the class registry does not know: "Class <name> not found".
class EClassNotFound : public Exception {
public:
    explicit EClassNotFound(const std::string& className);
};

// A malformed form description; the message names the line.
class EReadError : public Exception {
public:
    EReadError(int line, const std::string& what);
    int Line() const noexcept { return FLineNumber; }

private:
    int FLineNumber;
};

} // namespace halvix
