#include "TQFramework/Application/IdleTickerUnix.h"

#include <utility>

namespace TQ {

IdleTickerUnix::IdleTickerUnix(Tick tick, Quitting quitting, std::function<void()> onEscape)
    : mTick(std::move(tick)), mQuitting(std::move(quitting)), mOnEscape(std::move(onEscape))
{}

IdleTickerUnix::~IdleTickerUnix()
{
    Stop();
}

void IdleTickerUnix::Start()
{
    Stop();
    mRunning = true;
    mFollowUps = 0;
    Arm(0);
}

void IdleTickerUnix::Stop()
{
    if (mSource != 0)
        g_source_remove(mSource);
    mSource = 0;
    mRunning = false;
}

std::exception_ptr IdleTickerUnix::TakeEscapedException()
{
    return std::exchange(mEscaped, nullptr);
}

void IdleTickerUnix::Arm(guint milliseconds)
{
    mSource = g_timeout_add(milliseconds, &IdleTickerUnix::OnTimeout, this);
}

gboolean IdleTickerUnix::OnTimeout(gpointer data)
{
    auto* const self = static_cast<IdleTickerUnix*>(data);
    // No source is armed while the tick runs: a nested loop inside it gets no tick.
    self->mSource = 0;
    bool busy = false;
    try {
        busy = !self->mQuitting() && self->mTick(self->mFollowUps == 0);
    } catch (...) {
        // Nothing unwinds through GLib: the ticker stops and whoever runs the loop rethrows.
        self->mEscaped = std::current_exception();
        self->Stop();
        if (self->mOnEscape)
            self->mOnEscape();
        return G_SOURCE_REMOVE;
    }
    // A tick that stopped or restarted the ticker has had its way.
    if (!self->mRunning || self->mSource != 0)
        return G_SOURCE_REMOVE;
    if (busy && self->mFollowUps < kMaxFollowUps) {
        ++self->mFollowUps;
        self->Arm(0);
    } else {
        self->mFollowUps = 0;
        self->Arm(kPeriodMilliseconds);
    }
    return G_SOURCE_REMOVE;
}

}  // namespace TQ
