// Runs the benchmarks through a reporter that keeps their times and prints
// one table of each action against its floor measured in the same run.

#include "benchmarks.h"
#include "fixtures.h"

#include "core/database/ltofile.h"
#include "core/game/gamefile.h"

#include <QFile>
#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

// CPU time per iteration of every repetition, by benchmark name ("load/2000").
class CollectingReporter final : public benchmark::BenchmarkReporter {
public:
    bool ReportContext(const Context&) override { return true; }

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred || run.iterations == 0)
                continue;
            std::string name = run.run_name.function_name;
            if (!run.run_name.args.empty())
                name += '/' + run.run_name.args;
            m_times[name].push_back(run.cpu_accumulated_time / double(run.iterations));
        }
    }

    // The median over the repetitions, in seconds.
    std::optional<double> seconds(const std::string& name) const
    {
        const auto it = m_times.find(name);
        if (it == m_times.end() || it->second.empty())
            return std::nullopt;
        std::vector<double> times = it->second;
        std::sort(times.begin(), times.end());
        const std::size_t n = times.size();
        return n % 2 ? times[n / 2] : (times[n / 2 - 1] + times[n / 2]) / 2;
    }

private:
    std::map<std::string, std::vector<double>> m_times;
};

// An action against its floor; `limit` 0 marks a row shown for information.
struct Pairing {
    QString action;
    std::string actionBench;
    QString baseline;
    std::string baselineBench;
    double limit;
};

const std::vector<Pairing>& pairings()
{
    static const std::vector<Pairing> rows = {
        {QStringLiteral("load 2000 x 10 .LTO from memory"), "load/2000",
         QStringLiteral("split at commas and line ends"), "split_fields/2000", 3.0},
        {QStringLiteral("save 2000 records to memory"), "save",
         QStringLiteral("std::to_chars, same cells"), "format_cells", 1.5},
        {QStringLiteral("save 2000 records to memory"), "save",
         QStringLiteral("write the prepared bytes"), "write_prepared", 0},
        {QStringLiteral("countPool + sortPool, 2000 draws, times drawn"), "count_sort/1",
         QStringLiteral("bare counting loop"), "bare_count", 2.0},
        {QStringLiteral("countPool + sortPool, 2000 draws, draws since"), "count_sort/0",
         QStringLiteral("bare counting loop"), "bare_count", 2.0},
        {QStringLiteral("check winners, 10 numbers, minimum 3"), "check_winners",
         QStringLiteral("64-bit mask scan"), "mask_scan", 2.0},
        {QStringLiteral("hot/cold/due, last 52 and all draws"), "hot_cold_due",
         QStringLiteral("countPool, same draws"), "count_same_records", 2.0},
        {QStringLiteral("Select All 10/60 + 10-set Calculate, sorted"), "pick_select_calculate",
         QStringLiteral("60 random engine calls"), "random_calls", 10.0},
        {QStringLiteral("money sheet Calculate, 105 rows"), "money_sheet",
         QStringLiteral("sum 105 integers"), "sum_integers", 50.0},
        {QStringLiteral("database printout layout, 2000 draws"), "printout_layout",
         QStringLiteral("QString::number, same numbers"), "format_numbers", 3.0},
        {QStringLiteral("count kept sets 6/49, every filter"), "filter_count/0",
         QStringLiteral("walk all 13,983,816 sets, one test each"), "walk_sets", 0.1},
        {QStringLiteral("count kept sets 10/99, every filter at its loosest"), "filter_count/1",
         QStringLiteral("walk all 13,983,816 sets of 6/49"), "walk_sets", 0},
        {QStringLiteral("scaling: load 2000 records"), "load/2000",
         QStringLiteral("load 1000 records"), "load/1000", 2.2},
        {QStringLiteral("scaling: load 500 records"), "load/500",
         QStringLiteral("load 1000 records"), "load/1000", 0},
        {QStringLiteral("scaling: load 250 records"), "load/250",
         QStringLiteral("load 1000 records"), "load/1000", 0},
        {QStringLiteral("open 100,000-draw 5/69+1/26 game file"), "game_open",
         QStringLiteral("SQLite rows into plain integers"), "sqlite_rows", 3.0},
        {QStringLiteral("game statistics, all draws, times drawn"), "game_stats/1",
         QStringLiteral("bare counting loop"), "bare_game_count", 2.0},
        {QStringLiteral("game statistics, all draws, draws since"), "game_stats/0",
         QStringLiteral("bare counting loop"), "bare_game_count", 2.0},
        {QStringLiteral("game check winners, 5 + 1 numbers, minimum 3"), "game_check",
         QStringLiteral("two-word mask scan"), "two_word_mask_scan", 2.0},
    };
    return rows;
}

QString duration(double seconds)
{
    if (seconds >= 1)
        return QString::number(seconds, 'f', 2) + QStringLiteral(" s");
    if (seconds >= 1e-3)
        return QString::number(seconds * 1e3, 'f', 2) + QStringLiteral(" ms");
    if (seconds >= 1e-6)
        return QString::number(seconds * 1e6, 'f', 2) + QStringLiteral(" µs");
    return QString::number(seconds * 1e9, 'f', 1) + QStringLiteral(" ns");
}

QString ratioText(double ratio)
{
    return QString::number(ratio, 'f', 2) + QStringLiteral("×");
}

// One line of the table: action, time, baseline, ratio, target, result.
using Row = std::array<QString, 6>;

const QString Met = QStringLiteral("met");
const QString Missed = QStringLiteral("missed");
const QString NotMeasured = QStringLiteral("not measured yet");

Row pairingRow(const Pairing& p, const CollectingReporter& times)
{
    const std::optional<double> action = times.seconds(p.actionBench);
    const std::optional<double> baseline = times.seconds(p.baselineBench);
    const QString target =
        p.limit > 0 ? QStringLiteral("≤ ") + QString::number(p.limit) + QStringLiteral("×")
                    : QStringLiteral("-");
    if (!action || !baseline || *baseline <= 0)
        return {p.action,   QStringLiteral("-"),
                p.baseline, QStringLiteral("-"),
                target,     p.limit > 0 ? NotMeasured : QStringLiteral("-")};
    const double ratio = *action / *baseline;
    const QString result = p.limit <= 0       ? QStringLiteral("(info)")
                           : ratio <= p.limit ? Met
                                              : Missed;
    return {p.action,
            duration(*action),
            duration(*baseline) + QLatin1Char(' ') + p.baseline,
            ratioText(ratio),
            target,
            result};
}

// Rows measured outside this program (whole processes), one per line with
// the six fields separated by tabs.
QList<Row> extraRows(const QString& path)
{
    QList<Row> rows;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
        return rows;
    }
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.isEmpty())
            continue;
        const QStringList fields = line.split(QLatin1Char('\t'));
        Row row;
        for (int i = 0; i < int(row.size()); ++i)
            row[std::size_t(i)] = fields.value(i);
        rows.append(row);
    }
    return rows;
}

void printTable(const QList<Row>& rows)
{
    const Row heading = {
        QStringLiteral("action"), QStringLiteral("time"),   QStringLiteral("baseline (same run)"),
        QStringLiteral("ratio"),  QStringLiteral("target"), QStringLiteral("result")};
    std::array<qsizetype, 6> widths{};
    for (const Row& row : QList<Row>{heading} + rows)
        for (std::size_t i = 0; i < row.size(); ++i)
            widths[i] = std::max(widths[i], row[i].size());
    const auto print = [&widths](const Row& row) {
        QString line;
        for (std::size_t i = 0; i < row.size(); ++i) {
            const bool right = i == 1 || i == 3;
            const QString cell =
                right ? row[i].rightJustified(widths[i]) : row[i].leftJustified(widths[i]);
            line += cell + (i + 1 < row.size() ? QStringLiteral(" | ") : QString());
        }
        std::puts(line.trimmed().toUtf8().constData());
    };
    print(heading);
    Row rule;
    for (std::size_t i = 0; i < rule.size(); ++i)
        rule[i] = QString(widths[i], QLatin1Char('-'));
    print(rule);
    int met = 0;
    int counted = 0;
    for (const Row& row : rows) {
        print(row);
        if (row[5] == Met || row[5] == Missed || row[5] == NotMeasured) {
            ++counted;
            met += row[5] == Met ? 1 : 0;
        }
    }
    std::printf("%d of %d targets met\n", met, counted);
}

// --write-fixture=PATH:RECORDS writes the benchmarks' database for the
// whole-program measurements; a PATH ending in .drawwise gets the game of
// that many draws.
bool writeFixture(const QString& argument)
{
    const qsizetype colon = argument.lastIndexOf(QLatin1Char(':'));
    bool ok = false;
    const int records = argument.mid(colon + 1).toInt(&ok);
    const QString path = argument.left(colon);
    const bool game = isGameFileName(path);
    const int most = game ? MaxGameDraws : MaxRecords;
    if (colon <= 0 || !ok || records < 1 || records > most) {
        std::fprintf(stderr, "--write-fixture=PATH:RECORDS (1..%d)\n", most);
        return false;
    }
    if (game ? bool(saveGameFile(fixtureGame(records), path))
             : bool(saveDatabaseFile(fixtureDatabase(records), path))) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

// --verify-wheel=FILE:V:T:M checks a wheel (one set per line, numbers
// 1..V) against every M-subset of 1..V: each must meet some set in T
// numbers or more. Our own check, sharing no code with the program's.
int verifyWheel(const QString& argument)
{
    const QStringList parts = argument.split(QLatin1Char(':'));
    if (parts.size() != 4) {
        std::fputs("--verify-wheel=FILE:V:T:M\n", stderr);
        return 2;
    }
    const int v = parts[1].toInt();
    const int t = parts[2].toInt();
    const int m = parts[3].toInt();
    QFile file(parts[0]);
    if (v < 1 || v > 63 || m < 1 || m > v || t < 1 || t > m ||
        !file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        std::fputs("cannot check that wheel\n", stderr);
        return 2;
    }
    std::vector<quint64> sets;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.isEmpty() || !line.front().isDigit())
            continue; // the summary line
        quint64 set = 0;
        for (const QString& field :
             line.split(QRegularExpression(QStringLiteral("[\\s,]+")), Qt::SkipEmptyParts)) {
            const int n = field.toInt();
            if (n < 1 || n > v) {
                std::fprintf(stderr, "number out of range: %s\n", qPrintable(field));
                return 1;
            }
            set |= quint64(1) << (n - 1);
        }
        sets.push_back(set);
    }
    // Every m-subset in increasing order (Gosper's hack).
    const quint64 last = (quint64(1) << v) - 1;
    quint64 draw = (quint64(1) << m) - 1;
    quint64 draws = 0;
    while (true) {
        ++draws;
        bool hit = false;
        for (quint64 set : sets) {
            if (std::popcount(draw & set) >= t) {
                hit = true;
                break;
            }
        }
        if (!hit) {
            std::printf("missed draw:");
            for (int n = 1; n <= v; ++n)
                if (draw >> (n - 1) & 1)
                    std::printf(" %d", n);
            std::printf("\n");
            return 1;
        }
        const quint64 low = draw & (0 - draw);
        const quint64 ripple = draw + low;
        if (ripple > last || ripple == 0)
            break;
        draw = (((ripple ^ draw) >> 2) / low) | ripple;
    }
    std::printf("verified %zu sets against %llu draws\n", sets.size(),
                static_cast<unsigned long long>(draws));
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    QStringList extraFiles;
    std::vector<char*> args;
    bool fixturesOnly = false;
    for (int i = 0; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        if (arg.startsWith(QLatin1String("--extra-rows="))) {
            extraFiles.append(arg.section(QLatin1Char('='), 1));
        } else if (arg.startsWith(QLatin1String("--verify-wheel="))) {
            return verifyWheel(arg.section(QLatin1Char('='), 1));
        } else if (arg.startsWith(QLatin1String("--write-fixture="))) {
            if (!writeFixture(arg.section(QLatin1Char('='), 1)))
                return 2;
            fixturesOnly = true;
        } else {
            args.push_back(argv[i]);
        }
    }
    if (fixturesOnly)
        return 0;

    int count = int(args.size());
    args.push_back(nullptr);
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data()))
        return 2;
    registerBenchmarks();
    CollectingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    QList<Row> rows;
    for (const Pairing& p : pairings())
        rows.append(pairingRow(p, reporter));
    for (const QString& file : extraFiles)
        rows += extraRows(file);
    printTable(rows);
    return 0;
}
