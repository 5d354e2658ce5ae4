// Domain assertions for the engine's conversion errors and for file errors, so a failure
// says what was thrown.
#pragma once

#include "text/exceptions.h"

#include <gtest/gtest.h>

#include <string>
#include <system_error>
#include <type_traits>

//   EXPECT_CONVERT_ERROR(StrToInt("1 "), "'1 ' is not a valid integer value");
#define EXPECT_CONVERT_ERROR(statement, message) EXPECT_TRUE(ThrowsConvertError([&] { (void)(statement); }, message))

template <typename Call>
::testing::AssertionResult ThrowsConvertError(Call call, const std::string& message)
{
    try {
        call();
    } catch (const EConvertError& error) {
        if (error.Message() == message)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << "EConvertError \"" << error.Message() << "\"\n   expected \"" << message << "\"";
    } catch (const std::exception& error) {
        return ::testing::AssertionFailure() << "another error: " << error.what();
    }
    return ::testing::AssertionFailure() << "no error raised; expected \"" << message << "\"";
}

// A file error of class ErrorClass that names path and carries cause, both as Code() and
// as the cause's text at the end of the message.
//   EXPECT_FILE_ERROR(ReadWholeFile(path), EFOpenError, path, std::errc::no_such_file_or_directory);
#define EXPECT_FILE_ERROR(statement, ErrorClass, path, cause) \
    EXPECT_TRUE(ThrowsFileError<ErrorClass>([&] { (void)(statement); }, path, cause))

template <typename FileError, typename Call>
::testing::AssertionResult ThrowsFileError(Call call, const std::string& path, std::errc cause)
{
    const std::string action = std::is_same_v<FileError, EFOpenError> ? "open" : "create";
    const std::error_code expected = std::make_error_code(cause);
    const std::string message = "Cannot " + action + " file \"" + path + "\". " + expected.message();
    try {
        call();
    } catch (const FileError& error) {
        if (error.Code() != expected)
            return ::testing::AssertionFailure()
                   << "cause " << error.Code().value() << " \"" << error.Code().message() << "\"\n   expected "
                   << expected.value() << " \"" << expected.message() << "\"";
        if (error.Message() != message)
            return ::testing::AssertionFailure()
                   << error.ClassName() << " \"" << error.Message() << "\"\n   expected \"" << message << "\"";
        return ::testing::AssertionSuccess();
    } catch (const std::exception& error) {
        return ::testing::AssertionFailure() << "another error: " << error.what();
    }
    return ::testing::AssertionFailure() << "no error raised; expected \"" << message << "\"";
}
