/*
 * Checks the CPU-side texture buffer: row padding when it allocates, turning RGBA pixels into a
 * one-byte alpha mask by luminance, and moving storage between buffers. Each buffer is first
 * described with Load (data, stride, bytes per pixel, width, height, GL format and type), then
 * either allocated or filled from a source. No GL context is made in these tests.
 */
#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <vector>

#include "TQFramework/Renderer/OpenGL/GLTexBuffer.h"

namespace {

using TQ::CGLTexBuffer;

TEST(GLTexBuffer, AllocPadsRowsToFourBytes)
{
    struct Case {
        unsigned long bytesPerPixel;
        unsigned long width;
        unsigned long stride;
    };
    // The stride is width times bytes per pixel rounded up to a multiple of 4: 1×3 = 3 gives 4,
    // 3×5 = 15 gives 16, 4×3 = 12 stays, and width 0 gives 0.
    for (Case const c : {Case{1, 3, 4}, Case{4, 3, 12}, Case{3, 5, 16}, Case{1, 4, 4}, Case{1, 0, 0}}) {
        SCOPED_TRACE(::testing::Message() << c.bytesPerPixel << " x " << c.width);
        CGLTexBuffer buffer;
        // With null data and stride 0, Load only sets the size; Alloc then makes zero-filled
        // storage, checked over both rows.
        buffer.Load(nullptr, 0, c.bytesPerPixel, c.width, 2, GL_RGBA, GL_UNSIGNED_BYTE);
        buffer.Alloc();
        EXPECT_EQ(buffer.GetStride(), c.stride);
        for (unsigned long i = 0; i < c.stride * 2; ++i)
            EXPECT_EQ(buffer.GetData()[i], 0);
    }
}

TEST(GLTexBuffer, AlphaFromLuminance)
{
    struct Case {
        std::uint32_t pixel;
        unsigned char alpha;
    };
    // The expected values match 255 minus the weighted sum cut to an integer: 0xFF × 0.30 = 76.5 →
    // 76, and 255 − 76 = 179. A word of 0 gives 0, not 255.
    std::vector<Case> const cases = {
        {0x00000000, 0},    // a pixel word of 0
        {0xFFFFFFFF, 0},    // white, opaque
        {0xFF000000, 255},  // black, opaque
        {0xFF808080, 128},  // the sum lies a hair below 128
        {0xFFFF0000, 179},  // third byte weighs 0.30
        {0xFF00FF00, 105},  // second byte 0.59
        {0xFF0000FF, 227},  // low byte 0.11
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(::testing::Message() << std::hex << c.pixel);
        std::uint32_t const pixel = c.pixel;
        CGLTexBuffer source;
        source.Load(&pixel, 4, 4, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE);
        CGLTexBuffer alpha;
        alpha.LoadAlphaFromLuminance(1, 1, source);
        EXPECT_EQ(alpha.GetGLMode(), static_cast<GLenum>(GL_ALPHA));
        EXPECT_EQ(alpha.GetGLSize(), static_cast<GLenum>(GL_UNSIGNED_BYTE));
        EXPECT_EQ(alpha.GetData()[0], c.alpha);
    }
}

// Source rows advance by the source's stride; what lies beyond the source stays transparent.
TEST(GLTexBuffer, AlphaFromLuminanceFollowsTheSourceStrideAndSize)
{
    std::uint32_t const pixels[2][3] = {{0xFF000000, 0xFFFFFFFF, 0x12345678}, {0xFFFFFFFF, 0xFF000000, 0x12345678}};
    CGLTexBuffer source;
    // The stride is 12 bytes (three words per row) but the width is 2, so the third column is
    // never read.
    source.Load(pixels, sizeof pixels[0], 4, 2, 2, GL_RGBA, GL_UNSIGNED_BYTE);
    CGLTexBuffer alpha;
    // The target is larger than the source both ways, and its one-byte rows pad from 3 to 4.
    alpha.LoadAlphaFromLuminance(3, 3, source);
    ASSERT_EQ(alpha.GetStride(), 4u);
    // The two black source pixels give the 255 diagonal; row 2, column 2 and the padding stay 0.
    unsigned char const expected[3][4] = {{255, 0, 0, 0}, {0, 255, 0, 0}, {0, 0, 0, 0}};
    EXPECT_EQ(std::memcmp(alpha.GetData(), expected, sizeof expected), 0);
}

TEST(GLTexBuffer, AlphaFromItsOwnPixels)
{
    CGLTexBuffer buffer;
    buffer.Load(nullptr, 0, 4, 2, 1, GL_RGBA, GL_UNSIGNED_BYTE);
    buffer.Alloc();
    std::uint32_t const black = 0xFF000000;
    std::memcpy(buffer.GetData() + 4, &black, sizeof black);
    // With no arguments the conversion is in place: width stays 2, bytes per pixel becomes 1, the
    // zero first pixel gives 0 and the black second pixel 255.
    buffer.LoadAlphaFromLuminance();
    EXPECT_EQ(buffer.GetWidth(), 2u);
    EXPECT_EQ(buffer.GetBytesPerPixel(), 1u);
    EXPECT_EQ(buffer.GetData()[0], 0);
    EXPECT_EQ(buffer.GetData()[1], 255);
}

TEST(GLTexBuffer, AdoptTakesEverythingAndEmptiesTheOther)
{
    CGLTexBuffer owner;
    owner.Load(nullptr, 0, 4, 5, 3, GL_RGBA, GL_UNSIGNED_BYTE);
    owner.Alloc();
    unsigned char const* const pixels = owner.GetData();
    CGLTexBuffer taker;
    // The data pointer moves rather than being copied; the stride of 20 is 5 × 4. The owner is
    // left null and zeroed.
    taker.Adopt(owner);
    EXPECT_EQ(taker.GetData(), pixels);
    EXPECT_EQ(taker.GetWidth(), 5u);
    EXPECT_EQ(taker.GetStride(), 20u);
    EXPECT_EQ(owner.GetData(), nullptr);
    EXPECT_EQ(owner.GetWidth(), 0u);
    EXPECT_EQ(owner.GetGLMode(), 0u);
}

}  // namespace
