#include "TQFramework/Application/ShellEventLoopUnix.h"

#include <exception>

#include "TQFramework/Application/QuitSignalsUnix.h"

namespace TQ {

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
    QuitSignalsUnix const quitSignals(mOnQuitRequest);
    mTicker.Start();
    g_main_loop_run(mLoop);
    mTicker.Stop();
    if (std::exception_ptr const escaped = mTicker.TakeEscapedException())
        std::rethrow_exception(escaped);
}

void ShellEventLoopUnix::Quit()
{
    g_main_loop_quit(mLoop);
}

}  // namespace TQ
