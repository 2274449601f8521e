// The PNG reader of the Linux build (libpng).
//
// Every image comes out as 8-bit R, G, B, A rows, whatever its colour type, bit depth,
// transparency chunk or interlacing. Failures throw the runtime error whose message is the
// framework text for the failure (with the path where the text has a "%s"):
//   "ERRORPNG_OPEN"             the file cannot be opened
//   "ERRORPNG_NOT_PNG"          no PNG signature
//   "ERRORPNG_READ_STRUCT"      libpng's read structure cannot be made
//   "ERRORPNG_INFO_STRUCT_READ" libpng's info structure cannot be made
//   "ERRORPNG_INIT_IO"          libpng reported an error in the header, or a side is above
//                               kMaxSide
//   "ERRORPNG_READ_IMAGE"       libpng reported an error in the image data, or the file is too
//                               short to hold the pixels its header announces
#pragma once

#include "TQFramework/Defs/Types/TQResult.h"
#include "TQFramework/Utilities/Graphics/BitmapData.h"
#include "TQFramework/Utilities/Storage/StringT.h"

namespace TQ {

class PNGFile {
public:
    // The largest texture side a renderer takes.
    static constexpr unsigned long kMaxSide = 16384;

    // 0 with `out` set to new pixels; throws otherwise (out unchanged).
    static TQResult Read(StringT<> const& path, RCPtr<LBitmapData>& out);
};

}  // namespace TQ
