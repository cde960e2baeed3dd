#include "core/history/historyimport.h"
#include "core/history/packedfield.h"

#include <QStringList>

#include <algorithm>
#include <cstddef>
#include <cstdint>

// The splitter of fields that pack a draw's numbers, then a history of such
// fields: every line of the input one draw's field. A valid field gives
// numbers 0..99 that read back the same written plainly; the import of the
// history gives a game of valid rules whatever the split found.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data),
                                           qsizetype(std::min<std::size_t>(size, 1 << 14)));
    // A few hundred draws show every split; more only slow the search.
    const QStringList fields = text.split(QLatin1Char('\n')).mid(0, 400);
    QByteArray csv = "Date,Numbers\n";
    int day = 0;
    for (const QString& field : fields) {
        const PackedField f = splitPackedField(field);
        if (f.valid) {
            if (f.numbers.isEmpty() || f.groupStart == 0 || f.groupStart >= f.numbers.size() ||
                std::any_of(f.numbers.begin(), f.numbers.end(),
                            [](int n) { return n < 0 || n > 99; }))
                __builtin_trap();
            QStringList parts;
            for (int i = 0; i < int(f.numbers.size()); ++i) {
                if (i == f.groupStart)
                    parts << QStringLiteral("+");
                parts << QString::number(f.numbers[i]);
            }
            const PackedField again = splitPackedField(parts.join(QLatin1Char(' ')));
            if (!again.valid || again.numbers != f.numbers || again.groupStart != f.groupStart)
                __builtin_trap();
        }
        QString cell = field;
        cell.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        csv += QDate(2020, 1, 1).addDays(3 * day++).toString(Qt::ISODate).toLatin1() + ",\"" +
               cell.toUtf8() + "\"\n";
    }
    const HistoryImport h = importHistory(csv);
    if (h.ok() &&
        (checkRules(h.game.rules()) || !std::is_sorted(h.game.days().begin(), h.game.days().end())))
        __builtin_trap();
    return 0;
}
