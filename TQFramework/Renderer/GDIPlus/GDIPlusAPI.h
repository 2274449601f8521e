// The GDI+ flat API for the GDI+ renderer's sources, and owners that release the GDI+ objects
// made for one call when the call returns.
//
// windows.h comes before the other Windows headers. It names DrawText as a macro, which would
// rename the renderer's method, so the macro is dropped here: include this header instead of
// windows.h wherever a renderer is declared or defined.
#pragma once

// clang-format off
#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>
// clang-format on

#undef DrawText

#include <memory>

namespace TQ {

// The GDI+ object types the renderer's declarations name.
using Gdiplus::GpBitmap;
using Gdiplus::GpBrush;
using Gdiplus::GpCachedBitmap;
using Gdiplus::GpGraphics;
using Gdiplus::GpMatrix;
using Gdiplus::GpPath;
using Gdiplus::GpPen;
using Gdiplus::GpStatus;

namespace GDIP {

using namespace Gdiplus;
using namespace Gdiplus::DllExports;

struct GraphicsDeleter {
    void operator()(GpGraphics* graphics) const { GdipDeleteGraphics(graphics); }
};
struct ImageDeleter {
    void operator()(GpImage* image) const { GdipDisposeImage(image); }
};
struct BrushDeleter {
    void operator()(GpBrush* brush) const { GdipDeleteBrush(brush); }
};
struct PenDeleter {
    void operator()(GpPen* pen) const { GdipDeletePen(pen); }
};
struct MatrixDeleter {
    void operator()(GpMatrix* matrix) const { GdipDeleteMatrix(matrix); }
};
struct PathDeleter {
    void operator()(GpPath* path) const { GdipDeletePath(path); }
};
struct FontDeleter {
    void operator()(GpFont* font) const { GdipDeleteFont(font); }
};
struct FontFamilyDeleter {
    void operator()(GpFontFamily* family) const { GdipDeleteFontFamily(family); }
};
struct StringFormatDeleter {
    void operator()(GpStringFormat* format) const { GdipDeleteStringFormat(format); }
};
struct RegionDeleter {
    void operator()(GpRegion* region) const { GdipDeleteRegion(region); }
};

using GraphicsPtr = std::unique_ptr<GpGraphics, GraphicsDeleter>;
using BitmapPtr = std::unique_ptr<GpBitmap, ImageDeleter>;
using BrushPtr = std::unique_ptr<GpBrush, BrushDeleter>;
using PenPtr = std::unique_ptr<GpPen, PenDeleter>;
using MatrixPtr = std::unique_ptr<GpMatrix, MatrixDeleter>;
using PathPtr = std::unique_ptr<GpPath, PathDeleter>;
using FontPtr = std::unique_ptr<GpFont, FontDeleter>;
using FontFamilyPtr = std::unique_ptr<GpFontFamily, FontFamilyDeleter>;
using StringFormatPtr = std::unique_ptr<GpStringFormat, StringFormatDeleter>;
using RegionPtr = std::unique_ptr<GpRegion, RegionDeleter>;

// A solid brush of the ARGB colour; null when GDI+ refuses.
inline BrushPtr MakeSolidBrush(ARGB color)
{
    GpSolidFill* brush = nullptr;
    if (GdipCreateSolidFill(color, &brush) != Ok)
        brush = nullptr;
    return BrushPtr(brush);
}

// A pen of the ARGB colour and width in world units; null when GDI+ refuses.
inline PenPtr MakePen(ARGB color, float width)
{
    GpPen* pen = nullptr;
    if (GdipCreatePen1(color, width, UnitWorld, &pen) != Ok)
        pen = nullptr;
    return PenPtr(pen);
}

// A graphics drawing into the image; null when GDI+ refuses.
inline GraphicsPtr MakeImageGraphics(GpImage* image)
{
    GpGraphics* graphics = nullptr;
    if (!image || GdipGetImageGraphicsContext(image, &graphics) != Ok)
        graphics = nullptr;
    return GraphicsPtr(graphics);
}

}  // namespace GDIP
}  // namespace TQ
