#include "investment/moneysheet.h"

#include "shell/textformat.h"

bool isSubTotal(const QString& description)
{
    return description.compare(QLatin1String("Sub Total"), Qt::CaseInsensitive) == 0;
}

bool SheetRow::isSubTotal() const
{
    return ::isSubTotal(description);
}

int MoneySheet::lastUsedRow() const
{
    for (int r = SheetRows; r >= 1; --r)
        if (!row(r).isEmpty())
            return r;
    return 0;
}

void calculateSheet(MoneySheet& sheet)
{
    MoneySheet result;
    qint64 runningSubTotal = 0;
    int n = 0;
    for (const SheetRow& row : sheet.rows) {
        if (row.isEmpty())
            continue;
        SheetRow kept = row;
        if (kept.isSubTotal()) {
            kept.cents = runningSubTotal;
            runningSubTotal = 0;
        } else {
            const qint64 value = kept.cents.value_or(0);
            result.total += value;
            runningSubTotal += value;
        }
        result.rows[std::size_t(n++)] = kept;
    }
    result.rowCount = n;
    sheet = result;
}

InsertOutcome insertBlankLine(MoneySheet& sheet, int line)
{
    if (line <= 0 || line >= SheetRows)
        return InsertOutcome::Ignored;
    if (!sheet.row(SheetRows).isEmpty())
        return InsertOutcome::SheetFull;
    // Rows typed since the last Calculate count too: shift from the last
    // used row, never from the calculated count.
    for (int r = sheet.lastUsedRow() + 1; r > line; --r)
        sheet.row(r) = sheet.row(r - 1);
    sheet.row(line) = SheetRow{QStringLiteral("BlankLine"), std::nullopt};
    calculateSheet(sheet);
    return InsertOutcome::Inserted;
}

QString amountText(std::optional<qint64> cents)
{
    return cents ? text::pictureCents(*cents, u"####,,###.00") : QString();
}

QString totalCellText(qint64 cents, const QString& currencySymbol)
{
    return currencySymbol + text::pictureCents(cents, u"####,,##0.00");
}
