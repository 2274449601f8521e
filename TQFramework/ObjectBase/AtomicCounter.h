// A 32-bit counter whose every operation is one lock-free atomic step.
#pragma once

#include <atomic>
#include <cstdint>

namespace TQ {

class AtomicCounter {
public:
    AtomicCounter() = default;
    AtomicCounter(AtomicCounter const&) = delete;
    AtomicCounter& operator=(AtomicCounter const&) = delete;

    // Each returns the new value.
    std::int32_t Increment() { return mValue.fetch_add(1) + 1; }
    std::int32_t Decrement() { return mValue.fetch_sub(1) - 1; }

    std::int32_t GetValue() const { return mValue.load(); }

    // Replaces the value in one exchange and returns the value it replaced.
    std::int32_t SetValue(std::int32_t value) { return mValue.exchange(value); }

private:
    std::atomic<std::int32_t> mValue{0};
};

}  // namespace TQ
