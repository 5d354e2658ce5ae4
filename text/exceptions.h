// The errors the engine and its file access throw, each with the class name users know it by.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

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

// A file that cannot be opened or created: "Cannot <action> file \"path\". <cause>".
// Code() is the system's error code of the cause, taken from the call that failed and
// carried from there, so no later call can put another cause in its place; it is empty
// when the cause is not the system's (a name the code page lacks).
class EFileError : public Exception {
public:
    std::error_code Code() const { return code_; }

protected:
    EFileError(std::string className, std::string_view action, const std::string& path, std::error_code code);
    EFileError(std::string className, std::string_view action, const std::string& path, const std::string& cause);

private:
    std::error_code code_;
};

class EFOpenError : public EFileError {
public:
    EFOpenError(const std::string& path, std::error_code code) : EFileError("EFOpenError", "open", path, code) {}
    EFOpenError(const std::string& path, const std::string& cause) : EFileError("EFOpenError", "open", path, cause) {}
};

class EFCreateError : public EFileError {
public:
    EFCreateError(const std::string& path, std::error_code code) : EFileError("EFCreateError", "create", path, code) {}
    EFCreateError(const std::string& path, const std::string& cause)
        : EFileError("EFCreateError", "create", path, cause)
    {
    }
};
