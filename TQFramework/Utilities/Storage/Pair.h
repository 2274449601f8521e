// A plain value pair, ordered by its first member alone.
#pragma once

namespace TQ {

template <class A, class B>
class Pair {
public:
    Pair() : mFirst(), mSecond() {}
    Pair(A const& first, B const& second) : mFirst(first), mSecond(second) {}

    A& GetFirst() { return mFirst; }
    A const& GetFirst() const { return mFirst; }
    B& GetSecond() { return mSecond; }
    B const& GetSecond() const { return mSecond; }

    // The second member takes no part in the order.
    bool operator<(Pair const& other) const { return mFirst < other.mFirst; }

private:
    A mFirst;
    B mSecond;
};

}  // namespace TQ
