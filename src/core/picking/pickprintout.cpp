#include "core/picking/pickprintout.h"

#include "core/common/textformat.h"
#include "core/picking/picker.h"

#include <algorithm>

namespace {

// A number without leading zeros (0 is blank), right-aligned to `width`.
QString field(int n, int width)
{
    return rightAlign(formatPicture(n, u"###"), width);
}

} // namespace

Printout buildPickPrintout(const PickResult& result)
{
    // A separate drum's numbers follow the main ones after a "+".
    const int secondAt = 5 * (result.picks + 1);
    const int width =
        result.secondPicks > 0 ? secondAt + 2 + 4 * result.secondPicks : 5 * result.picks;
    const QString rule(width, QLatin1Char('_'));
    PrintoutBuilder out;
    out.emptyLines(3);
    out.at(2, result.poolTitle).endLine();
    if (!result.secondSource.isEmpty())
        out.at(2, result.secondSource).endLine();
    if (!result.filters.isEmpty())
        out.at(2, QStringLiteral(" Filters: ") + result.filters).endLine();
    out.emptyLines(1);
    // Three lines of twenty, more for candidates beyond the sixtieth.
    int usedSlots = 0;
    for (int i = 1; i < int(result.pool.size()); ++i)
        if (result.pool[std::size_t(i)] != 0 && result.pool[std::size_t(i)] <= result.highest)
            usedSlots = i;
    const int lines = std::max(3, (usedSlots + 19) / 20);
    for (int line = 0; line < lines; ++line) {
        for (int j = 1; j <= 20; ++j) {
            const std::size_t slot = std::size_t(line * 20 + j);
            const int candidate = slot < result.pool.size() ? result.pool[slot] : 0;
            // Only numbers of the lottery that was picked from.
            out.at(3 * j, field(candidate <= result.highest ? candidate : 0, 2));
        }
        out.endLine();
    }
    out.at(3, rule).endLine();
    out.emptyLines(1);
    for (int r = 1; r <= result.entryForms && r < SetRows; ++r) {
        for (int c = 1; c <= result.picks && c <= MaxPicks; ++c) {
            const std::size_t row = std::size_t(r);
            const std::size_t column = std::size_t(c);
            // The mark takes the first of the two blanks before the next field.
            out.at(5 * c, field(result.sets[row][column], 3) +
                              (result.repeats[row][column] ? QStringLiteral("*") : QString()));
        }
        if (result.secondPicks > 0) {
            out.at(secondAt + 1, QStringLiteral("+"));
            for (int c = 1; c <= result.secondPicks && c <= MaxSecondCount; ++c)
                out.at(
                    secondAt + 4 * c - 1,
                    // A drum may start at 0 (a Superzahl), so 0 is shown.
                    rightAlign(QString::number(result.second[std::size_t(r)][std::size_t(c)]), 3));
        }
        out.endLine();
        out.at(3, rule).endLine();
        out.emptyLines(1);
    }
    if (result.hasRepeats())
        out.at(3, repeatsNote()).endLine();
    return out.finish();
}
