#include "benchmarks.h"

#include "fixtures.h"

#include "core/analysis/checkwinners.h"
#include "core/analysis/hotcold.h"
#include "core/common/randomengine.h"
#include "core/common/settings.h"
#include "core/database/countsummary.h"
#include "core/database/databaseprintout.h"
#include "core/database/ltofile.h"
#include "core/database/numbercounts.h"
#include "core/game/gamecheck.h"
#include "core/game/gamefile.h"
#include "core/game/ltoconvert.h"
#include "core/game/poolstats.h"
#include "core/game/setfilter.h"
#include "core/investment/moneysheet.h"
#include "core/picking/picker.h"

#include <QBuffer>
#include <QStringList>
#include <QTemporaryDir>

#include <bit>

#include <sqlite3.h>

#include <benchmark/benchmark.h>

#include <array>
#include <charconv>
#include <chrono>
#include <string_view>
#include <vector>

namespace {

constexpr int Records = 2000;

const DrawDatabase& database()
{
    static const DrawDatabase db = fixtureDatabase(Records);
    return db;
}

// The database as the program holds it once opened.
const Game& databaseGame()
{
    static const Game game = gameFromDatabase(database()).value();
    return game;
}

// The bare loops below walk the draws as the game stores them.
struct DrawBytes {
    const quint8* bytes;
    std::size_t stride;
    int draws;
    int picks;
};

DrawBytes drawBytes(const Game& game)
{
    return {game.numberBytes().data(), std::size_t(game.stride()), game.drawCount(),
            game.rules().currentEra().mainCount};
}

// --- load -------------------------------------------------------------------

void loadDatabase(benchmark::State& state)
{
    const QByteArray bytes = fixtureDatabaseFile(int(state.range(0)));
    for (auto _ : state) {
        Result<LoadedDatabase> loaded = readDatabase(QByteArrayView(bytes));
        benchmark::DoNotOptimize(loaded);
        if (!loaded)
            state.SkipWithError("the fixture did not parse");
    }
}

// The floor of any reader: every byte looked at once, every field cut out.
void splitFields(benchmark::State& state)
{
    const QByteArray bytes = fixtureDatabaseFile(int(state.range(0)));
    std::vector<std::string_view> views;
    views.reserve(std::size_t(bytes.size()) / 2);
    for (auto _ : state) {
        views.clear();
        const char* p = bytes.constData();
        const char* const end = p + bytes.size();
        const char* start = p;
        for (; p < end; ++p) {
            const char c = *p;
            if (c == ',' || c == '\r' || c == '\n') {
                views.emplace_back(start, std::size_t(p - start));
                start = p + 1;
            }
        }
        if (start < end)
            views.emplace_back(start, std::size_t(end - start));
        benchmark::DoNotOptimize(views.data());
        benchmark::ClobberMemory();
    }
}

// --- save -------------------------------------------------------------------

void saveDatabase(benchmark::State& state)
{
    const DrawDatabase& db = database();
    for (auto _ : state) {
        QByteArray out;
        QBuffer buffer(&out);
        buffer.open(QIODevice::WriteOnly);
        const Status failed = writeDatabase(db, buffer);
        benchmark::DoNotOptimize(out.data());
        if (failed)
            state.SkipWithError("the write failed");
    }
}

// Only the device: shown beside the save to tell formatting from writing.
void writePrepared(benchmark::State& state)
{
    const QByteArray prepared = databaseBytes(database());
    for (auto _ : state) {
        QByteArray out;
        QBuffer buffer(&out);
        buffer.open(QIODevice::WriteOnly);
        buffer.write(prepared);
        benchmark::DoNotOptimize(out.data());
    }
}

// What any writer of these bytes must do at least: every cell through
// std::to_chars into one buffer, dates through the standard calendar, with
// no device and no checks. The save's floor.
void formatCells(benchmark::State& state)
{
    const DrawDatabase& db = database();
    std::vector<char> out(std::size_t(db.recordCount()) * MaxColumns * 13 + 16);
    for (auto _ : state) {
        char* p = out.data();
        for (const Record& rec : db.records()) {
            for (int c = 0; c < MaxColumns; ++c) {
                const Cell& cell = rec[std::size_t(c)];
                if (c > 0)
                    *p++ = ',';
                if (cell.isNumber()) {
                    p = std::to_chars(p, p + 12, cell.toNumber()).ptr;
                } else if (cell.isDate()) {
                    const std::chrono::year_month_day ymd{std::chrono::sys_days{
                        std::chrono::days{cell.toDate().toJulianDay() - 2440588}}};
                    *p++ = '#';
                    p = std::to_chars(p, p + 5, int(ymd.year())).ptr;
                    for (const unsigned part : {unsigned(ymd.month()), unsigned(ymd.day())}) {
                        *p++ = '-';
                        if (part < 10)
                            *p++ = '0';
                        p = std::to_chars(p, p + 3, part).ptr;
                    }
                    *p++ = '#';
                }
            }
            *p++ = '\r';
            *p++ = '\n';
        }
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
}

// --- statistics ---------------------------------------------------------------

void countAndSort(benchmark::State& state)
{
    const Game& game = databaseGame();
    const auto mode = CountMode(state.range(0));
    for (auto _ : state) {
        const std::vector<NumberFigure> sorted =
            sortPool(countPool(game, Pool::Main, Period::allDraws(), mode), false);
        benchmark::DoNotOptimize(sorted.data());
    }
}

void bareCount(benchmark::State& state)
{
    const DrawBytes d = drawBytes(databaseGame());
    for (auto _ : state) {
        std::array<int, 64> counts{};
        const quint8* p = d.bytes;
        for (int r = 0; r < d.draws; ++r, p += d.stride)
            for (int c = 0; c < d.picks; ++c)
                ++counts[p[c] & 63u];
        benchmark::DoNotOptimize(counts);
    }
}

// --- check winners ------------------------------------------------------------

const QStringList& checkedNumbers()
{
    static const QStringList boxes = {
        QStringLiteral("3"),  QStringLiteral("8"),  QStringLiteral("14"), QStringLiteral("21"),
        QStringLiteral("27"), QStringLiteral("33"), QStringLiteral("40"), QStringLiteral("46"),
        QStringLiteral("52"), QStringLiteral("59")};
    return boxes;
}

void checkWinnersAction(benchmark::State& state)
{
    const Game& game = databaseGame();
    for (auto _ : state) {
        Result<CheckSearch> search = searchWinners(game, checkedNumbers(), 3, Period::allDraws());
        benchmark::DoNotOptimize(search);
        if (!search)
            state.SkipWithError("the search was refused");
    }
}

void maskScan(benchmark::State& state)
{
    const DrawBytes d = drawBytes(databaseGame());
    quint64 mask = 0;
    for (const QString& box : checkedNumbers())
        mask |= quint64(1) << box.toInt();
    for (auto _ : state) {
        int matched = 0;
        const quint8* p = d.bytes;
        for (int r = 0; r < d.draws; ++r, p += d.stride) {
            int hits = 0;
            for (int c = 0; c < d.picks; ++c)
                hits += int((mask >> (p[c] & 63u)) & 1);
            matched += hits >= 3 ? 1 : 0;
        }
        benchmark::DoNotOptimize(matched);
    }
}

// --- hot, cold and due ----------------------------------------------------------

void hotColdDue(benchmark::State& state)
{
    const Game& game = databaseGame();
    for (auto _ : state) {
        GroupTable table{};
        const Status failed = computeGroups(game, LongestPeriod, Period::allDraws(), table);
        benchmark::DoNotOptimize(table);
        benchmark::DoNotOptimize(failed);
    }
}

// The same draws: the whole history for the due group, the last 52 for hot
// and cold.
void countSameRecords(benchmark::State& state)
{
    const Game& game = databaseGame();
    const Period last = Period::lastDraws(game, LongestPeriod);
    for (auto _ : state) {
        const PoolFigures since =
            countPool(game, Pool::Main, Period::allDraws(), CountMode::DrawsSince);
        const PoolFigures drawn = countPool(game, Pool::Main, last, CountMode::TimesDrawn);
        benchmark::DoNotOptimize(since);
        benchmark::DoNotOptimize(drawn);
    }
}

// --- Pick-a-Winner ------------------------------------------------------------

// Select All of 10 from 60, then ten sets from sorted positions 1..25 of the
// times drawn, as the buttons do without the ball animation.
void selectAndCalculate(benchmark::State& state)
{
    const Game& game = databaseGame();
    // Counted once beforehand, as the window's shared figures are.
    const PoolFigures counts =
        countPool(game, Pool::Main, Period::allDraws(), CountMode::TimesDrawn);
    const PickContext context{game, CountMode::TimesDrawn, Period::allDraws(), 10, &counts};
    RandomEngine random(7);
    for (auto _ : state) {
        PickOutcome all = selectAllSets({10, 60, 10, 1, 60}, game.rules(), random);
        PickOutcome sets =
            calculateSets({10, 60, 10, 1, 25}, PickMode::SortedPositions, false, context, random);
        benchmark::DoNotOptimize(all);
        benchmark::DoNotOptimize(sets);
        if (all.end != PickEnd::Drawn || sets.end != PickEnd::Drawn)
            state.SkipWithError("nothing was drawn");
    }
}

void randomCalls(benchmark::State& state)
{
    RandomEngine random(7);
    for (auto _ : state) {
        int sum = 0;
        for (int i = 0; i < 60; ++i)
            sum += random.oneTo(60);
        benchmark::DoNotOptimize(sum);
    }
}

// --- money sheet ------------------------------------------------------------------

void moneySheetCalculate(benchmark::State& state)
{
    MoneySheet sheet = fixtureMoneySheet();
    for (auto _ : state) {
        calculateSheet(sheet);
        benchmark::DoNotOptimize(sheet.total);
    }
}

void sumIntegers(benchmark::State& state)
{
    std::array<qint64, SheetRows> amounts{};
    const MoneySheet sheet = fixtureMoneySheet();
    for (int r = 1; r <= SheetRows; ++r)
        amounts[std::size_t(r - 1)] = sheet.row(r).cents.value_or(0);
    for (auto _ : state) {
        benchmark::DoNotOptimize(amounts.data());
        qint64 sum = 0;
        for (qint64 a : amounts)
            sum += a;
        benchmark::DoNotOptimize(sum);
    }
}

// --- database printout ----------------------------------------------------------------

void printoutLayout(benchmark::State& state)
{
    const Game& game = databaseGame();
    const PoolFigures counts =
        countPool(game, Pool::Main, Period::allDraws(), CountMode::TimesDrawn);
    const QStringList summary =
        statsSummary(sortPool(counts, false), CountMode::TimesDrawn, BenchPicks);
    for (auto _ : state) {
        Printout printout = databasePrintout(game, counts, summary, LinesPerPage);
        benchmark::DoNotOptimize(printout);
    }
}

void formatNumbers(benchmark::State& state)
{
    const DrawBytes d = drawBytes(databaseGame());
    for (auto _ : state) {
        const quint8* p = d.bytes;
        for (int r = 0; r < d.draws; ++r, p += d.stride) {
            for (int c = 0; c < d.picks; ++c) {
                QString s = QString::number(p[c]);
                benchmark::DoNotOptimize(s);
            }
        }
    }
}

// --- games ------------------------------------------------------------------------

constexpr int GameDraws = 100000;

const Game& bigGame()
{
    static const Game game = fixtureGame(GameDraws);
    return game;
}

// The game's file, written once for the process.
const QString& bigGameFile()
{
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString file = dir.filePath(QStringLiteral("bench.drawwise"));
        if (saveGameFile(bigGame(), file))
            return QString();
        return file;
    }();
    return path;
}

void openGame(benchmark::State& state)
{
    const QString& path = bigGameFile();
    for (auto _ : state) {
        Result<Game> game = readGameFile(path);
        benchmark::DoNotOptimize(game);
        if (!game)
            state.SkipWithError("the game file did not open");
    }
}

// The floor of any reader of the file: its rows through the SQLite library
// into plain integers, nothing checked.
void sqliteRows(benchmark::State& state)
{
    const QByteArray path = bigGameFile().toLocal8Bit();
    std::vector<int> values;
    for (auto _ : state) {
        sqlite3* db = nullptr;
        sqlite3_stmt* rows = nullptr;
        if (sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX,
                            nullptr) != SQLITE_OK ||
            sqlite3_prepare_v2(db, "SELECT day, main, second FROM draws", -1, &rows, nullptr) !=
                SQLITE_OK)
            state.SkipWithError("SQLite could not read the file");
        values.clear();
        values.reserve(std::size_t(GameDraws) * 7);
        while (sqlite3_step(rows) == SQLITE_ROW) {
            values.push_back(sqlite3_column_int(rows, 0));
            for (int c = 1; c <= 2; ++c) {
                const auto* bytes = static_cast<const quint8*>(sqlite3_column_blob(rows, c));
                const int size = sqlite3_column_bytes(rows, c);
                for (int i = 0; i < size; ++i)
                    values.push_back(bytes[i]);
            }
        }
        sqlite3_finalize(rows);
        sqlite3_close(db);
        benchmark::DoNotOptimize(values.data());
    }
}

void gameStatistics(benchmark::State& state)
{
    const Game& game = bigGame();
    const auto mode = CountMode(state.range(0));
    for (auto _ : state) {
        const std::vector<NumberFigure> sorted =
            sortPool(countPool(game, Pool::Main, Period::allDraws(), mode), false);
        benchmark::DoNotOptimize(sorted.data());
    }
}

void bareGameCount(benchmark::State& state)
{
    const Game& game = bigGame();
    const quint8* const bytes = game.numberBytes().data();
    const std::size_t stride = std::size_t(game.stride());
    const int draws = game.drawCount();
    for (auto _ : state) {
        std::array<int, 128> counts{};
        const quint8* p = bytes;
        for (int d = 0; d < draws; ++d, p += stride)
            for (int i = 0; i < 5; ++i)
                ++counts[p[i] & 127u];
        benchmark::DoNotOptimize(counts);
    }
}

const QList<int> GameChecked = {3, 14, 27, 41, 66};

void gameCheckWinners(benchmark::State& state)
{
    const Game& game = bigGame();
    for (auto _ : state) {
        Result<GameCheck> check = checkGameWinners(game, GameChecked, {9}, 3, 0);
        benchmark::DoNotOptimize(check);
        if (!check)
            state.SkipWithError("the search was refused");
    }
}

// Numbers to 99 take two 64-bit words.
void twoWordMaskScan(benchmark::State& state)
{
    const Game& game = bigGame();
    quint64 mask[2] = {0, 0};
    for (int n : GameChecked)
        mask[n >> 6] |= quint64(1) << (n & 63);
    const quint64 second = quint64(1) << 9;
    const quint8* const bytes = game.numberBytes().data();
    const std::size_t stride = std::size_t(game.stride());
    const int draws = game.drawCount();
    for (auto _ : state) {
        int matched = 0;
        const quint8* p = bytes;
        for (int d = 0; d < draws; ++d, p += stride) {
            int hits = 0;
            for (int i = 0; i < 5; ++i)
                hits += int((mask[(p[i] >> 6) & 1] >> (p[i] & 63)) & 1);
            const int secondHits = int((second >> (p[5] & 63)) & 1);
            matched += hits >= 3 ? 1 + secondHits : 0;
        }
        benchmark::DoNotOptimize(matched);
    }
}

// --- set filters ------------------------------------------------------------------

// 6 of 49 with every filter that shapes a set; 10 of 99 with every filter
// at its loosest, the most figures the count follows.
void filterCount(benchmark::State& state)
{
    const bool big = state.range(0) == 1;
    const SetShape shape = big ? SetShape{10, 99} : SetShape{6, 49};
    SetFilters filters;
    filters.sum = big ? NumberRange{0, 945} : NumberRange{100, 200};
    filters.odd = big ? NumberRange{0, 10} : NumberRange{2, 4};
    filters.low = big ? NumberRange{0, 10} : NumberRange{2, 4};
    filters.longestRun = big ? 9 : 2;
    filters.mostInDecade = big ? 9 : 2;
    for (auto _ : state) {
        const Result<FilterShare> share = countKeptSets(filters, shape);
        benchmark::DoNotOptimize(share);
        if (!share)
            state.SkipWithError("the filters were refused");
    }
}

// Counting by looking at every set: all 13,983,816 sets of 6 of 49 in
// order (Gosper's hack), one test of each.
void walkSets(benchmark::State& state)
{
    // Numbers 1..49 at bits 0..48; the odd ones at the even bits.
    const quint64 odd = 0x5555555555555555ULL & ((quint64(1) << 49) - 1);
    const quint64 end = quint64(1) << 49;
    for (auto _ : state) {
        quint64 kept = 0;
        quint64 set = (quint64(1) << 6) - 1;
        while (set < end) {
            kept += std::popcount(set & odd) == 3 ? 1 : 0;
            const quint64 low = set & (0 - set);
            const quint64 ripple = set + low;
            set = (((ripple ^ set) >> 2) / low) | ripple;
        }
        benchmark::DoNotOptimize(kept);
    }
}

} // namespace

void registerBenchmarks()
{
    for (int records : {250, 500, 1000, 2000})
        benchmark::RegisterBenchmark("load", loadDatabase)->Arg(records);
    benchmark::RegisterBenchmark("split_fields", splitFields)->Arg(Records);
    benchmark::RegisterBenchmark("save", saveDatabase);
    benchmark::RegisterBenchmark("write_prepared", writePrepared);
    benchmark::RegisterBenchmark("format_cells", formatCells);
    benchmark::RegisterBenchmark("count_sort", countAndSort)
        ->Arg(int(CountMode::TimesDrawn))
        ->Arg(int(CountMode::DrawsSince));
    benchmark::RegisterBenchmark("bare_count", bareCount);
    benchmark::RegisterBenchmark("check_winners", checkWinnersAction);
    benchmark::RegisterBenchmark("mask_scan", maskScan);
    benchmark::RegisterBenchmark("hot_cold_due", hotColdDue);
    benchmark::RegisterBenchmark("count_same_records", countSameRecords);
    benchmark::RegisterBenchmark("pick_select_calculate", selectAndCalculate);
    benchmark::RegisterBenchmark("random_calls", randomCalls);
    benchmark::RegisterBenchmark("money_sheet", moneySheetCalculate);
    benchmark::RegisterBenchmark("sum_integers", sumIntegers);
    benchmark::RegisterBenchmark("printout_layout", printoutLayout);
    benchmark::RegisterBenchmark("format_numbers", formatNumbers);
    benchmark::RegisterBenchmark("filter_count", filterCount)->Arg(0)->Arg(1);
    benchmark::RegisterBenchmark("walk_sets", walkSets);
    benchmark::RegisterBenchmark("game_open", openGame);
    benchmark::RegisterBenchmark("sqlite_rows", sqliteRows);
    benchmark::RegisterBenchmark("game_stats", gameStatistics)
        ->Arg(int(CountMode::TimesDrawn))
        ->Arg(int(CountMode::DrawsSince));
    benchmark::RegisterBenchmark("bare_game_count", bareGameCount);
    benchmark::RegisterBenchmark("game_check", gameCheckWinners);
    benchmark::RegisterBenchmark("two_word_mask_scan", twoWordMaskScan);
}
