#include "cli/gamesubcommand.h"
#include "cli/subcommand.h"

#include "core/analysis/backtest.h"
#include "core/common/randomengine.h"

#include <QCommandLineParser>
#include <QRegularExpression>
#include <QTextStream>

#include <optional>

namespace {

const QString StrategyOption = QStringLiteral("strategy");
const QString SetsOption = QStringLiteral("sets");
const QString SeedOption = QStringLiteral("seed");

void addOptions(QCommandLineParser& parser)
{
    parser.addPositionalArgument(QStringLiteral("file"),
                                 QStringLiteral("The game file or .LTO database."),
                                 QStringLiteral("FILE"));
    parser.addOption({StrategyOption,
                      QStringLiteral("random, hot:N, cold:N or due:N (over the last N draws), "
                                     "band:A-B (sorted positions), or set:N,N,... with "
                                     "+S,... for a second pool of its own."),
                      QStringLiteral("STRATEGY")});
    parser.addOption(
        {SetsOption, QStringLiteral("Sets played each draw (default 1)."), QStringLiteral("S")});
    parser.addOption({SeedOption,
                      QStringLiteral("Seed of the random picks (default: one chosen and "
                                     "printed)."),
                      QStringLiteral("N")});
    parser.addOption({QStringLiteral("from"),
                      QStringLiteral("First day of the period (default: the current era's "
                                     "start, or the first draw when --to is given)."),
                      QStringLiteral("yyyy-mm-dd")});
    parser.addOption({QStringLiteral("to"),
                      QStringLiteral("Last day of the period (default: the last draw)."),
                      QStringLiteral("yyyy-mm-dd")});
}

QList<int> numbersOf(const QString& text)
{
    QList<int> numbers;
    for (const QString& word : text.split(QLatin1Char(','), Qt::SkipEmptyParts))
        numbers.append(word.toInt());
    return numbers;
}

std::optional<Strategy> strategyArgument(const QString& text)
{
    static const QRegularExpression shape(
        QStringLiteral("^(?:(random)|(hot|cold|due):(\\d{1,7})|band:(\\d{1,2})-(\\d{1,2})|"
                       "set:(\\d{1,2}(?:,\\d{1,2})*)(?:\\+(\\d{1,2}(?:,\\d{1,2})*))?)$"));
    const QRegularExpressionMatch m = shape.match(text.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    Strategy s;
    if (m.hasCaptured(1)) {
        s.kind = StrategyKind::Random;
    } else if (m.hasCaptured(2)) {
        const QString kind = m.captured(2);
        s.kind = kind == QLatin1String("hot")    ? StrategyKind::Hot
                 : kind == QLatin1String("cold") ? StrategyKind::Cold
                                                 : StrategyKind::Due;
        s.lookback = m.captured(3).toInt();
    } else if (m.hasCaptured(4)) {
        s.kind = StrategyKind::Band;
        s.left = m.captured(4).toInt();
        s.right = m.captured(5).toInt();
    } else {
        s.kind = StrategyKind::Fixed;
        s.main = numbersOf(m.captured(6));
        s.second = numbersOf(m.captured(7));
    }
    return s;
}

QString fixed(double value)
{
    return QString::number(value, 'f', 4);
}

int run(const QCommandLineParser& parser, CommandContext& context)
{
    const QStringList files = parser.positionalArguments();
    if (files.size() != 1 || !parser.isSet(StrategyOption)) {
        context.err << parser.helpText();
        return 2;
    }
    BacktestRequest request;
    const std::optional<Strategy> strategy = strategyArgument(parser.value(StrategyOption));
    if (!strategy) {
        context.err << "--strategy takes random, hot:N, cold:N, due:N, band:A-B or "
                       "set:N,N,...\n";
        return 2;
    }
    request.strategy = *strategy;
    if (parser.isSet(SetsOption)) {
        bool ok = false;
        request.sets = parser.value(SetsOption).toInt(&ok);
        if (!ok || request.sets < 1 || request.sets > MaxBacktestSets) {
            context.err << "--sets takes 1 to " << MaxBacktestSets << '\n';
            return 2;
        }
    }
    if (parser.isSet(SeedOption)) {
        bool ok = false;
        request.seed = parser.value(SeedOption).toULongLong(&ok);
        if (!ok) {
            context.err << "--seed wants a whole number\n";
            return 2;
        }
    } else {
        // Printed below, so the run can be repeated.
        request.seed = RandomEngine().next();
    }
    const std::optional<Game> game = loadGameInput(context, files.first());
    if (!game)
        return 1;
    QString error;
    request.period = periodArgument(parser, *game, error);
    if (!error.isEmpty()) {
        context.err << error << '\n';
        return 2;
    }
    const Result<BacktestResult> result = runBacktest(*game, request);
    if (!result)
        return context.fail(result.failure());
    const BacktestResult& r = result.value();
    const bool second = game->rules().hasSecondPool();
    QTextStream& out = context.out;
    out << "strategy: " << strategyName(r.request.strategy) << '\n';
    out << "sets: " << r.request.sets << '\n';
    out << "seed: " << r.request.seed << '\n';
    out << "period: " << isoPeriodText(r.request.period) << '\n';
    out << "replayed: " << r.first.toString(Qt::ISODate) << " to " << r.last.toString(Qt::ISODate)
        << '\n';
    out << "draws: " << r.draws << '\n';
    out << "skipped: " << r.skipped << '\n';
    out << "mean: " << fixed(r.mean) << '\n';
    out << "expected: " << fixed(r.expected) << '\n';
    out << "interval: " << fixed(r.low) << '-' << fixed(r.high) << '\n';
    for (const MatchLevel& level : r.levels) {
        out << "match " << level.main;
        if (second)
            out << '+' << level.second;
        out << ": " << level.sets << " expected " << fixed(level.expected) << '\n';
    }
    out << "summary: " << r.summary << '\n';
    return 0;
}

} // namespace

extern const Subcommand backtestCommand{
    "backtest",
    "backtest FILE --strategy random|hot:N|cold:N|due:N|band:A-B|set:N,N,... [--sets S] "
    "[--seed S] [--from DATE] [--to DATE]   a strategy replayed as of every draw from the draws "
    "before it, its mean main matches a set against chance",
    addOptions, run};
