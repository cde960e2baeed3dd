#include "core/tickets/prizelayouts.h"

#include "core/investment/invfile.h"

#include <QFile>
#include <QStringList>

namespace {

constexpr qint64 Unknown = -1;

struct TierRow {
    int main;
    int second;
    const char16_t* name;
    PrizeKind kind;
    qint64 cents; // Unknown when it varies or is not cash
};

PrizeTable tableOf(std::initializer_list<TierRow> rows)
{
    PrizeTable table;
    for (const TierRow& row : rows) {
        PrizeTier tier;
        tier.main = row.main;
        tier.second = row.second;
        tier.name = QString::fromUtf16(row.name);
        tier.kind = row.kind;
        if (row.cents != Unknown)
            tier.cents = row.cents;
        table.tiers.push_back(std::move(tier));
    }
    sortTiers(table);
    return table;
}

constexpr PrizeKind Fixed = PrizeKind::Fixed;
constexpr PrizeKind Shared = PrizeKind::Shared;
constexpr qint64 Dollars = 100;

// From the operators' published prize rules; a jackpot and every
// pari-mutuel tier is shared with its amount left to the player.
std::vector<PrizeLayout> makeLayouts()
{
    std::vector<PrizeLayout> layouts;
    layouts.push_back({QStringLiteral("lotto-6-49"), QStringLiteral("Lotto 6/49 in one pool"),
                       QStringLiteral("6/49"),
                       tableOf({{6, 0, u"Match 6", Shared, Unknown},
                                {5, 0, u"Match 5", Shared, Unknown},
                                {4, 0, u"Match 4", Shared, Unknown},
                                {3, 0, u"Match 3", Shared, Unknown}})});
    // Fixed prizes since November 2018; Match 2 wins a free Lucky Dip.
    layouts.push_back({QStringLiteral("uk-lotto"), QStringLiteral("UK Lotto"),
                       QStringLiteral("6/59+bonus1"),
                       tableOf({{6, 0, u"Match 6", Shared, Unknown},
                                {5, 1, u"Match 5 + Bonus", Fixed, 1'000'000 * Dollars},
                                {5, 0, u"Match 5", Fixed, 1'750 * Dollars},
                                {4, 0, u"Match 4", Fixed, 140 * Dollars},
                                {3, 0, u"Match 3", Fixed, 30 * Dollars},
                                {2, 0, u"Match 2 (free Lucky Dip)", Fixed, Unknown}})});
    // 2/6 wins a Free Play.
    layouts.push_back({QStringLiteral("canada-6-49"), QStringLiteral("Lotto 6/49 (Canada)"),
                       QStringLiteral("6/49+bonus1"),
                       tableOf({{6, 0, u"6/6", Shared, Unknown},
                                {5, 1, u"5/6 + Bonus", Shared, Unknown},
                                {5, 0, u"5/6", Shared, Unknown},
                                {4, 0, u"4/6", Shared, Unknown},
                                {3, 0, u"3/6", Fixed, 10 * Dollars},
                                {2, 1, u"2/6 + Bonus", Fixed, 5 * Dollars},
                                {2, 0, u"2/6 (Free Play)", Fixed, Unknown}})});
    // The prize chart since October 2015, without Power Play.
    layouts.push_back({QStringLiteral("powerball"), QStringLiteral("Powerball"),
                       QStringLiteral("5/69+1/26"),
                       tableOf({{5, 1, u"Match 5 + Powerball", Shared, Unknown},
                                {5, 0, u"Match 5", Fixed, 1'000'000 * Dollars},
                                {4, 1, u"Match 4 + Powerball", Fixed, 50'000 * Dollars},
                                {4, 0, u"Match 4", Fixed, 100 * Dollars},
                                {3, 1, u"Match 3 + Powerball", Fixed, 100 * Dollars},
                                {3, 0, u"Match 3", Fixed, 7 * Dollars},
                                {2, 1, u"Match 2 + Powerball", Fixed, 7 * Dollars},
                                {1, 1, u"Match 1 + Powerball", Fixed, 4 * Dollars},
                                {0, 1, u"Powerball only", Fixed, 4 * Dollars}})});
    // The prize chart of October 2017 to April 2025, without Megaplier.
    layouts.push_back({QStringLiteral("mega-millions"), QStringLiteral("Mega Millions"),
                       QStringLiteral("5/70+1/25"),
                       tableOf({{5, 1, u"Match 5 + Mega Ball", Shared, Unknown},
                                {5, 0, u"Match 5", Fixed, 1'000'000 * Dollars},
                                {4, 1, u"Match 4 + Mega Ball", Fixed, 10'000 * Dollars},
                                {4, 0, u"Match 4", Fixed, 500 * Dollars},
                                {3, 1, u"Match 3 + Mega Ball", Fixed, 200 * Dollars},
                                {3, 0, u"Match 3", Fixed, 10 * Dollars},
                                {2, 1, u"Match 2 + Mega Ball", Fixed, 10 * Dollars},
                                {1, 1, u"Match 1 + Mega Ball", Fixed, 4 * Dollars},
                                {0, 1, u"Mega Ball only", Fixed, 2 * Dollars}})});
    // Thirteen pari-mutuel tiers.
    layouts.push_back({QStringLiteral("euromillions"), QStringLiteral("EuroMillions"),
                       QStringLiteral("5/50+2/12"),
                       tableOf({{5, 2, u"Match 5 + 2 Stars", Shared, Unknown},
                                {5, 1, u"Match 5 + 1 Star", Shared, Unknown},
                                {5, 0, u"Match 5", Shared, Unknown},
                                {4, 2, u"Match 4 + 2 Stars", Shared, Unknown},
                                {4, 1, u"Match 4 + 1 Star", Shared, Unknown},
                                {3, 2, u"Match 3 + 2 Stars", Shared, Unknown},
                                {4, 0, u"Match 4", Shared, Unknown},
                                {2, 2, u"Match 2 + 2 Stars", Shared, Unknown},
                                {3, 1, u"Match 3 + 1 Star", Shared, Unknown},
                                {3, 0, u"Match 3", Shared, Unknown},
                                {1, 2, u"Match 1 + 2 Stars", Shared, Unknown},
                                {2, 1, u"Match 2 + 1 Star", Shared, Unknown},
                                {2, 0, u"Match 2", Shared, Unknown}})});
    // Nine classes; class 9 is a fixed amount that has changed over time.
    layouts.push_back({QStringLiteral("6aus49"), QStringLiteral("Lotto 6aus49 (Germany)"),
                       QStringLiteral("6/49+1/0-9"),
                       tableOf({{6, 1, u"Class 1: 6 + Superzahl", Shared, Unknown},
                                {6, 0, u"Class 2: 6", Shared, Unknown},
                                {5, 1, u"Class 3: 5 + Superzahl", Shared, Unknown},
                                {5, 0, u"Class 4: 5", Shared, Unknown},
                                {4, 1, u"Class 5: 4 + Superzahl", Shared, Unknown},
                                {4, 0, u"Class 6: 4", Shared, Unknown},
                                {3, 1, u"Class 7: 3 + Superzahl", Shared, Unknown},
                                {3, 0, u"Class 8: 3", Shared, Unknown},
                                {2, 1, u"Class 9: 2 + Superzahl", Fixed, Unknown}})});
    return layouts;
}

bool sameShape(const GameRules& a, const Era& ea, const GameRules& b, const Era& eb)
{
    return a.second == b.second && ea.mainCount == eb.mainCount && ea.mainTop == eb.mainTop &&
           ea.secondCount == eb.secondCount && ea.secondLow == eb.secondLow &&
           ea.secondHigh == eb.secondHigh;
}

// The fields of one CSV line; quotes around a field keep its commas, ""
// inside them is one quote. False when a quote is left open.
bool splitCsvLine(QStringView line, QStringList& fields)
{
    fields.clear();
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (quoted) {
            if (c == QLatin1Char('"') && i + 1 < line.size() && line[i + 1] == QLatin1Char('"')) {
                field += c;
                ++i;
            } else if (c == QLatin1Char('"')) {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == QLatin1Char('"')) {
            quoted = true;
        } else if (c == QLatin1Char(',')) {
            fields.append(field);
            field.clear();
        } else {
            field += c;
        }
    }
    fields.append(field);
    return !quoted;
}

QString csvField(const QString& text)
{
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) &&
        text.trimmed() == text)
        return text;
    QString quoted = text;
    quoted.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

} // namespace

const std::vector<PrizeLayout>& prizeLayouts()
{
    static const std::vector<PrizeLayout> layouts = makeLayouts();
    return layouts;
}

const PrizeLayout* findPrizeLayout(QStringView id)
{
    for (const PrizeLayout& layout : prizeLayouts())
        if (layout.id.compare(id.trimmed(), Qt::CaseInsensitive) == 0)
            return &layout;
    return nullptr;
}

std::vector<const PrizeLayout*> layoutsFor(const GameRules& rules)
{
    std::vector<const PrizeLayout*> fits;
    for (const PrizeLayout& layout : prizeLayouts()) {
        const GameRules shape = parseGameShape(layout.shape).value();
        if (sameShape(rules, rules.currentEra(), shape, shape.currentEra()))
            fits.push_back(&layout);
    }
    return fits;
}

std::optional<qint64> parseMoney(QStringView text)
{
    QString digits = text.trimmed().toString();
    // Thousands commas only in their places: "1,000,000.50".
    if (digits.contains(QLatin1Char(','))) {
        const qsizetype point = digits.indexOf(QLatin1Char('.'));
        const QString whole = point < 0 ? digits : digits.left(point);
        const QStringList groups = whole.split(QLatin1Char(','));
        for (qsizetype g = 1; g < groups.size(); ++g)
            if (groups[g].size() != 3)
                return std::nullopt;
        if (groups.first().isEmpty() || groups.first().size() > 3)
            return std::nullopt;
        digits.remove(QLatin1Char(','));
    }
    if (digits.isEmpty() || digits.size() > 20)
        return std::nullopt;
    return parseAmountField(digits.toLatin1());
}

Result<PrizeTable> parsePrizeTiersCsv(QStringView text)
{
    PrizeTable table;
    const QStringList lines = text.toString().split(QLatin1Char('\n'));
    QStringList fields;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString line = lines[i];
        line.remove(QLatin1Char('\r'));
        if (line.trimmed().isEmpty())
            continue;
        const auto fault = [&](const QString& why) {
            return Failure::because(QStringLiteral("Line %1 of the tiers: %2").arg(i + 1).arg(why));
        };
        if (!splitCsvLine(line, fields))
            return fault(QStringLiteral("a quote is left open."));
        bool mainOk = false;
        bool secondOk = false;
        const int main = fields.value(0).trimmed().toInt(&mainOk);
        const QString secondText = fields.value(1).trimmed();
        const int second = secondText.isEmpty() ? 0 : secondText.toInt(&secondOk);
        if (secondText.isEmpty())
            secondOk = true;
        if (!mainOk && table.tiers.empty() &&
            fields.value(0).trimmed().compare(QLatin1String("main"), Qt::CaseInsensitive) == 0)
            continue; // the heading
        if (fields.size() != 4)
            return fault(QStringLiteral("it is not main,second,name,prize."));
        if (!mainOk || !secondOk)
            return fault(QStringLiteral("the matches are not whole numbers."));
        PrizeTier tier;
        tier.main = main;
        tier.second = second;
        tier.name = fields[2].trimmed();
        const QString prize = fields[3].trimmed();
        if (prize.isEmpty() || prize.compare(QLatin1String("shared"), Qt::CaseInsensitive) == 0) {
            tier.kind = PrizeKind::Shared;
        } else if (prize.compare(QLatin1String("fixed"), Qt::CaseInsensitive) == 0) {
            tier.kind = PrizeKind::Fixed;
        } else {
            QString amount = prize;
            if (prize.startsWith(QLatin1String("shared"), Qt::CaseInsensitive)) {
                tier.kind = PrizeKind::Shared;
                amount = prize.mid(6);
            }
            tier.cents = parseMoney(amount);
            if (!tier.cents)
                return fault(QStringLiteral("the prize \"%1\" is not an amount, \"fixed\", "
                                            "\"shared\" or \"shared AMOUNT\".")
                                 .arg(prize));
        }
        table.tiers.push_back(std::move(tier));
        if (table.tiers.size() > std::size_t(MaxPrizeTiers))
            return fault(QStringLiteral("a game has at most %1 tiers.").arg(MaxPrizeTiers));
    }
    if (table.isEmpty())
        return Failure::because(QStringLiteral("The tiers hold no tier: write one a line as "
                                               "main,second,name,prize."));
    if (Status fault = checkPrizeTable(table))
        return *fault;
    sortTiers(table);
    return table;
}

Result<PrizeTable> readPrizeTiersFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Failure::because(
            QStringLiteral("Cannot open %1: %2.").arg(path, file.errorString()));
    const QByteArray bytes = file.read(1 << 20);
    Result<PrizeTable> table = parsePrizeTiersCsv(QString::fromUtf8(bytes));
    if (!table)
        return Failure::because(QStringLiteral("%1: %2").arg(path, table.failure().reason));
    return table;
}

QString prizeTiersCsv(const PrizeTable& table)
{
    QString out = QStringLiteral("main,second,name,prize\n");
    for (const PrizeTier& tier : table.tiers) {
        QString prize;
        const QString amount =
            tier.cents ? QString::fromLatin1(amountField(*tier.cents)) : QString();
        if (tier.kind == PrizeKind::Shared)
            prize = tier.cents ? QStringLiteral("shared ") + amount : QStringLiteral("shared");
        else
            prize = tier.cents ? amount : QStringLiteral("fixed");
        out += QStringLiteral("%1,%2,%3,%4\n")
                   .arg(tier.main)
                   .arg(tier.second)
                   .arg(csvField(tier.name), prize);
    }
    return out;
}
