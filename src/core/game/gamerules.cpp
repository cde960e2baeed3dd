#include "core/game/gamerules.h"

#include "core/common/textformat.h"

namespace {

Failure refuse(const QString& reason)
{
    return Failure::because(reason);
}

QString eraName(const GameRules& rules, std::size_t i)
{
    if (i == 0)
        return QStringLiteral("the first era");
    return QStringLiteral("the era from ") + rules.eras[i].from.toString(Qt::ISODate);
}

Status checkEra(const GameRules& rules, std::size_t i)
{
    const Era& era = rules.eras[i];
    const QString name = eraName(rules, i);
    if (era.mainCount < 1 || era.mainCount > MaxMainCount)
        return refuse(QStringLiteral("%1 draws %2 main numbers; a game draws 1 to %3.")
                          .arg(name)
                          .arg(era.mainCount)
                          .arg(MaxMainCount));
    // Lenient draws may repeat a number: any range holds them.
    const int leastTop = rules.lenient ? 1 : era.mainCount;
    if (era.mainTop < leastTop || era.mainTop > MaxMainTop)
        return refuse(QStringLiteral("%1 draws %2 main numbers from 1 to %3; the highest must be "
                                     "from %4 to %5.")
                          .arg(name)
                          .arg(era.mainCount)
                          .arg(era.mainTop)
                          .arg(leastTop)
                          .arg(MaxMainTop));
    if (era.secondCount < 0 || era.secondCount > MaxSecondCount)
        return refuse(QStringLiteral("%1 draws %2 numbers of the second pool; a game draws up to "
                                     "%3.")
                          .arg(name)
                          .arg(era.secondCount)
                          .arg(MaxSecondCount));
    if (rules.second == SecondPool::None && era.secondCount != 0)
        return refuse(QStringLiteral("%1 draws a second pool the game does not have.").arg(name));
    const bool separate = rules.second == SecondPool::SeparateDrum && era.secondCount > 0;
    if (!separate && (era.secondLow != 0 || era.secondHigh != 0))
        return refuse(QStringLiteral("%1 gives a range to a second pool it does not draw from a "
                                     "drum of its own.")
                          .arg(name));
    if (separate) {
        if (era.secondLow < 0 || era.secondLow >= era.secondHigh || era.secondHigh > MaxSecondTop)
            return refuse(QStringLiteral("%1 draws the second pool from %2 to %3; it must lie "
                                         "within 0 to %4 and hold two numbers or more.")
                              .arg(name)
                              .arg(era.secondLow)
                              .arg(era.secondHigh)
                              .arg(MaxSecondTop));
        if (era.secondCount > era.secondHigh - era.secondLow + 1)
            return refuse(QStringLiteral("%1 draws %2 numbers of the second pool from %3 to %4.")
                              .arg(name)
                              .arg(era.secondCount)
                              .arg(era.secondLow)
                              .arg(era.secondHigh));
    }
    if (rules.second == SecondPool::SameDrumBonus && era.mainCount + era.secondCount > era.mainTop)
        return refuse(QStringLiteral("%1 draws %2 main and %3 bonus numbers from 1 to %4.")
                          .arg(name)
                          .arg(era.mainCount)
                          .arg(era.secondCount)
                          .arg(era.mainTop));
    return std::nullopt;
}

} // namespace

QString secondPoolName(const GameRules& rules)
{
    if (!rules.secondName.trimmed().isEmpty())
        return rules.secondName;
    return rules.second == SecondPool::SameDrumBonus ? QStringLiteral("Bonus")
                                                     : QStringLiteral("Second");
}

NumberRange poolRange(const GameRules& rules, const Era& era, Pool pool)
{
    if (pool == Pool::Main)
        return {1, era.mainTop};
    if (era.secondCount == 0)
        return {};
    switch (rules.second) {
    case SecondPool::None:
        return {};
    case SecondPool::SeparateDrum:
        return {era.secondLow, era.secondHigh};
    case SecondPool::SameDrumBonus:
        return {1, era.mainTop};
    }
    return {};
}

int poolCount(const GameRules& rules, const Era& era, Pool pool)
{
    if (pool == Pool::Main)
        return era.mainCount;
    return rules.hasSecondPool() ? era.secondCount : 0;
}

Status checkRules(const GameRules& rules)
{
    if (rules.title.size() > MaxGameTitleLength)
        return refuse(
            QStringLiteral("The title is longer than %1 characters.").arg(MaxGameTitleLength));
    if (rules.secondName.size() > MaxPoolNameLength)
        return refuse(QStringLiteral("The second pool's name is longer than %1 characters.")
                          .arg(MaxPoolNameLength));
    if (rules.eras.empty())
        return refuse(QStringLiteral("The game has no rules (no era)."));
    if (rules.eras.size() > std::size_t(MaxEras))
        return refuse(QStringLiteral("The game has %1 eras; at most %2 are kept.")
                          .arg(rules.eras.size())
                          .arg(MaxEras));
    if (rules.eras.front().from.isValid())
        return refuse(QStringLiteral("The first era has a start date; it holds from the first "
                                     "draw."));
    for (std::size_t i = 0; i < rules.eras.size(); ++i) {
        if (i > 0) {
            const QDate from = rules.eras[i].from;
            if (!isGameDate(from))
                return refuse(QStringLiteral("Era %1 has no valid start date.").arg(i + 1));
            if (i > 1 && from <= rules.eras[i - 1].from)
                return refuse(QStringLiteral("The eras are not in date order: %1 comes after %2.")
                                  .arg(from.toString(Qt::ISODate),
                                       rules.eras[i - 1].from.toString(Qt::ISODate)));
        }
        if (Status fault = checkEra(rules, i))
            return fault;
    }
    for (int line = 1; line < int(rules.drawDays.size()); ++line) {
        const DrawDay& day = rules.drawDays[std::size_t(line)];
        if (day.column1 < 0 || day.column1 > 32767 || day.column0.size() > 64 * 1024 ||
            day.column0.contains(QLatin1Char('\n')) || day.column0.contains(QLatin1Char('\r')))
            return refuse(
                QStringLiteral("Draw-day line %1 is not one a database can hold.").arg(line));
    }
    if (rules.drawDays[0] != DrawDay{})
        return refuse(QStringLiteral("Draw-day line 0 is not one a database can hold."));
    return std::nullopt;
}

int eraIndexAt(const GameRules& rules, qint64 julianDay)
{
    int i = int(rules.eras.size()) - 1;
    while (i > 0 && rules.eras[std::size_t(i)].from.toJulianDay() > julianDay)
        --i;
    return i;
}

QString eraShapeText(const GameRules& rules, const Era& era)
{
    QString text = QStringLiteral("%1/%2").arg(era.mainCount).arg(era.mainTop);
    if (era.secondCount == 0)
        return text;
    if (rules.second == SecondPool::SeparateDrum)
        text +=
            QStringLiteral("+%1/%2-%3").arg(era.secondCount).arg(era.secondLow).arg(era.secondHigh);
    else if (rules.second == SecondPool::SameDrumBonus)
        text += QStringLiteral("+bonus%1").arg(era.secondCount);
    return text;
}

bool ShapeReader::number(int& value)
{
    int digits = 0;
    value = 0;
    while (digits < 2 && at < text.size() && isAsciiDigit(text[at])) {
        value = value * 10 + (text[at++].unicode() - u'0');
        ++digits;
    }
    return digits > 0;
}

bool ShapeReader::take(QStringView word)
{
    if (!text.sliced(at).startsWith(word))
        return false;
    at += word.size();
    return true;
}

Result<GameRules> parseGameShape(QStringView text)
{
    // k/n, then +k2/b, +k2/a-b or +bonusk2; numbers of one or two digits.
    ShapeReader read{text.trimmed()};
    GameRules rules;
    Era& era = rules.eras.front();
    bool fits = read.number(era.mainCount) && read.take(u"/") && read.number(era.mainTop);
    if (fits && read.take(u"+")) {
        if (read.take(u"bonus")) {
            rules.second = SecondPool::SameDrumBonus;
            fits = read.number(era.secondCount);
        } else {
            rules.second = SecondPool::SeparateDrum;
            int first = 0;
            fits = read.number(era.secondCount) && read.take(u"/") && read.number(first);
            era.secondLow = 1;
            era.secondHigh = first;
            if (fits && read.take(u"-")) {
                era.secondLow = first;
                fits = read.number(era.secondHigh);
            }
        }
    }
    if (!fits || !read.atEnd())
        return refuse(QStringLiteral("A game is written k/n, k/n+k2/b, k/n+k2/a-b or "
                                     "k/n+bonusk2, such as 5/69+1/26 or 6/59+bonus1."));
    if (rules.hasSecondPool() && era.secondCount < 1)
        return refuse(QStringLiteral("The second pool draws 1 to %1 numbers.").arg(MaxSecondCount));
    rules.title = eraShapeText(rules, era);
    if (Status fault = checkRules(rules))
        return *fault;
    return rules;
}

bool isGameDate(QDate date)
{
    return date.isValid() && date.toJulianDay() >= FirstGameDay &&
           date.toJulianDay() <= LastGameDay;
}
