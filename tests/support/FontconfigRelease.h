// fontconfig keeps its configuration for the life of the process; a test program that finds
// fonts through it includes this to release it at the end, so the leak checker sees only what
// the code under test leaves.
#pragma once

#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

class FontconfigEnvironment : public ::testing::Environment {
public:
    void TearDown() override { FcFini(); }
};

inline ::testing::Environment* const gFontconfigRelease =
    ::testing::AddGlobalTestEnvironment(new FontconfigEnvironment);
