#include "cli/wheelcommand.h"

#include "core/common/numberlist.h"
#include "core/common/textformat.h"
#include "core/picking/wheel.h"
#include "core/picking/wheelbestknown.h"
#include "core/picking/wheelbounds.h"
#include "core/picking/wheelcheck.h"
#include "core/picking/wheeltext.h"

#include <QCommandLineParser>
#include <QRegularExpression>
#include <QTextStream>

#include <algorithm>
#include <numeric>
#include <optional>

namespace {

constexpr int HighestNumber = 60;
constexpr int Threads = 2;
constexpr int MostThreads = 64;

const QString NumbersName = QStringLiteral("numbers");
const QString CountName = QStringLiteral("count");

// The chosen numbers from --numbers or --count, ascending; empty when
// neither is given and they are not `required`.
Result<std::vector<int>> chosenNumbers(const QCommandLineParser& parser, bool required)
{
    if (parser.isSet(NumbersName) == parser.isSet(CountName)) {
        if (required || parser.isSet(NumbersName))
            return Failure{Message::WrongEntry};
        return std::vector<int>{};
    }
    if (parser.isSet(CountName)) {
        bool ok = false;
        const int v = parser.value(CountName).toInt(&ok);
        if (!ok || v < 1 || v > HighestNumber)
            return Failure{Message::MustBeFrom, numStr(HighestNumber), numStr(1)};
        std::vector<int> numbers(std::size_t(v), 0);
        std::iota(numbers.begin(), numbers.end(), 1);
        return numbers;
    }
    Result<std::vector<int>> numbers = parseNumberList(parser.value(NumbersName), 1, HighestNumber);
    if (numbers)
        std::sort(numbers->begin(), numbers->end());
    return numbers;
}

// "T/M" as {t, m}; {0, 0} when it does not read so.
std::pair<int, int> guarantee(const QString& text)
{
    const QStringList parts = text.split(u'/');
    if (parts.size() != 2)
        return {0, 0};
    bool okT = false, okM = false;
    const int t = parts[0].trimmed().toInt(&okT);
    const int m = parts[1].trimmed().toInt(&okM);
    return okT && okM ? std::pair{t, m} : std::pair{0, 0};
}

void addPoolOptions(QCommandLineParser& parser)
{
    parser.addOption({NumbersName, QStringLiteral("The chosen numbers, comma-separated."),
                      QStringLiteral("N1,N2,...")});
    parser.addOption({CountName, QStringLiteral("Choose the numbers 1..V."), QStringLiteral("V")});
}

void addWheelOptions(QCommandLineParser& parser)
{
    addPoolOptions(parser);
    parser.addOption(
        {QStringLiteral("pick"), QStringLiteral("Numbers in each set."), QStringLiteral("K")});
    parser.addOption({QStringLiteral("guarantee"),
                      QStringLiteral("T/M: any M drawn among the numbers meet some set in T."),
                      QStringLiteral("T/M")});
    parser.addOption(
        {QStringLiteral("max-sets"), QStringLiteral("At most S sets."), QStringLiteral("S")});
    parser.addOption({QStringLiteral("seconds"), QStringLiteral("Time limit (default 20)."),
                      QStringLiteral("X")});
    parser.addOption({QStringLiteral("seed"), QStringLiteral("Seed of the search (default 1)."),
                      QStringLiteral("N")});
    parser.addOption({QStringLiteral("threads"),
                      QStringLiteral("Searches run side by side (default 2)."),
                      QStringLiteral("N")});
}

// The summary line, with the smallest wheel known for the shape when the
// table has it.
QString summaryLine(std::size_t sets, const WheelShape& shape, const WheelCheck& check)
{
    QString line = wheelSummary(sets, wheelLowerBound(shape), check);
    if (const std::optional<int> best = bestKnownWheelSize(shape))
        line += QStringLiteral(", best known: %1").arg(*best);
    return line;
}

int runWheel(const QCommandLineParser& parser, CommandContext& context)
{
    const Result<std::vector<int>> chosen = chosenNumbers(parser, true);
    if (!chosen)
        return context.fail(chosen.failure());
    const std::vector<int>& numbers = chosen.value();
    bool ok = false;
    const int k = parser.value(QStringLiteral("pick")).toInt(&ok);
    if (!ok)
        return context.fail(Message::WrongEntry);
    const auto [t, m] = guarantee(parser.value(QStringLiteral("guarantee")));
    const WheelShape shape{int(numbers.size()), k, t, m};
    if (const Status refused = checkWheelShape(shape, HighestNumber))
        return context.fail(*refused);

    WheelOptions options;
    options.threads = Threads;
    if (parser.isSet(QStringLiteral("max-sets"))) {
        options.maxSets = parser.value(QStringLiteral("max-sets")).toInt(&ok);
        if (!ok || options.maxSets < 1)
            return context.fail(Message::WrongEntry);
    }
    if (parser.isSet(QStringLiteral("seconds"))) {
        options.seconds = parser.value(QStringLiteral("seconds")).toDouble(&ok);
        if (!ok || options.seconds <= 0)
            return context.fail(Message::WrongEntry);
    }
    if (parser.isSet(QStringLiteral("seed"))) {
        options.seed = parser.value(QStringLiteral("seed")).toULongLong(&ok);
        if (!ok)
            return context.fail(Message::WrongEntry);
    }
    if (parser.isSet(QStringLiteral("threads"))) {
        options.threads = parser.value(QStringLiteral("threads")).toInt(&ok);
        if (!ok || options.threads < 1 || options.threads > MostThreads)
            return context.fail(Message::WrongEntry);
    }
    const Result<WheelBuild> built = buildWheel(shape, options);
    if (!built)
        return context.fail(built.failure());
    const NumberSets sets = wheelNumbers(built->sets, numbers);
    const WheelCheck check = checkNumberWheel(sets, numbers, k, t, m, Threads);
    for (const QString& line : wheelSetLines(sets))
        context.out << line << '\n';
    context.out << summaryLine(sets.size(), shape, check) << '\n';
    return 0;
}

void addVerifyOptions(QCommandLineParser& parser)
{
    addPoolOptions(parser);
    parser.addPositionalArgument(QStringLiteral("FILE"),
                                 QStringLiteral("The wheel, one set a line."));
    parser.addPositionalArgument(QStringLiteral("K"), QStringLiteral("Numbers in each set."));
    parser.addPositionalArgument(QStringLiteral("T/M"), QStringLiteral("The guarantee."));
}

int runVerify(const QCommandLineParser& parser, CommandContext& context)
{
    const QStringList args = parser.positionalArguments();
    if (args.size() != 3)
        return context.fail(Message::WrongEntry);
    const Result<NumberSets> read = readWheelFile(args[0]);
    if (!read)
        return context.fail(read.failure());
    bool ok = false;
    const int k = args[1].toInt(&ok);
    if (!ok)
        return context.fail(Message::WrongEntry);
    const auto [t, m] = guarantee(args[2]);

    // Without --numbers or --count the pool is every number the sets use.
    const Result<std::vector<int>> chosen = chosenNumbers(parser, false);
    if (!chosen)
        return context.fail(chosen.failure());
    std::vector<int> pool = chosen.value();
    if (pool.empty()) {
        for (const std::vector<int>& set : read.value())
            pool.insert(pool.end(), set.begin(), set.end());
        std::sort(pool.begin(), pool.end());
        pool.erase(std::unique(pool.begin(), pool.end()), pool.end());
    }
    const int v = int(pool.size());
    if (v > 64)
        return context.fail(Message::ErrorInCalculation);
    if (const Status refused = checkWheelShape({v, k, t, m}, HighestNumber))
        return context.fail(*refused);
    const WheelCheck check = checkNumberWheel(read.value(), pool, k, t, m, Threads);
    if (!check.missed.empty())
        context.out << wheelMissedLine(check) << '\n';
    context.out << summaryLine(read->size(), {v, k, t, m}, check) << '\n';
    return check.verified() ? 0 : 1;
}

} // namespace

const Subcommand wheelCommand{
    "wheel",
    "wheel (--numbers N1,N2,... | --count V) --pick K --guarantee T/M [--max-sets S] "
    "[--seconds X] [--seed N] [--threads N]   an abbreviated wheel with its proof",
    addWheelOptions, runWheel};

const Subcommand verifyWheelCommand{"verify-wheel",
                                    "verify-wheel FILE K T/M [--numbers N1,N2,... | --count V]   "
                                    "checks a wheel file against every draw",
                                    addVerifyOptions, runVerify};
