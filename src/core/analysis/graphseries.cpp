#include "core/analysis/graphseries.h"

#include "core/common/textformat.h"

QString graphTitle(CountMode mode, int recordCount, const QString& dbTitle)
{
    const QString statistic = mode == CountMode::TimesDrawn
                                  ? QStringLiteral("No. times drawn in")
                                  : QStringLiteral("No. draws since drawn/not drawn in");
    return statistic + numStr(recordCount) + QStringLiteral(" draws. ") + dbTitle;
}

QString graphTitle(CountMode mode, int recordCount, const QString& dbTitle, const QString& poolName,
                   const QString& period)
{
    const QString statistic = mode == CountMode::TimesDrawn
                                  ? QStringLiteral("No. times drawn in")
                                  : QStringLiteral("No. draws since drawn/not drawn in");
    QString title = statistic + numStr(recordCount) + QStringLiteral(" draws");
    if (!period.isEmpty())
        title += QStringLiteral(", ") + period;
    title += QStringLiteral(". ") + dbTitle;
    return poolName.isEmpty() ? title : poolName + QStringLiteral(": ") + title;
}

QString poolHeading(const GameRules& rules, Pool pool)
{
    if (!rules.hasSecondPool())
        return {};
    return pool == Pool::Main ? QStringLiteral("Main numbers") : secondPoolName(rules);
}

BarSeries graphSeries(const std::vector<NumberFigure>& sorted, const QString& title)
{
    BarSeries series;
    series.title = title;
    for (const NumberFigure& row : sorted) {
        series.labels.append(QString::number(row.number));
        series.values.append(row.figure);
    }
    return series;
}
