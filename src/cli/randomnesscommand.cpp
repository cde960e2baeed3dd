#include "cli/gamesubcommand.h"
#include "cli/subcommand.h"

#include "core/analysis/randomness.h"

#include <QCommandLineParser>
#include <QStringList>
#include <QTextStream>

namespace {

const QString PoolOption = QStringLiteral("pool");

void addOptions(QCommandLineParser& parser)
{
    parser.addPositionalArgument(QStringLiteral("file"),
                                 QStringLiteral("The game file or .LTO database."),
                                 QStringLiteral("FILE"));
    parser.addOption({PoolOption, QStringLiteral("The pool: main (default) or second."),
                      QStringLiteral("main|second")});
    parser.addOption({QStringLiteral("from"),
                      QStringLiteral("First day of the period (default: the current era's "
                                     "start, or the first draw when --to is given)."),
                      QStringLiteral("yyyy-mm-dd")});
    parser.addOption({QStringLiteral("to"),
                      QStringLiteral("Last day of the period (default: the last draw)."),
                      QStringLiteral("yyyy-mm-dd")});
}

QString fixed(double value, int places = 4)
{
    return QString::number(value, 'f', places);
}

QString pairsText(const std::vector<PairFigure>& pairs)
{
    QStringList words;
    for (const PairFigure& pair : pairs)
        words << QStringLiteral("%1-%2:%3").arg(pair.first).arg(pair.second).arg(pair.count);
    return words.join(QLatin1Char(' '));
}

int run(const QCommandLineParser& parser, CommandContext& context)
{
    const QStringList files = parser.positionalArguments();
    if (files.size() != 1) {
        context.err << parser.helpText();
        return 2;
    }
    QString error;
    const std::optional<Pool> chosenPool = poolArgument(parser, error);
    if (!chosenPool) {
        context.err << error << '\n';
        return 2;
    }
    const Pool pool = *chosenPool;
    const std::optional<Game> game = loadGameInput(context, files.first());
    if (!game)
        return 1;
    const Period period = periodArgument(parser, *game, error);
    if (!error.isEmpty()) {
        context.err << error << '\n';
        return 2;
    }
    const Result<RandomnessReport> report = analyseRandomness(*game, pool, period);
    if (!report)
        return context.fail(report.failure());
    const RandomnessReport& r = report.value();
    QTextStream& out = context.out;
    out << "pool: "
        << (pool == Pool::Main ? QStringLiteral("main")
                               : QStringLiteral("second (%1)").arg(secondPoolName(game->rules())))
        << '\n';
    out << "period: " << isoPeriodText(r.period) << '\n';
    out << "tested: " << r.coverage << '\n';
    out << "draws: " << r.tested.draws << '\n';
    out << "chi2: " << fixed(r.counts.corrected) << '\n';
    out << "pearson: " << fixed(r.counts.pearson) << '\n';
    out << "df: " << r.counts.df << '\n';
    out << "p: " << QString::number(r.counts.p, 'g', 6) << '\n';
    out << "expected-count: " << fixed(r.counts.expected) << " sd " << fixed(r.counts.sd) << '\n';
    out << "beyond2sd: " << r.deviations.beyond2.size() << " expected "
        << fixed(r.deviations.expected2) << '\n';
    out << "beyond3sd: " << r.deviations.beyond3.size() << " expected "
        << fixed(r.deviations.expected3) << '\n';
    if (!r.deviations.beyond2.empty()) {
        QStringList words;
        for (const NumberDeviation& row : r.deviations.beyond2)
            words << QStringLiteral("%1:%2").arg(row.number).arg(fixed(row.z, 2));
        out << "numbers-beyond2sd: " << words.join(QLatin1Char(' ')) << '\n';
    }
    if (r.gaps.testable) {
        out << "gaps: " << r.gaps.gaps << " mean " << fixed(r.gaps.meanGap) << " expected "
            << fixed(r.gaps.expectedMeanGap) << " longest " << r.gaps.longest << '\n';
        out << "gaps-chi2: " << fixed(r.gaps.chiSquare) << '\n';
        out << "gaps-df: " << r.gaps.df << '\n';
        out << "gaps-p: " << QString::number(r.gaps.p, 'g', 6) << '\n';
    } else {
        out << "gaps: too few to test\n";
    }
    if (r.pairs.testable) {
        out << "pairs-expected: " << fixed(r.pairs.expected) << '\n';
        out << "pairs-most: " << pairsText(r.pairs.most) << '\n';
        out << "pairs-least: " << pairsText(r.pairs.least) << '\n';
    }
    out << "pairs-beyond-chance: " << r.pairs.beyondChance.size() << '\n';
    if (!r.pairs.beyondChance.empty())
        out << "beyond-chance-pairs: " << pairsText(r.pairs.beyondChance) << '\n';
    out << "summary: " << r.summary << '\n';
    return 0;
}

} // namespace

extern const Subcommand randomnessCommand{
    "randomness",
    "randomness FILE [--pool main|second] [--from DATE] [--to DATE]   whether the draws depart "
    "from chance: the counts (chi-square corrected for drawing without replacement), the "
    "numbers beyond 2 and 3 sd, the gaps and the pairs",
    addOptions, run};
