/*
 * Waits for the screen to match reference images by polling screenshots and pixel counts from the
 * platform helpers declared in the header. ShowsScreen uses <name>.png in the reference and work
 * folders plus <name>-diff.png for the diff, retries every 100 ms until the limit, and on failure
 * copies whatever it last wrote into the failure folder. Without a reference it takes a single
 * delayed shot, which becomes the kept candidate. MovesOn instead waits a fixed ten seconds for
 * any pixel to change.
 */
#include "tests/e2e/ScreenComparison.h"

#include <gtest/gtest.h>

#include <thread>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace e2e {

namespace {

// Stands in for a reference not in the tree yet: what the screen shows a moment later.
void TakeCandidate(Rect const& area, fs::path const& shot)
{
    // The pause lets the screen settle before the candidate is taken.
    std::this_thread::sleep_for(2s);
    Screenshot(area, shot);
}

void KeepForTheFailure(fs::path const& file, fs::path const& failures)
{
    // The diff may never have been written, for example when no comparison ran, so only files that
    // exist are copied.
    if (fs::exists(file))
        fs::copy_file(file, failures / file.filename(), fs::copy_options::overwrite_existing);
}

}  // namespace

bool ShowsScreen(ScreenFolders const& folders, Rect const& area, std::string const& name, std::chrono::seconds limit)
{
    fs::path const reference = folders.references / (name + ".png");
    fs::path const shot = folders.work / (name + ".png"), diff = folders.work / (name + "-diff.png");
    long differing = -1;
    if (!fs::exists(reference))
        TakeCandidate(area, shot);
    // The loop never runs without a reference, so the candidate goes straight to the failure path
    // with differing still -1.
    for (auto end = std::chrono::steady_clock::now() + limit; fs::exists(reference) && std::chrono::steady_clock::now() < end;
         std::this_thread::sleep_for(100ms)) {
        // A failed screenshot is retried on the next pass rather than compared.
        if (!Screenshot(area, shot))
            continue;
        differing = DifferingPixels(reference, shot, diff);
        // A -1 count, meaning the images could not be compared, never counts as a match.
        if (differing >= 0 && differing <= kPixelTolerance)
            return true;
    }
    fs::create_directories(folders.failures);
    KeepForTheFailure(shot, folders.failures);
    KeepForTheFailure(diff, folders.failures);
    ADD_FAILURE() << "the screen is not \"" << name << "\" (" << differing << " pixels differ; "
                  << (fs::exists(reference) ? "" : "no reference; ") << "screenshot kept in "
                  << folders.failures.string() << ")";
    return false;
}

bool MovesOn(Rect const& area, fs::path const& from, fs::path const& shot)
{
    // For a shot "b.png" in folder w, the diff goes to "w/moved-b.png".
    fs::path const diff = shot.parent_path() / ("moved-" + shot.filename().string());
    for (auto end = std::chrono::steady_clock::now() + 10s; std::chrono::steady_clock::now() < end;
         std::this_thread::sleep_for(100ms))
        if (Screenshot(area, shot) && DifferingPixels(from, shot, diff) > 0)
            return true;
    ADD_FAILURE() << "the screen at " << area.x << "," << area.y << " did not move on";
    return false;
}

}  // namespace e2e
