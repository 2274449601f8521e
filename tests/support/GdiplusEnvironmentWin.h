// Starts GDI+ once per test program, as the application shell does: include this header in
// any test source of a program that draws or decodes with GDI+.
#pragma once

// clang-format off
#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>
// clang-format on

#include <gtest/gtest.h>

namespace TQTest {

class GdiplusEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        Gdiplus::GdiplusStartupInput const input;
        ASSERT_EQ(Gdiplus::Ok, Gdiplus::GdiplusStartup(&mToken, &input, nullptr));
    }
    void TearDown() override { Gdiplus::GdiplusShutdown(mToken); }

private:
    ULONG_PTR mToken = 0;
};

// One registration however many sources include this header.
inline ::testing::Environment* const gGdiplusEnvironment = ::testing::AddGlobalTestEnvironment(new GdiplusEnvironment);

}  // namespace TQTest
