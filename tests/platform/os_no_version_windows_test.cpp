// The version of a Windows program file built without a version resource.
#include "platform/os/os.h"

#include <gtest/gtest.h>

TEST(ProgramFileVersion, WithoutVersionInformationAllBitsAreSet)
{
    EXPECT_EQ(os::Sys().ProgramFileVersion(), ~std::uint64_t{0}) << "shown as Version 65535.65535";
}
