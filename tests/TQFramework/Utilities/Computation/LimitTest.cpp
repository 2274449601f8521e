/*
 * Checks limit, which clamps a value into [low, high] and returns a reference to whichever
 * argument it picked, for integers, floating point and pointers.
 */
#include "TQFramework/Utilities/Computation/Limit.h"

#include <gtest/gtest.h>

namespace TQ {
namespace {

TEST(Limit, ClampsIntoTheRange)
{
    EXPECT_EQ(limit(5, 0, 3), 3);
    EXPECT_EQ(limit(-1, 0, 3), 0);
    EXPECT_EQ(limit(2, 0, 3), 2);
    EXPECT_EQ(limit(2.5, 0.0, 1.0), 1.0);
    EXPECT_EQ(limit(-7L, -5L, 5L), -5L);
}

TEST(Limit, ReturnsAReferenceToTheChosenArgument)
{
    float const value = 0.5f, low = 0.0f, high = 1.0f;
    // Comparing addresses shows a reference to an argument comes back, not a copy; -value is below
    // low, so low's address is returned.
    EXPECT_EQ(&limit(value, low, high), &value);
    EXPECT_EQ(&limit(-value, low, high), &low);
}

TEST(Limit, ComparesPointersAsUnsignedAddresses)
{
    char block[4];
    void* begin = block;
    void* end = block + 4;
    void* inside = block + 2;
    void* low = nullptr;
    EXPECT_EQ(limit<void*>(inside, begin, end), inside);
    // A null pointer lies below begin and is clamped up to begin.
    EXPECT_EQ(limit<void*>(low, begin, end), begin);
    // An address with the top bit set is above every low address, not below it.
    void* high = reinterpret_cast<void*>(~std::uintptr_t(0) - 15);
    EXPECT_EQ(limit<void*>(high, begin, end), end);
}

}  // namespace
}  // namespace TQ
