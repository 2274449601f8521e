/*
 * Reads the bound framebuffer's RGBA bytes once at construction and answers pixel queries from
 * that copy. Rows are flipped so that y counts from the top. Count and SavePNG both go through At,
 * so they see the same top-down order.
 */
#include "tests/support/GLReadBack.h"

#include <cstdlib>
#include <fstream>

#include "TQFramework/Renderer/OpenGL/GLIncludes.h"
#include "tests/TQFramework/Utilities/Graphics/TestPNG.h"

namespace TQTest {

std::ostream& operator<<(std::ostream& out, RGBA const& pixel)
{
    // The int casts print channels as numbers rather than characters.
    return out << "rgba(" << int(pixel.r) << ", " << int(pixel.g) << ", " << int(pixel.b) << ", " << int(pixel.a)
               << ")";
}

ReadBack::ReadBack(long width, long height)
    : mWidth(width), mHeight(height), mRows(static_cast<std::size_t>(width * height * 4))
{
    // Alignment 1 and row length 0 pack rows tightly at width times four bytes, which is the
    // layout At indexes into.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    glReadPixels(0, 0, static_cast<GLsizei>(width), static_cast<GLsizei>(height), GL_RGBA, GL_UNSIGNED_BYTE,
                 mRows.data());
}

RGBA ReadBack::At(long x, long y) const
{
    // glReadPixels gives the bottom row first.
    std::uint8_t const* p = &mRows[static_cast<std::size_t>(((mHeight - 1 - y) * mWidth + x) * 4)];
    return RGBA{p[0], p[1], p[2], p[3]};
}

long ReadBack::Count(RGBA const& color, long left, long top, long right, long bottom) const
{
    long count = 0;
    // Right and bottom are exclusive: (0,0,2,2) checks four pixels.
    for (long y = top; y < bottom; ++y)
        for (long x = left; x < right; ++x)
            count += At(x, y) == color ? 1 : 0;
    return count;
}

std::string ReadBack::SavePNG(std::string const& name) const
{
    char const* folder = std::getenv("TQ_TEST_PICTURES");
    // When TQ_TEST_PICTURES is unset, nothing is written and an empty path is returned.
    if (!folder)
        return std::string();
    std::vector<std::uint8_t> topDown;
    topDown.reserve(mRows.size());
    for (long y = 0; y < mHeight; ++y) {
        for (long x = 0; x < mWidth; ++x) {
            RGBA const p = At(x, y);
            topDown.insert(topDown.end(), {p.r, p.g, p.b, p.a});
        }
    }
    std::string const path = std::string(folder) + "/" + name + ".png";
    std::vector<std::uint8_t> const png =
        TestPNG::FromRGBA(static_cast<std::uint32_t>(mWidth), static_cast<std::uint32_t>(mHeight), topDown).Encode();
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<char const*>(png.data()), static_cast<std::streamsize>(png.size()));
    return path;
}

}  // namespace TQTest
