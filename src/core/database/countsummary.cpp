#include "database/countsummary.h"

#include "database/drawtable.h"
#include "shell/textformat.h"

#include <algorithm>

QStringList statsSummary(const SortedCounts& sorted, CountMode mode, int pickCount)
{
    QStringList summary(4);
    if (sorted[1].figure <= 0)
        return summary;
    summary[1] = (mode == CountMode::TimesDrawn
                      ? QStringLiteral("Showing count of times numbers drawn. Top ")
                      : QStringLiteral("Number of draws since last drawn/not drawn. Top ")) +
                 text::numStr(pickCount) + QStringLiteral(" =  ");
    const int picks = std::clamp(pickCount, 0, MaxTopNumber);
    for (int k = 1; k <= picks; ++k)
        summary[2] += text::numStr(sorted[std::size_t(k)].number) + QStringLiteral("  ");
    return summary;
}
