// Screens of the end-to-end runs compared with the reference images kept in the tree, the same
// in both builds; each build's screen helper gives the screenshots and the pixel comparison.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>

#include "tests/e2e/UpdaterScreen.h"

namespace e2e {

// Takes the screen's `area` (screen coordinates) into a PNG file.
bool Screenshot(Rect const& area, std::filesystem::path const& file);

// The number of pixels of `shot` further than the tolerance from `reference` (both PNG, same
// size); -1 when they could not be compared. Writes the diff image to `diff`: the shot, its
// differing pixels red.
long DifferingPixels(std::filesystem::path const& reference, std::filesystem::path const& shot,
                     std::filesystem::path const& diff);

struct ScreenFolders {
    std::filesystem::path references;  // the reference images, "<name>.png"
    std::filesystem::path work;        // screenshots and diffs while waiting
    std::filesystem::path failures;    // the last screenshot and its diff of a failed comparison
};

// Waits until the screen's `area` looks like the reference `name` (the first screenshot within
// `limit` that does). Otherwise adds a test failure and keeps the last screenshot and its diff in
// the failure folder; without a reference the screenshot kept is the candidate for one.
bool ShowsScreen(ScreenFolders const& folders, Rect const& area, std::string const& name,
                 std::chrono::seconds limit);

// Waits until a screenshot of `area` differs from the image `from`; the new one is kept as `shot`.
bool MovesOn(Rect const& area, std::filesystem::path const& from, std::filesystem::path const& shot);

}  // namespace e2e
