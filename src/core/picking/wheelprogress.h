#pragma once

#include <atomic>
#include <chrono>
#include <functional>

// What the builder reports while it works (from its own thread).
struct WheelProgress {
    int setsSoFar = 0;   // sets in the working wheel
    int bestSize = 0;    // smallest complete wheel so far, 0 before the first
    double fraction = 0; // share of the time limit used
};

using WheelProgressFn = std::function<void(const WheelProgress&)>;

// The progress reports of one search, shared by all its phases: the share
// of the time used and the smallest complete wheel any search has found
// go with every report, and report() passes one on at most every 100 ms,
// so that a search may call it at every step. Without a callback (the
// searches on other threads) nothing is reported.
class WheelProgressReporter {
public:
    using Clock = std::chrono::steady_clock;

    WheelProgressReporter(const WheelProgressFn* progress, Clock::time_point start, double seconds,
                          const std::atomic<int>& bestSize);

    // Now and then: the working wheel has this many sets.
    void report(int setsSoFar);
    // At once, at the end of a phase.
    void reportNow(int setsSoFar);

private:
    const WheelProgressFn* m_progress;
    Clock::time_point m_start;
    Clock::time_point m_last;
    double m_seconds;
    const std::atomic<int>& m_bestSize;
};
