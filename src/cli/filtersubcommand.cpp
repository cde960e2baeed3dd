#include "cli/filtersubcommand.h"

#include <QRegularExpression>

namespace {

std::optional<NumberRange> rangeValue(const QString& text)
{
    static const QRegularExpression shape(QStringLiteral("^(\\d{1,4})(?:-(\\d{1,4}))?$"));
    const QRegularExpressionMatch m = shape.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const int low = m.captured(1).toInt();
    return NumberRange{low, m.hasCaptured(2) ? m.captured(2).toInt() : low};
}

std::optional<QList<int>> listValue(const QString& text)
{
    static const QRegularExpression shape(QStringLiteral("^\\d{1,2}(,\\d{1,2})*$"));
    if (!shape.match(text).hasMatch())
        return std::nullopt;
    QList<int> numbers;
    for (const QString& word : text.split(QLatin1Char(',')))
        numbers.append(word.toInt());
    return numbers;
}

} // namespace

QString filterOptionHelp()
{
    return QStringLiteral("A filter every set must meet (repeat for more): sum=A-B, odd=K, "
                          "low=K (up to half the top), run<=K, decade<=K, in=N,N, out=N,N, "
                          "notpast (not a past draw's numbers).");
}

std::optional<SetFilters> parseFilterArguments(const QStringList& words, QString& error)
{
    static const QRegularExpression shape(
        QStringLiteral("^(?:(sum|odd|low|in|out)=(.+)|(run|decade)<=(\\d{1,2})|(notpast))$"));
    SetFilters filters;
    QStringList given;
    for (const QString& word : words) {
        const QRegularExpressionMatch m = shape.match(word.trimmed());
        if (!m.hasMatch()) {
            error = QStringLiteral("--filter takes sum=A-B, odd=K, low=K, run<=K, decade<=K, "
                                   "in=N,N, out=N,N or notpast, not %1")
                        .arg(word);
            return std::nullopt;
        }
        const QString name = m.hasCaptured(1)   ? m.captured(1)
                             : m.hasCaptured(3) ? m.captured(3)
                                                : m.captured(5);
        if (name != QLatin1String("in") && name != QLatin1String("out")) {
            if (given.contains(name)) {
                error = QStringLiteral("--filter %1 is given twice").arg(name);
                return std::nullopt;
            }
            given << name;
        }
        const QString value = m.hasCaptured(2) ? m.captured(2) : m.captured(4);
        if (name == QLatin1String("notpast")) {
            filters.notPast = true;
        } else if (name == QLatin1String("run")) {
            filters.longestRun = value.toInt();
        } else if (name == QLatin1String("decade")) {
            filters.mostInDecade = value.toInt();
        } else if (name == QLatin1String("in") || name == QLatin1String("out")) {
            const std::optional<QList<int>> numbers = listValue(value);
            if (!numbers) {
                error = QStringLiteral("--filter %1= takes numbers such as 7,14,21").arg(name);
                return std::nullopt;
            }
            (name == QLatin1String("in") ? filters.in : filters.out) += *numbers;
        } else {
            const std::optional<NumberRange> range = rangeValue(value);
            if (!range) {
                error = QStringLiteral("--filter %1= takes K or A-B, such as %2")
                            .arg(name, name == QLatin1String("sum") ? QStringLiteral("100-200")
                                                                    : QStringLiteral("3"));
                return std::nullopt;
            }
            (name == QLatin1String("sum")   ? filters.sum
             : name == QLatin1String("odd") ? filters.odd
                                            : filters.low) = *range;
        }
    }
    return filters;
}
