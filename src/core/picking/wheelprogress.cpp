#include "core/picking/wheelprogress.h"

#include <algorithm>

namespace {

constexpr auto ReportEvery = std::chrono::milliseconds(100);

} // namespace

WheelProgressReporter::WheelProgressReporter(const WheelProgressFn* progress,
                                             Clock::time_point start, double seconds,
                                             const std::atomic<int>& bestSize)
    : m_progress(progress && *progress ? progress : nullptr), m_start(start), m_last(start),
      m_seconds(std::max(seconds, 1e-3)), m_bestSize(bestSize)
{}

void WheelProgressReporter::report(int setsSoFar)
{
    if (!m_progress || Clock::now() - m_last < ReportEvery)
        return;
    reportNow(setsSoFar);
}

void WheelProgressReporter::reportNow(int setsSoFar)
{
    if (!m_progress)
        return;
    m_last = Clock::now();
    const double used = std::chrono::duration<double>(m_last - m_start).count() / m_seconds;
    (*m_progress)(WheelProgress{setsSoFar, m_bestSize.load(), std::min(used, 1.0)});
}
