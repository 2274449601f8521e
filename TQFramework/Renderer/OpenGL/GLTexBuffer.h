// A block of pixels described the way OpenGL unpacks it: format, type, size and row stride.
// The pixels are either the buffer's own (Alloc) or someone else's (Load), which must then
// outlive the buffer's use. Not counted, not copyable; user-interface thread only. Scale,
// PrepareGLUnpack and LoadGLTexture need a current OpenGL context.
#pragma once

#include <cstdint>

#include "TQFramework/Renderer/OpenGL/GLIncludes.h"

namespace TQ {

class CGLTexBuffer {
public:
    CGLTexBuffer() { Init(); }
    ~CGLTexBuffer() { Clear(); }
    CGLTexBuffer(CGLTexBuffer const&) = delete;
    CGLTexBuffer& operator=(CGLTexBuffer const&) = delete;

    // Every field zero; owned pixels are not freed (Clear does that).
    void Init();
    void Clear();

    // Describes foreign pixels.
    void Load(void const* data, unsigned long stride, unsigned long bytesPerPixel, unsigned long width,
              unsigned long height, GLenum format, GLenum type);
    // Owned, zeroed pixels for the described size, rows padded to 4 bytes.
    void Alloc();
    // Takes over all of the other buffer, which is left empty.
    void Adopt(CGLTexBuffer& other);
    // A GL_ALPHA byte per pixel of the given size from the source's 32-bit pixels: 0 for a
    // pixel word of 0, else 255 minus the pixel's luminance (0.11, 0.59 and 0.30 of its low,
    // second and third bytes), truncated.
    void LoadAlphaFromLuminance(long width, long height, CGLTexBuffer const& source);
    // The same over the buffer's own pixels.
    void LoadAlphaFromLuminance();
    // Owned pixels of the given size resampled from the source (gluScaleImage), in the
    // source's format and type.
    void Scale(long width, long height, CGLTexBuffer const& source);
    // The same over the buffer's own pixels.
    void Scale(long width, long height);
    // Tells OpenGL how rows are laid out: row length in pixels and the alignment of the stride.
    void PrepareGLUnpack() const;
    // Uploads the pixels to the top-left corner of the bound texture of the target, or with
    // mipmaps builds the texture's whole pyramid from them.
    void LoadGLTexture(GLenum target, GLint internalFormat, bool mipmaps) const;
    // Repeats the image's last column and last row once just beyond it, where the texture is
    // larger than the image, so that linear filtering at the image's right and bottom edges
    // reads the edge instead of texels nothing was uploaded to.
    void LoadGLTextureEdges(GLenum target, unsigned long textureWidth, unsigned long textureHeight) const;
    // The smallest power of two above the bytes a stride has beyond whole pixels: 1 for
    // strides of whole pixels.
    static GLint GetAlignment(unsigned long stride, unsigned long bytesPerPixel);

    GLenum GetGLMode() const { return mFormat; }
    GLenum GetGLSize() const { return mType; }
    unsigned long GetWidth() const { return mWidth; }
    unsigned long GetHeight() const { return mHeight; }
    unsigned long GetStride() const { return mStride; }
    unsigned long GetBytesPerPixel() const { return mBytesPerPixel; }
    unsigned char const* GetData() const { return mData; }
    unsigned char* GetData() { return mData; }

private:
    GLenum mFormat;
    GLenum mType;
    bool mOwnsData;
    unsigned char* mData;
    unsigned long mWidth;
    unsigned long mHeight;
    unsigned long mStride;
    unsigned long mBytesPerPixel;
};

}  // namespace TQ
