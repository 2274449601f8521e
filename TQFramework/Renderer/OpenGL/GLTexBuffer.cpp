/*
 * Holds a block of pixels in the layout OpenGL unpacks. The pixels either point at caller memory
 * (Load) or are a zeroed, 4-byte-padded allocation the buffer owns (Alloc), and the buffer moves
 * them between buffers and into bound textures. Clear frees only owned pixels and resets every
 * field through Init, so each producer starts from a cleared buffer. The one-argument
 * LoadAlphaFromLuminance and Scale first Adopt the buffer's own pixels into a local buffer, which
 * serves as the source and frees them on return. Every upload goes through PrepareGLUnpack, so the
 * stride reaches OpenGL as row length and alignment.
 */
#include "TQFramework/Renderer/OpenGL/GLTexBuffer.h"

#include <algorithm>
#include <cstring>

#include "TQFramework/Renderer/OpenGL/GLError.h"

namespace TQ {

void CGLTexBuffer::Init()
{
    mFormat = 0;
    mType = 0;
    mOwnsData = false;
    mData = nullptr;
    mWidth = 0;
    mHeight = 0;
    mStride = 0;
    mBytesPerPixel = 0;
}

void CGLTexBuffer::Clear()
{
    if (mOwnsData)
        delete[] mData;
    Init();
}

void CGLTexBuffer::Load(void const* data, unsigned long stride, unsigned long bytesPerPixel, unsigned long width,
                        unsigned long height, GLenum format, GLenum type)
{
    Clear();
    // The const is cast away only to fit mData's type. mOwnsData stays false from Clear, so the
    // caller's pixels are never deleted here.
    mData = static_cast<unsigned char*>(const_cast<void*>(data));
    mStride = stride;
    mBytesPerPixel = bytesPerPixel;
    mWidth = width;
    mHeight = height;
    mFormat = format;
    mType = type;
}

void CGLTexBuffer::Alloc()
{
    if (mOwnsData)
        delete[] mData;
    // Rows are rounded up to a multiple of 4 bytes, e.g. 5 pixels of 3 bytes: (15 + 3) / 4 * 4 =
    // 16. Width, height and bytes per pixel must be set before the call.
    mStride = (mBytesPerPixel * mWidth + 3) / 4 * 4;
    // The () value-initialises every byte to 0, so row padding and any pixels left unwritten stay
    // zero.
    mData = new unsigned char[mStride * mHeight]();
    mOwnsData = true;
}

void CGLTexBuffer::Adopt(CGLTexBuffer& other)
{
    if (&other == this)
        return;
    // The other's fields are swapped with the cleared ones, so it ends with Init's values and no
    // ownership, and owned pixels change hands without a copy.
    Clear();
    std::swap(mFormat, other.mFormat);
    std::swap(mType, other.mType);
    std::swap(mOwnsData, other.mOwnsData);
    std::swap(mData, other.mData);
    std::swap(mWidth, other.mWidth);
    std::swap(mHeight, other.mHeight);
    std::swap(mStride, other.mStride);
    std::swap(mBytesPerPixel, other.mBytesPerPixel);
}

void CGLTexBuffer::LoadAlphaFromLuminance(long width, long height, CGLTexBuffer const& source)
{
    Clear();
    mFormat = GL_ALPHA;
    mType = GL_UNSIGNED_BYTE;
    mBytesPerPixel = 1;
    // A negative size becomes 0, which gives an empty allocation and no loop iterations.
    mWidth = static_cast<unsigned long>(std::max(width, 0L));
    mHeight = static_cast<unsigned long>(std::max(height, 0L));
    Alloc();
    // Only the overlap of both sizes is filled; the rest of the zeroed allocation stays at alpha
    // 0.
    unsigned long const rows = std::min(mHeight, source.mHeight);
    unsigned long const columns = std::min(mWidth, source.mWidth);
    for (unsigned long y = 0; y < rows; ++y) {
        unsigned char const* const sourceRow = source.mData + y * source.mStride;
        for (unsigned long x = 0; x < columns; ++x) {
            std::uint32_t word;
            // Each source pixel is read as 4 bytes at x * 4, so the source must hold 32-bit
            // pixels. memcpy avoids a misaligned 32-bit read.
            std::memcpy(&word, sourceRow + x * 4, sizeof word);
            unsigned char alpha = 0;
            if (word != 0) {
                // Example: word 0x000000FF gives 0.11 * 255 = 28.05, which truncates to 28, so
                // alpha is 227. Word 0xFF000000 has zero colour bytes, so it gets alpha 255.
                double const luminance =
                    0.11 * (word & 0xFF) + (0.59 * ((word >> 8) & 0xFF) + 0.30 * ((word >> 16) & 0xFF));
                alpha = static_cast<unsigned char>(255 - static_cast<int>(luminance));
            }
            mData[y * mStride + x] = alpha;
        }
    }
}

void CGLTexBuffer::LoadAlphaFromLuminance()
{
    CGLTexBuffer own;
    // The pixels move to the local buffer first because the call below clears this buffer before
    // reading its source.
    own.Adopt(*this);
    LoadAlphaFromLuminance(static_cast<long>(own.mWidth), static_cast<long>(own.mHeight), own);
}

void CGLTexBuffer::Scale(long width, long height, CGLTexBuffer const& source)
{
    Clear();
    mFormat = source.mFormat;
    mType = source.mType;
    mBytesPerPixel = source.mBytesPerPixel;
    mWidth = static_cast<unsigned long>(std::max(width, 0L));
    mHeight = static_cast<unsigned long>(std::max(height, 0L));
    Alloc();
    // The source's stride goes to OpenGL as unpack state. The packed output uses alignment 4,
    // which matches Alloc's 4-byte row padding.
    source.PrepareGLUnpack();
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    gluScaleImage(mFormat, static_cast<GLint>(source.mWidth), static_cast<GLint>(source.mHeight), source.mType,
                  source.mData, static_cast<GLint>(mWidth), static_cast<GLint>(mHeight), mType, mData);
    CheckGLError();
}

void CGLTexBuffer::Scale(long width, long height)
{
    CGLTexBuffer own;
    own.Adopt(*this);
    Scale(width, height, own);
}

GLint CGLTexBuffer::GetAlignment(unsigned long stride, unsigned long bytesPerPixel)
{
    // extra is the bytes left in the stride after whole pixels. Stride 10 with 3-byte pixels
    // leaves 1, and the loop then returns 2. Zero bytes per pixel gives extra 0 and alignment 1.
    unsigned long const extra = bytesPerPixel == 0 ? 0 : stride - bytesPerPixel * (stride / bytesPerPixel);
    GLint alignment = 1;
    while (static_cast<unsigned long>(alignment) <= extra)
        alignment *= 2;
    return alignment;
}

void CGLTexBuffer::PrepareGLUnpack() const
{
    // Row length is the stride counted in whole pixels; 0, OpenGL's "use the width", when bytes
    // per pixel is 0.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, mBytesPerPixel == 0 ? 0 : static_cast<GLint>(mStride / mBytesPerPixel));
    glPixelStorei(GL_UNPACK_ALIGNMENT, GetAlignment(mStride, mBytesPerPixel));
}

void CGLTexBuffer::LoadGLTexture(GLenum target, GLint internalFormat, bool mipmaps) const
{
    PrepareGLUnpack();
    GLsizei const width = static_cast<GLsizei>(mWidth);
    GLsizei const height = static_cast<GLsizei>(mHeight);
    // glTexSubImage2D needs level 0 of the target already defined at least width by height.
    if (mipmaps)
        gluBuild2DMipmaps(target, internalFormat, width, height, mFormat, mType, mData);
    else
        glTexSubImage2D(target, 0, 0, 0, width, height, mFormat, mType, mData);
    CheckGLError();
}

void CGLTexBuffer::LoadGLTextureEdges(GLenum target, unsigned long textureWidth, unsigned long textureHeight) const
{
    if (mWidth == 0 || mHeight == 0)
        return;
    // Edges are copied only on sides where the texture reaches past the image.
    bool const column = mWidth < textureWidth;
    bool const row = mHeight < textureHeight;
    PrepareGLUnpack();
    auto const copy = [&](unsigned long fromX, unsigned long fromY, unsigned long toX, unsigned long toY,
                          unsigned long width, unsigned long height) {
        // The skips pick the edge pixels out of the same data pointer, counted against the row
        // length set by PrepareGLUnpack.
        glPixelStorei(GL_UNPACK_SKIP_PIXELS, static_cast<GLint>(fromX));
        glPixelStorei(GL_UNPACK_SKIP_ROWS, static_cast<GLint>(fromY));
        glTexSubImage2D(target, 0, static_cast<GLint>(toX), static_cast<GLint>(toY), static_cast<GLsizei>(width),
                        static_cast<GLsizei>(height), mFormat, mType, mData);
    };
    if (column)
        copy(mWidth - 1, 0, mWidth, 0, 1, mHeight);
    if (row)
        copy(0, mHeight - 1, 0, mHeight, mWidth, 1);
    // The texel diagonally past the corner gets the image's last pixel, which neither strip
    // covers.
    if (column && row)
        copy(mWidth - 1, mHeight - 1, mWidth, mHeight, 1, 1);
    // The skips are reset so that later unpacks from other buffers start at their first pixel.
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
    CheckGLError();
}

}  // namespace TQ
