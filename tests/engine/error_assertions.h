// Domain assertion for the engine's conversion errors, so a failure says what was thrown.
#pragma once

#include "text/exceptions.h"

#include <gtest/gtest.h>

#include <string>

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
