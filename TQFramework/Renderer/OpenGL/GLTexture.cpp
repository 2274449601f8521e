/*
 * Creates OpenGL textures from bitmaps or pixel buffers, sizes them up to powers of two, shrinks
 * them while the implementation refuses the size, uploads the pixels and draws rectangles of them.
 * Load(buffer) binds the name and sets filtering and wrapping. It then reserves the texture's
 * storage and resamples the buffer to the texture size when repeating or after shrinking. Finally
 * it converts the buffer for alpha formats and uploads it with its edges copied outward. The proxy
 * check can be replaced process-wide, and a process-wide counter records completed buffer uploads.
 */
#include "TQFramework/Renderer/OpenGL/GLTexture.h"

#include <utility>

#include "TQFramework/Renderer/OpenGL/GLError.h"

namespace TQ {

namespace {

// SizeToTextureSize stops doubling here, so a larger image gets a texture of this side.
constexpr long kLargestTextureSide = 16384;

// Incremented once at the end of each buffer Load.
unsigned long sUploadCount = 0;

LGLTexture::ProxyQuery& ProxyQueryOverride()
{
    // Stays empty until SetProxyQuery installs a function.
    static LGLTexture::ProxyQuery query;
    return query;
}

LGLTexture::ProxyAnswer AskProxyTexture(GLint internalFormat, GLsizei width, GLsizei height, GLenum format, GLenum type)
{
    if (ProxyQueryOverride())
        return ProxyQueryOverride()(internalFormat, width, height, format, type);
    LGLTexture::ProxyAnswer answer;
    // A proxy request stores no pixels. A size or format the implementation cannot take shows up
    // as a GL error or in the values read back below.
    glTexImage2D(GL_PROXY_TEXTURE_2D, 0, internalFormat, width, height, 0, format, type, nullptr);
    // glGetError is read straight after the proxy request, so the answer records that request's
    // error.
    answer.error = glGetError() != GL_NO_ERROR;
    CheckGLError();
    glGetTexLevelParameteriv(GL_PROXY_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &answer.width);
    glGetTexLevelParameteriv(GL_PROXY_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &answer.height);
    glGetTexLevelParameteriv(GL_PROXY_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &answer.internalFormat);
    return answer;
}

bool IsAlphaFormat(GLint internalFormat)
{
    return internalFormat == GL_ALPHA4 || internalFormat == GL_ALPHA8;
}

// The upload format of a bitmap's pixels, by the build's byte order.
GLenum BitmapPixelFormat()
{
    return LBitmapData::kChannels.red == 0 ? GL_RGBA : GL_BGRA_EXT;
}

}  // namespace

RCPtr<LGLTexture> LGLTexture::Create()
{
    return RCPtr<LGLTexture>(new LGLTexture());
}

RCPtr<LGLTexture> LGLTexture::Create(ConstRCPtr<LBitmap> const& bitmap)
{
    RCPtr<LGLTexture> texture = Create();
    texture->Load(bitmap);
    return texture;
}

LGLTexture::~LGLTexture()
{
    // A texture that never got a name still holds ~0, which glIsTexture rejects, so nothing is
    // deleted.
    if (glIsTexture(mName))
        glDeleteTextures(1, &mName);
}

void LGLTexture::SetProxyQuery(ProxyQuery query)
{
    ProxyQueryOverride() = std::move(query);
}

unsigned long LGLTexture::GetUploadCount()
{
    return sUploadCount;
}

bool LGLTexture::IsValid() const
{
    return mName != ~GLuint(0) && glIsTexture(mName);
}

long LGLTexture::SizeToTextureSize(long n)
{
    // Example: 300 gives 512; 20000 stops at 16384.
    if (n <= 0)
        return 0;
    long size = 1;
    while (size < n && size < kLargestTextureSide)
        size *= 2;
    return size;
}

void LGLTexture::BindName()
{
    // A name is generated only on the first bind; later loads reuse it.
    if (!glIsTexture(mName))
        glGenTextures(1, &mName);
    glBindTexture(mTarget, mName);
}

void LGLTexture::Load(ConstRCPtr<LBitmap> const& bitmap)
{
    // The bitmap is recorded even when it is null or has no pixels. In those cases nothing is
    // uploaded and the texture keeps any earlier image.
    mBitmap = bitmap;
    if (!bitmap)
        return;
    // The root's pixels: every sub-bitmap of it draws from the same texture.
    ConstRCPtr<LBitmap> const root = bitmap->HasParent() ? bitmap->GetParent() : bitmap;
    RCPtr<LBitmapData> const data = root->GetData();
    if (!data)
        return;
    CGLTexBuffer buffer;
    // Bitmap pixels are 4 bytes each at the data's own stride. They are described without copying,
    // and the buffer lives only for this call.
    buffer.Load(data->GetPixelPtr(0, 0), data->GetStride(), 4, data->GetWidth(), data->GetHeight(), BitmapPixelFormat(),
                GL_UNSIGNED_BYTE);
    Load(buffer, GL_RGBA8, 0, 1.0f);
}

void LGLTexture::Load(CGLTexBuffer& buffer, GLint internalFormat, unsigned flags, float scale)
{
    BindName();
    bool const alpha = IsAlphaFormat(internalFormat);
    // Alpha textures are reserved and uploaded as one unsigned byte per pixel, which matches what
    // LoadAlphaFromLuminance produces below.
    GLenum const format = alpha ? GL_ALPHA : buffer.GetGLMode();
    GLenum const type = alpha ? GL_UNSIGNED_BYTE : buffer.GetGLSize();
    bool const nearest = (flags & kNearestFilter) != 0;
    bool const repeat = (flags & kRepeat) != 0;
    bool const mipmaps = (flags & kMipmaps) != 0;

    mImageWidth = static_cast<float>(buffer.GetWidth());
    mImageHeight = static_cast<float>(buffer.GetHeight());
    mLogicalWidth = mImageWidth / scale;
    mLogicalHeight = mImageHeight / scale;
    // Example: a 300 by 200 image gets a 512 by 256 texture, with the image in its top-left
    // corner.
    mTextureWidth = static_cast<float>(SizeToTextureSize(static_cast<long>(buffer.GetWidth())));
    mTextureHeight = static_cast<float>(SizeToTextureSize(static_cast<long>(buffer.GetHeight())));

    GLint const minFilter =
        nearest ? (mipmaps ? GL_NEAREST_MIPMAP_NEAREST : GL_NEAREST) : (mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    glTexParameteri(mTarget, GL_TEXTURE_MIN_FILTER, minFilter);
    glTexParameteri(mTarget, GL_TEXTURE_MAG_FILTER, nearest ? GL_NEAREST : GL_LINEAR);
    // Clamping to the edge, not to the border colour (which GL_CLAMP blends in at the
    // image's left and top edges when filtering linearly on drivers that follow it).
    glTexParameteri(mTarget, GL_TEXTURE_WRAP_S, repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    glTexParameteri(mTarget, GL_TEXTURE_WRAP_T, repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    CheckGLError();

    float size[2] = {mTextureWidth, mTextureHeight};
    // size is shrunk in place; factor 1 means the first size was accepted.
    int const factor = ComputeSuitableScaleFactor(size, internalFormat, format, type);
    mTextureWidth = size[0];
    mTextureHeight = size[1];
    // Null pixels reserve the whole texture. The buffer upload then fills it from the top-left
    // corner.
    glTexImage2D(mTarget, 0, internalFormat, static_cast<GLsizei>(mTextureWidth), static_cast<GLsizei>(mTextureHeight),
                 0, format, type, nullptr);
    CheckGLError();

    // Repeating needs the image to fill the texture, and a shrunk texture cannot hold the image
    // unscaled. In either case the buffer is resampled to the texture size, e.g. 300 by 200 to 512
    // by 256, and the image size becomes the texture size.
    if ((repeat || factor >= 2) && (mImageWidth != mTextureWidth || mImageHeight != mTextureHeight)) {
        buffer.Scale(static_cast<long>(mTextureWidth), static_cast<long>(mTextureHeight));
        mImageWidth = mTextureWidth;
        mImageHeight = mTextureHeight;
    }
    // The conversion runs after scaling, so the alpha bytes have the final size.
    if (alpha)
        buffer.LoadAlphaFromLuminance();
    buffer.LoadGLTexture(mTarget, internalFormat, mipmaps);
    // Mipmapped uploads define every level from the whole image, so no edges are copied.
    if (!mipmaps)
        buffer.LoadGLTextureEdges(mTarget, static_cast<unsigned long>(mTextureWidth),
                                  static_cast<unsigned long>(mTextureHeight));
    ++sUploadCount;
}

int LGLTexture::ComputeSuitableScaleFactor(float* size, GLint internalFormat, GLenum format, GLenum type)
{
    BindName();
    int factor = 1;
    // The loop also stops once either side reaches 1, returning the factor reached so far.
    while (size[0] > 1 && size[1] > 1) {
        GLsizei const width = static_cast<GLsizei>(size[0]);
        GLsizei const height = static_cast<GLsizei>(size[1]);
        ProxyAnswer const answer = AskProxyTexture(internalFormat, width, height, format, type);
        if (!answer.error)
            break;
        // Later requests use the internal format the proxy read back.
        internalFormat = answer.internalFormat;
        // If the sides read back equal those asked, the search ends despite the error.
        if (answer.width == width && answer.height == height)
            break;
        // Example: a refused 16384 by 8192 becomes 8192 by 4096 with factor 2.
        size[0] /= 2;
        size[1] /= 2;
        factor *= 2;
    }
    return factor;
}

void LGLTexture::Draw(GLRect const& source, GLRect const& destination)
{
    glEnable(mTarget);
    glBindTexture(mTarget, mName);
    // Image pixels become texture coordinates by dividing by the texture size, e.g. 300 in a
    // 512-wide texture gives about 0.586.
    float const left = source.left / mTextureWidth;
    float const right = source.right / mTextureWidth;
    float const top = source.top / mTextureHeight;
    float const bottom = source.bottom / mTextureHeight;
    // Each texture corner is placed on the matching destination corner, going left-top,
    // left-bottom, right-bottom, right-top.
    glBegin(GL_QUADS);
    glTexCoord2f(left, top);
    glVertex2f(destination.left, destination.top);
    glTexCoord2f(left, bottom);
    glVertex2f(destination.left, destination.bottom);
    glTexCoord2f(right, bottom);
    glVertex2f(destination.right, destination.bottom);
    glTexCoord2f(right, top);
    glVertex2f(destination.right, destination.top);
    glEnd();
    glDisable(mTarget);
}

}  // namespace TQ
