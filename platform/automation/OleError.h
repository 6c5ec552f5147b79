// The errors of late-bound automation: a failure reported by the automation system
// itself (unknown class, unknown member, wrong argument count) carries its error code;
// a failure raised inside a server carries the server's own message.
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/Exception.h"

namespace halvix {

// Error codes of the automation system, as 32-bit result codes.
constexpr int32_t CO_E_CLASSSTRING = int32_t(0x800401F3);
constexpr int32_t CO_E_SERVER_EXEC_FAILURE = int32_t(0x80080005);
constexpr int32_t DISP_E_UNKNOWNNAME = int32_t(0x80020006);
constexpr int32_t DISP_E_MEMBERNOTFOUND = int32_t(0x80020003);
constexpr int32_t DISP_E_BADPARAMCOUNT = int32_t(0x8002000E);
constexpr int32_t E_UNEXPECTED = int32_t(0x8000FFFF);

class EOleError : public Exception {
public:
    using Exception::Exception;
};

// A failure of the automation system, with its error code.
class EOleSysError : public EOleError {
public:
    EOleSysError(std::string message, int32_t errorCode)
        : EOleError(std::move(message)), ErrorCode(errorCode) {}
    const int32_t ErrorCode;
};

// A failure raised by an automation server; Source names the server.
class EOleException : public EOleError {
public:
    EOleException(std::string message, std::string source = {})
        : EOleError(std::move(message)), Source(std::move(source)) {}
    const std::string Source;
};

} // namespace halvix
