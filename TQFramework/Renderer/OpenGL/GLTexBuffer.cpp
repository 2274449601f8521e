#include "TQFramework/Renderer/OpenGL/GLTexBuffer.h"

#include <algorithm>
#include <cstring>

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
    mStride = (mBytesPerPixel * mWidth + 3) / 4 * 4;
    mData = new unsigned char[mStride * mHeight]();
    mOwnsData = true;
}

void CGLTexBuffer::Adopt(CGLTexBuffer& other)
{
    if (&other == this)
        return;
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
    mWidth = static_cast<unsigned long>(std::max(width, 0L));
    mHeight = static_cast<unsigned long>(std::max(height, 0L));
    Alloc();
    unsigned long const rows = std::min(mHeight, source.mHeight);
    unsigned long const columns = std::min(mWidth, source.mWidth);
    for (unsigned long y = 0; y < rows; ++y) {
        unsigned char const* const sourceRow = source.mData + y * source.mStride;
        for (unsigned long x = 0; x < columns; ++x) {
            std::uint32_t word;
            std::memcpy(&word, sourceRow + x * 4, sizeof word);
            unsigned char alpha = 0;
            if (word != 0) {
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
    own.Adopt(*this);
    LoadAlphaFromLuminance(static_cast<long>(own.mWidth), static_cast<long>(own.mHeight), own);
}

}  // namespace TQ
