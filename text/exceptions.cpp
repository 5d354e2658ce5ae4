// The exceptions' messages, file errors with the failing call's cause.
#include "text/exceptions.h"

#include <utility>

// Composes each error's full message before the base class is constructed, so the text and the
// class name are set from the start.
Exception::Exception(const std::string& message, std::string className)
    : std::runtime_error(message), className_(std::move(className))
{
}

namespace {

std::string FileErrorMessage(std::string_view action, const std::string& path, const std::string& cause)
{
    return "Cannot " + std::string(action) + " file \"" + path + "\". " + cause;
}

// A call can fail without saying why.
std::string CauseOf(std::error_code code)
{
    // A zero code tests false; its own message would speak of success.
    return code ? code.message() : "Unknown error";
}

}  // namespace

// The same code words the message and is kept for Code().
EFileError::EFileError(std::string className, std::string_view action, const std::string& path, std::error_code code)
    : Exception(FileErrorMessage(action, path, CauseOf(code)), std::move(className)), code_(code)
{
}

// Leaves code_ default-constructed, so Code() tests false.
EFileError::EFileError(std::string className, std::string_view action, const std::string& path,
                       const std::string& cause)
    : Exception(FileErrorMessage(action, path, cause), std::move(className))
{
}
