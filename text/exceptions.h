#pragma once

#include <stdexcept>
#include <string>

// Errors carry the class name users and logs know them by ("EConvertError", ...)
// next to the message, because the export's error box shows both.
class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message, std::string className = "Exception");
    const std::string& ClassName() const { return className_; }
    std::string Message() const { return what(); }

private:
    std::string className_;
};

class EConvertError : public Exception {
public:
    explicit EConvertError(const std::string& message) : Exception(message, "EConvertError") {}
};

class EFOpenError : public Exception {
public:
    explicit EFOpenError(const std::string& message) : Exception(message, "EFOpenError") {}
};

class EFCreateError : public Exception {
public:
    explicit EFCreateError(const std::string& message) : Exception(message, "EFCreateError") {}
};

// "Cannot open file \"path\". reason" with the reason taken from errno.
[[noreturn]] void ThrowOpenError(const std::string& path);
// As above, with the reason of errorCode (an errno value).
[[noreturn]] void ThrowOpenError(const std::string& path, int errorCode);
// "Cannot create file \"path\". reason" with the reason taken from errno.
[[noreturn]] void ThrowCreateError(const std::string& path);
// As above, with the reason of errorCode (an errno value).
[[noreturn]] void ThrowCreateError(const std::string& path, int errorCode);
