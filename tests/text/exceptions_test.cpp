// Tests of the file errors' messages and the causes they carry.
#include "text/exceptions.h"

#include <gtest/gtest.h>

#include <string>
#include <system_error>
#include <vector>

TEST(EFileError, TheMessageNamesTheActionThePathAndTheCause)
{
    struct Case {
        const char* name;
        // The cases below fill this from the derived errors, which keeps just their EFileError
        // part. The class name must therefore be held in the base as data, as an override in the
        // derived class would be lost.
        EFileError error;
        std::string className;
        std::string message;
        std::error_code code;
    };
    const std::error_code missing = std::make_error_code(std::errc::no_such_file_or_directory);
    // An empty error_code means no error, so its own text would mislead; the message says "Unknown
    // error" instead. A cause given as text goes into the message and leaves the code empty.
    const std::vector<Case> cases = {
        {"an open error with the system's cause", EFOpenError("C:\\b\xF8ger.csv", missing), "EFOpenError",
         "Cannot open file \"C:\\b\xF8ger.csv\". No such file or directory", missing},
        {"a create error with the system's cause",
         EFCreateError("out.se", std::make_error_code(std::errc::no_space_on_device)), "EFCreateError",
         "Cannot create file \"out.se\". No space left on device", std::make_error_code(std::errc::no_space_on_device)},
        {"a call that failed without a cause", EFCreateError("out.se", std::error_code()), "EFCreateError",
         "Cannot create file \"out.se\". Unknown error", std::error_code()},
        {"a cause that is not the system's", EFOpenError("x.csv", "The name holds characters Windows-1252 lacks"),
         "EFOpenError", "Cannot open file \"x.csv\". The name holds characters Windows-1252 lacks", std::error_code()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.error.ClassName(), c.className);
        EXPECT_EQ(c.error.Message(), c.message);
        // Comparing codes takes in the category as well as the number.
        EXPECT_EQ(c.error.Code(), c.code);
    }
}
