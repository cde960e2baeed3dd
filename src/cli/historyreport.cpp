#include "cli/historyreport.h"

#include "core/database/csvlayout.h"
#include "core/history/historyimport.h"

#include <QTextStream>

#include <algorithm>

namespace {

QString delimiterName(QChar c)
{
    return c == QLatin1Char('\t') ? QStringLiteral("tab") : QStringLiteral("'%1'").arg(c);
}

QString headingOf(const HistoryImport& h, int column)
{
    for (const HistoryColumn& c : h.columns)
        if (c.index == column)
            return c.heading.trimmed();
    return {};
}

QString labels(const HistoryImport& h, const QList<int>& columns)
{
    QStringList out;
    for (int c : columns)
        out << historyColumnLabel(h, c);
    return out.join(QStringLiteral(", "));
}

QString kindText(SecondPool kind)
{
    switch (kind) {
    case SecondPool::SeparateDrum:
        return QStringLiteral("a drum of its own");
    case SecondPool::SameDrumBonus:
        return QStringLiteral("a bonus from the main drum");
    case SecondPool::None:
        break;
    }
    return QStringLiteral("none");
}

} // namespace

QString historyColumnLabel(const HistoryImport& history, int column)
{
    const QString heading = headingOf(history, column);
    if (history.format == HistoryFormat::Json && !heading.isEmpty())
        return QStringLiteral("key \"%1\"").arg(heading);
    if (heading.isEmpty())
        return QStringLiteral("column %1").arg(column + 1);
    return QStringLiteral("column %1 (%2)").arg(column + 1).arg(heading);
}

void printHistoryReport(QTextStream& err, const HistoryImport& h)
{
    // Nothing was read as a table: the failure says why.
    if (h.records == 0 && !h.failure.isEmpty())
        return;
    if (h.format == HistoryFormat::Json)
        err << "Read as JSON, the draws in "
            << (h.listPath.isEmpty() ? QStringLiteral("the list at the top")
                                     : QStringLiteral("\"%1\"").arg(h.listPath));
    else
        err << "Read as CSV, delimiter " << delimiterName(h.delimiter)
            << (h.header ? ", headings first" : ", no headings");
    if (!h.dateFormat.isEmpty())
        err << "; dates in " << historyColumnLabel(h, h.dateColumn) << " as " << h.dateFormat;
    err << '\n';
    if (h.dateAmbiguous)
        err << "Every date fits both " << h.dateFormat << " and " << h.otherDateFormat
            << "; read as " << h.dateFormat << " (in date order). Give --date-format to choose.\n";
    if (!h.ok())
        return;
    const GameRules& rules = h.game.rules();
    const Era& era = rules.currentEra();
    err << "Main numbers: " << labels(h, h.mainColumns) << ", " << era.mainCount << " a draw"
        << (h.packed ? " in one field" : "") << '\n';
    if (h.split.second > 0)
        err << "Split " << h.split.main << '+' << h.split.second << ": " << h.splitWhy << '\n';
    if (rules.hasSecondPool()) {
        err << "Second pool: " << secondPoolName(rules) << ", ";
        if (!h.secondColumns.isEmpty())
            err << labels(h, h.secondColumns) << ", ";
        err << "found by " << h.secondFoundBy << "; " << kindText(rules.second);
        if (!h.secondKindChosen && !h.secondKindWhy.isEmpty()) {
            const QString why = h.secondKindWhy.section(QStringLiteral(": "), 1);
            err << ": " << (why.isEmpty() ? h.secondKindWhy : why);
        }
        err << '\n';
    }
    err << (h.eras.size() == 1 ? QStringLiteral("One era")
                               : QStringLiteral("%1 eras").arg(h.eras.size()))
        << (h.erasChosen ? " as chosen" : " from the data") << ":\n";
    for (const EraProposal& p : h.eras)
        err << "  "
            << (p.era.from.isValid() ? p.era.from.toString(Qt::ISODate) : QStringLiteral("first"))
            << ' ' << eraShapeText(rules, p.era) << " (" << p.draws
            << (p.draws == 1 ? " draw" : " draws") << "): " << p.evidence.join(QStringLiteral("; "))
            << '\n';
    const QList<HistoryColumn> leftOut = h.columnsLeftOut();
    for (const HistoryColumn& c : leftOut)
        err << "Left out: " << historyColumnLabel(h, c.index) << ", " << c.why << '\n';
    if (!h.presets.isEmpty())
        err << "Drawn like the starting point" << (h.presets.size() > 1 ? "s " : " ")
            << h.presets.join(QStringLiteral(", ")) << '\n';
}

void printHistoryIssues(QTextStream& err, const HistoryImport& h)
{
    struct Line {
        const HistoryIssue* issue;
        bool warning;
    };
    std::vector<Line> lines;
    for (const HistoryIssue& i : h.refused)
        lines.push_back({&i, false});
    for (const HistoryIssue& i : h.warnings)
        lines.push_back({&i, true});
    std::stable_sort(lines.begin(), lines.end(), [](const Line& a, const Line& b) {
        return a.issue->line != b.issue->line ? a.issue->line < b.issue->line
                                              : a.issue->entry < b.issue->entry;
    });
    for (const Line& l : lines)
        err << l.issue->lineText() << '\n';
}
