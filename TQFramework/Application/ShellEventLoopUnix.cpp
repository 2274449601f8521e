/*
 * Runs a GLib main loop together with the framework's periodic tick, and stacks nested loops
 * through a file-wide pointer to the innermost one that is running. Run installs the quit signals
 * and a window-event escape handler, and stops the enclosing loop's ticker while its own ticker
 * runs. Once g_main_loop_run returns, it undoes each of these steps in reverse order. Only then
 * does it rethrow an exception that a window's event or a tick raised, so the enclosing loop is
 * fully restored first.
 */
#include "TQFramework/Application/ShellEventLoopUnix.h"

#include <exception>
#include <memory>
#include <utility>

#include "TQFramework/Application/QuitSignalsUnix.h"
#include "TQFramework/Application/ShellWindowUnix.h"

namespace TQ {

namespace {

// The innermost loop running now.
ShellEventLoopUnix* gRunning = nullptr;

}  // namespace

// The ticker's third argument quits this loop, so a tick can end Run.
ShellEventLoopUnix::ShellEventLoopUnix(IdleTickerUnix::Tick tick, IdleTickerUnix::Quitting quitting,
                                       std::function<void()> onQuitRequest)
    : mLoop(g_main_loop_new(nullptr, FALSE)), mTicker(std::move(tick), std::move(quitting), [this] { Quit(); }),
      mOnQuitRequest(std::move(onQuitRequest))
{}

ShellEventLoopUnix::~ShellEventLoopUnix()
{
    g_main_loop_unref(mLoop);
}

void ShellEventLoopUnix::Run()
{
    std::unique_ptr<QuitSignalsUnix> const quitSignals =
        mOnQuitRequest ? std::make_unique<QuitSignalsUnix>(mOnQuitRequest) : nullptr;
    // Keeps only the first exception that escapes a window's event; each later one is dropped, but
    // it still asks the loop to quit.
    auto const onEscape = [](std::exception_ptr escaped, void* self) {
        auto* const loop = static_cast<ShellEventLoopUnix*>(self);
        if (!loop->mEscaped)
            loop->mEscaped = escaped;
        loop->Quit();
    };
    ShellWindowUnix::Escape const previous = ShellWindowUnix::SetEscapeHandler({onEscape, this});
    mEnclosing = std::exchange(gRunning, this);
    // Stopping drops the enclosing ticker's armed tick; starting it again arms the next one.
    bool const holdEnclosing = mEnclosing && mEnclosing->mTicker.IsRunning();
    if (holdEnclosing)
        mEnclosing->mTicker.Stop();
    mTicker.Start();
    g_main_loop_run(mLoop);
    mTicker.Stop();
    if (holdEnclosing)
        mEnclosing->mTicker.Start();
    // Restores the enclosing loop as the innermost one, so it becomes the running loop again
    // before any rethrow below.
    gRunning = std::exchange(mEnclosing, nullptr);
    ShellWindowUnix::SetEscapeHandler(previous);
    // A window event's exception takes precedence over one the ticker caught; at most one of them
    // is rethrown.
    std::exception_ptr escaped = std::exchange(mEscaped, nullptr);
    if (!escaped)
        escaped = mTicker.TakeEscapedException();
    if (escaped)
        std::rethrow_exception(escaped);
}

void ShellEventLoopUnix::Quit()
{
    g_main_loop_quit(mLoop);
}

}  // namespace TQ
