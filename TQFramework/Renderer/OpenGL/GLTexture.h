// One OpenGL texture, made from a bitmap (its whole root image, which all its sub-bitmaps draw
// from) or from a pixel buffer. The texture's sides are powers of two (at most 16384) holding
// the image in their top-left corner; a size the implementation refuses is halved until a proxy
// texture of it is accepted, and the image is then resampled into the smaller texture.
//
// Needs a current context sharing the texture for every call, its destruction included.
// User-interface thread only.
#pragma once

#include <functional>

#include "TQFramework/ObjectBase/RCPtr.h"
#include "TQFramework/Renderer/OpenGL/GLIncludes.h"
#include "TQFramework/Renderer/OpenGL/GLTexBuffer.h"
#include "TQFramework/Utilities/Computation/GLRect.h"
#include "TQFramework/Utilities/Computation/SizeT.h"
#include "TQFramework/Utilities/Graphics/Bitmap.h"

namespace TQ {

class LGLTexture : public virtual LRefCountedObject {
public:
    // Bits of Load's flags.
    enum LoadFlags : unsigned { kNearestFilter = 1, kRepeat = 2, kMipmaps = 4 };

    // What a proxy texture of a size answered: whether requesting it raised a GL error, and
    // the width, height and internal format read back from it.
    struct ProxyAnswer {
        bool error = false;
        GLint width = 0;
        GLint height = 0;
        GLint internalFormat = 0;
    };
    using ProxyQuery =
        std::function<ProxyAnswer(GLint internalFormat, GLsizei width, GLsizei height, GLenum format, GLenum type)>;

    // A texture without name or image yet.
    static RCPtr<LGLTexture> Create();
    // A texture of the bitmap's root image.
    static RCPtr<LGLTexture> Create(ConstRCPtr<LBitmap> const& bitmap);

    // A name was generated and OpenGL confirms it is a texture.
    bool IsValid() const;
    // Uploads the bitmap's root image (32-bit pixels) as GL_RGBA8 with linear filtering.
    void Load(ConstRCPtr<LBitmap> const& bitmap);
    // Uploads the buffer (flags from LoadFlags); the logical size is the image size divided by
    // scale. GL_ALPHA4 and GL_ALPHA8 make an alpha texture from the buffer's luminance.
    void Load(CGLTexBuffer& buffer, GLint internalFormat, unsigned flags, float scale);
    // Draws the source rectangle of the image (in image pixels) onto the destination as one
    // quad; texturing is off again afterwards.
    void Draw(GLRect const& source, GLRect const& destination);

    // Halves size (width, height) until a proxy texture of it is accepted; the factor by which
    // it shrank (1, 2, 4, ...).
    int ComputeSuitableScaleFactor(float* size, GLint internalFormat, GLenum format, GLenum type);
    // The smallest power of two not below n, at most 16384; 0 for n <= 0.
    static long SizeToTextureSize(long n);

    GLuint GetTextureName() const { return mName; }
    SizeT<float> GetTextureSize() const { return SizeT<float>(mTextureWidth, mTextureHeight); }
    SizeT<float> GetImageSize() const { return SizeT<float>(mImageWidth, mImageHeight); }
    SizeT<float> GetLogicalSize() const { return SizeT<float>(mLogicalWidth, mLogicalHeight); }
    ConstRCPtr<LBitmap> const& GetBitmap() const { return mBitmap; }

    // Replaces OpenGL's proxy answer (tests); an empty function restores it.
    static void SetProxyQuery(ProxyQuery query);
    // Uploads made by every texture of the process so far.
    static unsigned long GetUploadCount();

protected:
    LGLTexture() = default;
    ~LGLTexture() override;

private:
    void BindName();

    GLenum mTarget = GL_TEXTURE_2D;
    GLuint mName = ~GLuint(0);
    float mTextureWidth = 0;
    float mTextureHeight = 0;
    float mImageWidth = 0;
    float mImageHeight = 0;
    float mLogicalWidth = 0;
    float mLogicalHeight = 0;
    ConstRCPtr<LBitmap> mBitmap;
};

}  // namespace TQ
