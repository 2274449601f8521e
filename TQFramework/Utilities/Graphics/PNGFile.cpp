#include "TQFramework/Utilities/Graphics/PNGFile.h"

#include <cstdio>
#include <memory>
#include <png.h>
#include <vector>

#include "TQFramework/Defs/Exceptions/TQException.h"
#include "TQFramework/Utilities/Graphics/FrameworkTexts.h"

namespace TQ {

namespace {
constexpr int kSignatureSize = 8;
// Deflate cannot expand data more than about 1032 times; a file shorter than its pixels need
// at that rate is truncated, and is refused before the pixels are allocated.
constexpr unsigned long long kMaxDeflateRatio = 1032;

[[noreturn]] void ThrowPNGError(char const* id, StringT<> const& path)
{
    TQ_THROW(RuntimeError, FormatFrameworkText(GetFrameworkText(id), path).Narrow());
}

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// Owns libpng's read and info structures.
class ReadStructs {
public:
    ~ReadStructs() { png_destroy_read_struct(&png, info ? &info : nullptr, nullptr); }
    png_structp png = nullptr;
    png_infop info = nullptr;
};

// libpng reports errors by longjmp to the setjmp below. Only libpng's C frames lie between,
// and these two functions hold no object with a destructor.

// Reads the header and sets the transformations to 8-bit R, G, B, A. False on a libpng error.
bool ReadHeaderAsRGBA(png_structp png, png_infop info, std::FILE* file)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_user_limits(png, PNGFile::kMaxSide, PNGFile::kMaxSide);
    png_init_io(png, file);
    png_set_sig_bytes(png, kSignatureSize);
    png_read_info(png, info);

    int const colorType = png_get_color_type(png, info);
    bool const hasAlpha = (colorType & PNG_COLOR_MASK_ALPHA) || png_get_valid(png, info, PNG_INFO_tRNS);
    png_set_expand(png);  // palette to RGB, grey below 8 bits to 8, transparency chunk to alpha
    png_set_strip_16(png);
    if (!(colorType & PNG_COLOR_MASK_COLOR))
        png_set_gray_to_rgb(png);
    if (!hasAlpha)
        png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    return true;
}

bool ReadRows(png_structp png, png_bytepp rows)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_read_image(png, rows);
    return true;
}

bool IsRGBA8(png_structp png, png_infop info)
{
    return png_get_bit_depth(png, info) == 8 && png_get_channels(png, info) == 4 &&
           png_get_rowbytes(png, info) == png_get_image_width(png, info) * 4;
}

// Whether a file of the length can hold the compressed pixels of the header's image.
bool CanHoldPixels(png_structp png, png_infop info, long fileLength)
{
    if (fileLength < 0)
        return false;
    unsigned long long const bits = static_cast<unsigned long long>(png_get_image_width(png, info)) *
                                    png_get_image_height(png, info) * png_get_channels(png, info) *
                                    png_get_bit_depth(png, info);
    return bits / 8 <= static_cast<unsigned long long>(fileLength) * kMaxDeflateRatio;
}

long FileLength(std::FILE* file)
{
    long const position = std::ftell(file);
    if (std::fseek(file, 0, SEEK_END) != 0)
        return -1;
    long const length = std::ftell(file);
    std::fseek(file, position, SEEK_SET);
    return length;
}
}  // namespace

TQResult PNGFile::Read(StringT<> const& path, RCPtr<LBitmapData>& out)
{
    FilePtr const file(std::fopen(path.Narrow().c_str(), "rb"));
    if (!file)
        ThrowPNGError("ERRORPNG_OPEN", path);

    png_byte signature[kSignatureSize] = {};
    if (std::fread(signature, 1, kSignatureSize, file.get()) != kSignatureSize ||
        png_sig_cmp(signature, 0, kSignatureSize) != 0)
        ThrowPNGError("ERRORPNG_NOT_PNG", path);

    ReadStructs structs;
    structs.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!structs.png)
        ThrowPNGError("ERRORPNG_READ_STRUCT", path);
    structs.info = png_create_info_struct(structs.png);
    if (!structs.info)
        ThrowPNGError("ERRORPNG_INFO_STRUCT_READ", path);

    if (!ReadHeaderAsRGBA(structs.png, structs.info, file.get()) || !IsRGBA8(structs.png, structs.info))
        ThrowPNGError("ERRORPNG_INIT_IO", path);
    if (!CanHoldPixels(structs.png, structs.info, FileLength(file.get())))
        ThrowPNGError("ERRORPNG_READ_IMAGE", path);

    unsigned long const width = png_get_image_width(structs.png, structs.info);
    unsigned long const height = png_get_image_height(structs.png, structs.info);
    unsigned long const stride = png_get_rowbytes(structs.png, structs.info);
    RCPtr<LBitmapData> const data = LBitmapData::Create(width, height, stride);
    std::vector<png_bytep> rows(height);
    for (unsigned long y = 0; y < height; ++y)
        rows[y] = reinterpret_cast<png_bytep>(data->GetPixelPtr(0, y));

    if (!ReadRows(structs.png, rows.data()))
        ThrowPNGError("ERRORPNG_READ_IMAGE", path);
    out = data;
    return 0;
}

}  // namespace TQ
