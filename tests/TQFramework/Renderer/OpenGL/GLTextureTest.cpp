#include <gtest/gtest.h>
#include <utility>
#include <vector>

#include "GLTestBitmaps.h"
#include "TQFramework/Renderer/OpenGL/GLTexture.h"
#include "tests/support/HeadlessGL.h"

namespace {

using TQ::LGLTexture;
using TQTest::RGBA;

TEST(GLTexture, SizeToTextureSize)
{
    std::vector<std::pair<long, long>> const cases = {{1, 1},         {3, 4},         {64, 64}, {65, 128},
                                                      {20000, 16384}, {16384, 16384}, {0, 0},   {-5, 0}};
    for (auto const& [n, size] : cases)
        EXPECT_EQ(LGLTexture::SizeToTextureSize(n), size) << n;
}

class GLTextureDrawing : public ::testing::Test {
protected:
    void SetUp() override
    {
        context = TQTest::MakeOffscreenContext(128, 64);
        if (!context)
            GTEST_SKIP() << "no headless OpenGL on this machine";
        glViewport(0, 0, 128, 64);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(0, 128, 64, 0, -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        glColor4f(1, 1, 1, 1);
    }
    void TearDown() override { LGLTexture::SetProxyQuery(nullptr); }

    TQ::RCPtr<TQ::LGLRenderContextInfo> context;
};

// The image sits in the top-left corner of a power-of-two texture, so a source rectangle in
// image pixels maps to coordinates up to 50/128 and 50/64 and draws the image's own pixels.
TEST_F(GLTextureDrawing, SubRectangleOfAnImageInALargerTexture)
{
    unsigned long const uploads = LGLTexture::GetUploadCount();
    TQ::RCPtr<LGLTexture> texture = LGLTexture::Create(TQTest::CoordinateBitmap(100, 50));
    EXPECT_EQ(LGLTexture::GetUploadCount(), uploads + 1);
    EXPECT_TRUE(texture->IsValid());
    EXPECT_EQ(texture->GetTextureSize(), TQ::SizeT<float>(128, 64));
    EXPECT_EQ(texture->GetImageSize(), TQ::SizeT<float>(100, 50));
    EXPECT_EQ(texture->GetLogicalSize(), TQ::SizeT<float>(100, 50));

    texture->Draw(TQ::GLRect{0, 0, 50, 50}, TQ::GLRect{10, 5, 60, 55});
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    TQTest::ReadBack pixels(128, 64);
    pixels.SavePNG("gl-texture-subrect");
    for (long y : {0L, 17L, 49L})
        for (long x : {0L, 33L, 49L})
            EXPECT_EQ(pixels.At(10 + x, 5 + y), TQTest::CoordinateColor(x, y)) << x << ", " << y;
    EXPECT_EQ(pixels.At(9, 5), RGBA());
    EXPECT_EQ(pixels.At(60, 5), RGBA());
}

// A sub-bitmap shares its root's texture: the whole root image is uploaded.
TEST_F(GLTextureDrawing, SubBitmapUploadsItsRootImage)
{
    TQ::ConstRCPtr<TQ::LBitmap> const root = TQTest::CoordinateBitmap(20, 10);
    TQ::RCPtr<LGLTexture> texture = LGLTexture::Create(root->Clone(TQ::RectT<long>(5, 2, 4, 4)));
    EXPECT_EQ(texture->GetImageSize(), TQ::SizeT<float>(20, 10));
    texture->Draw(TQ::GLRect{5, 2, 9, 6}, TQ::GLRect{0, 0, 4, 4});
    TQTest::ReadBack pixels(128, 64);
    EXPECT_EQ(pixels.At(0, 0), TQTest::CoordinateColor(5, 2));
    EXPECT_EQ(pixels.At(3, 3), TQTest::CoordinateColor(8, 5));
}

// An alpha texture takes its alpha from the buffer's luminance: white clear, black opaque.
TEST_F(GLTextureDrawing, AlphaTextureFromLuminance)
{
    std::uint32_t const pixels[2] = {0xFFFFFFFF, 0xFF000000};
    TQ::CGLTexBuffer buffer;
    buffer.Load(pixels, sizeof pixels, 4, 2, 1, GL_RGBA, GL_UNSIGNED_BYTE);
    TQ::RCPtr<LGLTexture> texture = LGLTexture::Create();
    texture->Load(buffer, GL_ALPHA8, LGLTexture::kNearestFilter, 2.0f);
    EXPECT_EQ(texture->GetTextureSize(), TQ::SizeT<float>(2, 1));
    EXPECT_EQ(texture->GetLogicalSize(), TQ::SizeT<float>(1, 0.5f));
    std::uint8_t alpha[2] = {7, 7};
    glBindTexture(GL_TEXTURE_2D, texture->GetTextureName());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_ALPHA, GL_UNSIGNED_BYTE, alpha);
    EXPECT_EQ(alpha[0], 0);
    EXPECT_EQ(alpha[1], 255);
}

// The proxy answer decides: no error accepts the size; an error with a read-back size equal
// to the request accepts it too; otherwise both sides are halved and the factor doubled,
// while both sides stay above 1. The internal format read back is used for the next attempt.
TEST_F(GLTextureDrawing, ProxyHalvesTheSizeUntilAccepted)
{
    struct Case {
        char const* name;
        long acceptedWidth;  // sizes up to this width raise no error
        bool echoSize;       // an error reads back the requested size
        float width, height;
        int factor;
        float finalWidth, finalHeight;
    };
    std::vector<Case> const cases = {
        {"fits at once", 16384, false, 128, 64, 1, 128, 64},
        {"halved twice", 32, false, 128, 64, 4, 32, 16},
        {"error but size read back", 0, true, 128, 64, 1, 128, 64},
        {"stops when a side reaches 1", 0, false, 8, 2, 2, 4, 1},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<GLint> formats;
        LGLTexture::SetProxyQuery([&](GLint internalFormat, GLsizei width, GLsizei height, GLenum, GLenum) {
            formats.push_back(internalFormat);
            LGLTexture::ProxyAnswer answer;
            answer.error = width > c.acceptedWidth;
            answer.width = c.echoSize ? width : 0;
            answer.height = c.echoSize ? height : 0;
            answer.internalFormat = GL_RGBA4;
            return answer;
        });
        TQ::RCPtr<LGLTexture> texture = LGLTexture::Create();
        float size[2] = {c.width, c.height};
        EXPECT_EQ(texture->ComputeSuitableScaleFactor(size, GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE), c.factor);
        EXPECT_EQ(size[0], c.finalWidth);
        EXPECT_EQ(size[1], c.finalHeight);
        ASSERT_FALSE(formats.empty());
        EXPECT_EQ(formats[0], GL_RGBA8);
        for (std::size_t i = 1; i < formats.size(); ++i)
            EXPECT_EQ(formats[i], GL_RGBA4);
    }
}

// A texture the implementation refuses at full size holds a reduced copy of the image.
TEST_F(GLTextureDrawing, RefusedSizeLoadsAResampledImage)
{
    LGLTexture::SetProxyQuery([](GLint, GLsizei width, GLsizei, GLenum, GLenum) {
        LGLTexture::ProxyAnswer answer;
        answer.error = width > 32;
        return answer;
    });
    TQ::RCPtr<LGLTexture> texture = LGLTexture::Create(TQTest::CoordinateBitmap(100, 50));
    EXPECT_EQ(texture->GetTextureSize(), TQ::SizeT<float>(32, 16));
    EXPECT_EQ(texture->GetImageSize(), TQ::SizeT<float>(32, 16));
    EXPECT_EQ(texture->GetLogicalSize(), TQ::SizeT<float>(100, 50));
    texture->Draw(TQ::GLRect{0, 0, 32, 16}, TQ::GLRect{0, 0, 32, 16});
    TQTest::ReadBack pixels(128, 64);
    // The reduced copy still runs from dark to bright red across.
    EXPECT_LT(pixels.At(0, 0).r, 16);
    EXPECT_GT(pixels.At(31, 0).r, 180);
}

}  // namespace
