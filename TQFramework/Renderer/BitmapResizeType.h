// How an image fills a destination rectangle. LBitmap takes this in as its ResizeType, so the
// renderer interface can name it without the bitmap's definition.
#pragma once

namespace TQ {

struct BitmapResize {
    enum ResizeType { Stretch = 0, Tile = 1, Center = 2 };
};

}  // namespace TQ
