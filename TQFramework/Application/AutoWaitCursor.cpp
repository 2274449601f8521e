/*
 * Shows the wait cursor on one root window and a status text for the object's lifetime,
 * remembering that window and its previous cursor so the destructor can restore them.
 */
#include "TQFramework/Application/AutoWaitCursor.h"

#include "TQFramework/Application/Cursors.h"
#include "TQFramework/Application/FrameworkApp.h"

namespace TQ::Cursors {

namespace {
// The status text is shown at once, not queued.
constexpr int kShowAtOnce = 1;
}  // namespace

AutoWaitCursor::AutoWaitCursor(char const* statusText)
{
    LFrameworkApp* const app = GetTheApp();
    // Without an application neither cursor nor text is shown, and the destructor checks again.
    if (!app)
        return;
    mWindow = app->GetActiveRootWindow();
    if (!mWindow)
        mWindow = app->GetMainWindow();
    if (!!mWindow)
        mPreviousCursor = mWindow->SetMouseCursor(WAIT);
    app->SetStatusText(StringT<>(statusText), kShowAtOnce);
    app->PerformPeriodicOperations(true);
}

AutoWaitCursor::~AutoWaitCursor()
{
    if (!!mWindow)
        mWindow->SetMouseCursor(mPreviousCursor);
    if (LFrameworkApp* const app = GetTheApp())
        app->SetDefaultStatusText(kShowAtOnce);
}

}  // namespace TQ::Cursors
