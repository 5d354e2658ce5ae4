#include "text/exceptions.h"

#include <cerrno>
#include <cstring>
#include <utility>

Exception::Exception(const std::string& message, std::string className)
    : std::runtime_error(message), className_(std::move(className)) {}

static std::string ErrnoReason()
{
    return errno != 0 ? std::strerror(errno) : "Unknown error";
}

void ThrowOpenError(const std::string& path)
{
    throw EFOpenError("Cannot open file \"" + path + "\". " + ErrnoReason());
}

void ThrowCreateError(const std::string& path)
{
    throw EFCreateError("Cannot create file \"" + path + "\". " + ErrnoReason());
}
