#include "text/exceptions.h"

#include <cerrno>
#include <cstring>
#include <utility>

Exception::Exception(const std::string& message, std::string className)
    : std::runtime_error(message), className_(std::move(className))
{
}

static std::string Reason(int errorCode)
{
    return errorCode != 0 ? std::strerror(errorCode) : "Unknown error";
}

void ThrowOpenError(const std::string& path)
{
    ThrowOpenError(path, errno);
}

void ThrowOpenError(const std::string& path, int errorCode)
{
    throw EFOpenError("Cannot open file \"" + path + "\". " + Reason(errorCode));
}

void ThrowCreateError(const std::string& path)
{
    ThrowCreateError(path, errno);
}

void ThrowCreateError(const std::string& path, int errorCode)
{
    throw EFCreateError("Cannot create file \"" + path + "\". " + Reason(errorCode));
}
