// What the end-to-end runs know of the updater's screen and of the firmware they give it, the
// same in both builds: where its controls sit in the client area and the images uploaded.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace e2e {

struct Rect {
    int x = 0, y = 0, width = 0, height = 0;
};

constexpr int kScreenWidth = 432;
constexpr int kScreenHeight = 295;
// Where the two buttons sit in the client area: Update at 240,150 and Exit 5 from the
// bottom-right corner, both 80 x 15.
constexpr int kUpdateX = 280, kUpdateY = 157;
constexpr int kExitX = kScreenWidth - 5 - 40, kExitY = kScreenHeight - 5 - 7;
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
// Pixels a screenshot may differ from its reference beyond the colour tolerance.
constexpr long kPixelTolerance = 40;

constexpr std::uint16_t kOlderVersion = 0x0100;
constexpr std::uint16_t kFileVersion = 0x0200;
constexpr std::size_t kSmallImage = 29 * 40;  // 40 blocks: done at once

// An image of that many bytes, each telling its place.
inline std::vector<std::uint8_t> Image(std::size_t size)
{
    std::vector<std::uint8_t> image(size);
    for (std::size_t i = 0; i < size; ++i)
        image[i] = static_cast<std::uint8_t>(i * 7 + 3);
    return image;
}

}  // namespace e2e
