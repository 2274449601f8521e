// What the end-to-end runs know of the updater's screen and of the firmware they give it, the
// same in both builds: where its controls sit in the client area and the images uploaded.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace e2e {

struct Rect {
    int x = 0, y = 0, width = 0, height = 0;
};

constexpr int kScreenWidth = 432;
constexpr int kScreenHeight = 295;
// Where the two buttons sit in the client area, both 80 x 15 on the bottom row: Exit 5 from the
// bottom-right corner, Update 5 to its left.
constexpr int kExitX = kScreenWidth - 5 - 40, kExitY = kScreenHeight - 5 - 7;
constexpr int kUpdateX = kExitX - 40 - 5 - 40, kUpdateY = kExitY;
// The screen above the progress bar, which changes as the update runs.
constexpr Rect kAboveProgressBar{0, 0, kScreenWidth, kScreenHeight - 5 - 32 - 2};
constexpr Rect kProgressBar{5, kScreenHeight - 5 - 32, kScreenWidth - 10, 32};
constexpr Rect kWholeScreen{0, 0, kScreenWidth, kScreenHeight};
// The window's own menu bar at the top of the client area: the titles' places, the items'
// below them (File holds Select Firmware File..., a separator and Exit; Options holds Allow
// Downgrade) and the area of an open menu.
constexpr int kWindowFileTitleX = 22, kWindowOptionsTitleX = 70, kWindowTitleY = 11;
constexpr int kWindowFirstItemY = 33, kWindowExitItemY = 73;
constexpr Rect kWindowMenuArea{0, 0, 220, 100};
// In the bar: the row that shows the fill and nothing else.
constexpr int kBarFillRow = 4;
// Pixels a screenshot may differ from its reference beyond the colour tolerance.
constexpr long kPixelTolerance = 40;

constexpr std::uint16_t kOlderVersion = 0x0100;
constexpr std::uint16_t kFileVersion = 0x0200;
constexpr std::uint16_t kNewerFileVersion = 0x0300;
constexpr std::size_t kSmallImage = 29 * 40;  // 40 blocks: done at once

// The title of the dialog in which another firmware file is chosen.
constexpr char kSelectDialogTitle[] = "Select Firmware File";

struct Colour {
    int red = 0, green = 0, blue = 0;
};

// The share of a row of the bar in the fill colour (the skin's 0x2FA8E0): 0 for a hidden bar,
// -1 for a row that could not be read.
inline double BarFill(std::vector<Colour> const& row)
{
    if (row.empty())
        return -1;
    auto const filled = std::count_if(row.begin(), row.end(),
                                      [](Colour const& c) { return c.blue > 180 && c.red < 100 && c.green > 130; });
    return double(filled) / double(row.size());
}

// An image of that many bytes, each telling its place.
inline std::vector<std::uint8_t> Image(std::size_t size)
{
    std::vector<std::uint8_t> image(size);
    for (std::size_t i = 0; i < size; ++i)
        image[i] = static_cast<std::uint8_t>(i * 7 + 3);
    return image;
}

}  // namespace e2e
