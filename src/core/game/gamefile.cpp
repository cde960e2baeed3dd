#include "core/game/gamefile.h"

#include "core/common/savefile.h"
#include "core/game/ticketfile.h"

#include <QDir>
#include <QFile>
#include <QUrl>

#include "core/game/sqlitestatement.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <memory>

namespace {

// The version-1 layout. Dates are Julian day numbers (QDate's); a draw's
// numbers are bytes in the order drawn, one blob per pool, as many as the
// era of its date draws (the second pool's blob is empty in a game or era
// without it). One row reads in three columns: a history of 100,000 draws
// opens in a few dozen milliseconds.
const char* const Schema = R"sql(
CREATE TABLE game (
    title TEXT NOT NULL,
    second_pool TEXT NOT NULL,
    second_name TEXT NOT NULL,
    lenient INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE eras (
    from_day INTEGER,
    main_count INTEGER NOT NULL,
    main_top INTEGER NOT NULL,
    second_count INTEGER NOT NULL,
    second_low INTEGER NOT NULL,
    second_high INTEGER NOT NULL
);
CREATE TABLE draw_days (
    line INTEGER PRIMARY KEY,
    label TEXT NOT NULL,
    value INTEGER NOT NULL
);
CREATE TABLE draws (
    day INTEGER NOT NULL,
    main BLOB NOT NULL,
    second BLOB NOT NULL
);
)sql";

const char* const Tables[] = {"game", "eras", "draw_days", "draws"};
const char* const SelectDraws = "SELECT day, main, second FROM draws ORDER BY rowid";
const char* const InsertDraw = "INSERT INTO draws VALUES (?, ?, ?)";
constexpr int DrawDayLines = 10;
// The SQLite file header's magic string.
constexpr char Magic[] = "SQLite format 3";

// The second pool's kind as the file names it.
const std::array<const char*, 3> SecondPoolNames = {"none", "drum", "bonus"};

struct CloseDatabase {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
using Database = std::unique_ptr<sqlite3, CloseDatabase>;

struct FreeBytes {
    void operator()(unsigned char* bytes) const { sqlite3_free(bytes); }
};
using SerializedBytes = std::unique_ptr<unsigned char, FreeBytes>;

QString errorText(sqlite3* db)
{
    return QString::fromUtf8(sqlite3_errmsg(db));
}

Failure refuse(const QString& reason)
{
    return Failure::because(reason);
}

QString numbersText(int count)
{
    return count == 1 ? QStringLiteral("1 number") : QStringLiteral("%1 numbers").arg(count);
}

Database openInMemory()
{
    sqlite3* raw = nullptr;
    const int rc =
        sqlite3_open_v2(":memory:", &raw,
                        // One thread uses the connection: no lock around
                        // every column read.
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    Database db(raw);
    if (rc != SQLITE_OK)
        db.reset();
    return db;
}

// --- writing ------------------------------------------------------------------

bool writeRules(sqlite3* db, const GameRules& rules)
{
    Statement game = prepareStatement(db, "INSERT INTO game VALUES (?, ?, ?, ?)");
    if (!game || !bindText(game.get(), 1, rules.title) ||
        sqlite3_bind_text(game.get(), 2, SecondPoolNames[std::size_t(rules.second)], -1,
                          SQLITE_STATIC) != SQLITE_OK ||
        !bindText(game.get(), 3, rules.secondName) ||
        sqlite3_bind_int(game.get(), 4, rules.lenient ? 1 : 0) != SQLITE_OK ||
        !stepDone(game.get()))
        return false;

    Statement era = prepareStatement(db, "INSERT INTO eras VALUES (?, ?, ?, ?, ?, ?)");
    if (!era)
        return false;
    for (const Era& e : rules.eras) {
        if (e.from.isValid())
            sqlite3_bind_int64(era.get(), 1, e.from.toJulianDay());
        else
            sqlite3_bind_null(era.get(), 1);
        const int values[] = {e.mainCount, e.mainTop, e.secondCount, e.secondLow, e.secondHigh};
        for (int i = 0; i < 5; ++i)
            sqlite3_bind_int(era.get(), i + 2, values[i]);
        if (!stepDone(era.get()))
            return false;
    }

    Statement day = prepareStatement(db, "INSERT INTO draw_days VALUES (?, ?, ?)");
    if (!day)
        return false;
    for (int line = 1; line <= DrawDayLines; ++line) {
        const DrawDay& d = rules.drawDays[std::size_t(line)];
        sqlite3_bind_int(day.get(), 1, line);
        if (!bindText(day.get(), 2, d.column0))
            return false;
        sqlite3_bind_int(day.get(), 3, d.column1);
        if (!stepDone(day.get()))
            return false;
    }
    return true;
}

bool writeDraws(sqlite3* db, const Game& game)
{
    Statement insert = prepareStatement(db, InsertDraw);
    if (!insert)
        return false;
    sqlite3_stmt* s = insert.get();
    for (int d = 0; d < game.drawCount(); ++d) {
        sqlite3_bind_int64(s, 1, game.day(d));
        const std::span<const quint8> main = game.mainNumbers(d);
        const std::span<const quint8> second = game.secondNumbers(d);
        sqlite3_bind_blob(s, 2, main.data(), int(main.size()), SQLITE_STATIC);
        // A blob of no bytes, not NULL, for an era without the second pool.
        if (second.empty())
            sqlite3_bind_zeroblob(s, 3, 0);
        else
            sqlite3_bind_blob(s, 3, second.data(), int(second.size()), SQLITE_STATIC);
        if (!stepDone(s))
            return false;
    }
    return true;
}

struct Serialized {
    SerializedBytes bytes;
    sqlite3_int64 size = 0;
};

Result<Serialized> serializeGame(const Game& game)
{
    const Database db = openInMemory();
    if (!db)
        return refuse(QStringLiteral("SQLite could not open a database in memory"));
    const QByteArray pragmas =
        "PRAGMA application_id = " + QByteArray::number(GameFileApplicationId) +
        "; PRAGMA user_version = " + QByteArray::number(GameFileVersion) +
        "; PRAGMA journal_mode = OFF;";
    const bool built =
        sqlite3_exec(db.get(), pragmas.constData(), nullptr, nullptr, nullptr) == SQLITE_OK &&
        sqlite3_exec(db.get(), Schema, nullptr, nullptr, nullptr) == SQLITE_OK &&
        sqlite3_exec(db.get(), TicketSchema, nullptr, nullptr, nullptr) == SQLITE_OK &&
        sqlite3_exec(db.get(), "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK &&
        writeRules(db.get(), game.rules()) && writeDraws(db.get(), game) &&
        writeTicketTables(db.get(), game) &&
        sqlite3_exec(db.get(), "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!built)
        return refuse(QStringLiteral("SQLite could not build the game file: ") +
                      errorText(db.get()));
    Serialized out;
    out.bytes.reset(sqlite3_serialize(db.get(), "main", &out.size, 0));
    if (!out.bytes)
        return refuse(QStringLiteral("SQLite could not build the game file: out of memory"));
    return out;
}

// --- reading ------------------------------------------------------------------

class Reader {
public:
    explicit Reader(sqlite3* db) : m_db(db) {}

    Result<Game> read()
    {
        if (Status fault = checkIdentity())
            return *fault;
        for (const char* table : Tables)
            if (Status fault = checkTable(table))
                return *fault;
        GameRules rules;
        if (Status fault = readGameRow(rules))
            return *fault;
        if (Status fault = readEras(rules))
            return *fault;
        if (Status fault = readDrawDays(rules))
            return *fault;
        Result<Game> game = Game::create(std::move(rules));
        if (!game)
            return game;
        if (Status fault = readDraws(game.value()))
            return *fault;
        if (Status fault = readTickets(game.value()))
            return *fault;
        return game;
    }

private:
    // The reason a step failed: SQLite's own words on a damaged file.
    Failure stepFailure(int rc) const
    {
        if (rc == SQLITE_NOTADB)
            return refuse(QStringLiteral("it is not an SQLite database"));
        return refuse(QStringLiteral("it is damaged (%1)").arg(errorText(m_db)));
    }

    std::optional<qint64> pragma(const char* sql, Status& fault) const
    {
        const Statement s = prepareStatement(m_db, sql);
        if (!s) {
            fault = stepFailure(sqlite3_errcode(m_db));
            return std::nullopt;
        }
        const int rc = sqlite3_step(s.get());
        if (rc != SQLITE_ROW) {
            fault = stepFailure(rc);
            return std::nullopt;
        }
        return sqlite3_column_int64(s.get(), 0);
    }

    Status checkIdentity() const
    {
        Status fault;
        const std::optional<qint64> id = pragma("PRAGMA application_id", fault);
        if (!id)
            return fault;
        if (*id != GameFileApplicationId)
            return refuse(QStringLiteral("it is an SQLite database of another program, not a "
                                         "Drawwise game"));
        const std::optional<qint64> version = pragma("PRAGMA user_version", fault);
        if (!version)
            return fault;
        if (*version > GameFileVersion)
            return refuse(QStringLiteral("it was written by a newer Drawwise (game file version "
                                         "%1; this one reads version %2)")
                              .arg(*version)
                              .arg(GameFileVersion));
        if (*version < 1)
            return refuse(QStringLiteral("it has no game file version"));
        return std::nullopt;
    }

    // The tiers and tickets: all their tables or, in a file written before
    // there were tickets, none of them.
    Status readTickets(Game& game) const
    {
        int present = 0;
        for (const char* table : TicketTables)
            present += hasTable(table) ? 1 : 0;
        if (present == 0)
            return std::nullopt;
        for (const char* table : TicketTables)
            if (Status fault = checkTable(table))
                return fault;
        return readTicketTables(m_db, game);
    }

    bool hasTable(const char* table) const
    {
        const Statement s =
            prepareStatement(m_db, "SELECT 1 FROM sqlite_master WHERE name = ?1 COLLATE NOCASE");
        if (!s)
            return false;
        sqlite3_bind_text(s.get(), 1, table, -1, SQLITE_STATIC);
        return sqlite3_step(s.get()) == SQLITE_ROW;
    }

    // Our tables are plain tables: a view or a virtual table of the same
    // name would run code of the file's choosing.
    Status checkTable(const char* table) const
    {
        const Statement s = prepareStatement(
            m_db, "SELECT type, sql FROM sqlite_master WHERE name = ?1 COLLATE NOCASE");
        if (!s)
            return stepFailure(sqlite3_errcode(m_db));
        sqlite3_bind_text(s.get(), 1, table, -1, SQLITE_STATIC);
        const int rc = sqlite3_step(s.get());
        if (rc == SQLITE_DONE)
            return refuse(QStringLiteral("the table %1 is missing").arg(QLatin1String(table)));
        if (rc != SQLITE_ROW)
            return stepFailure(rc);
        const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 0));
        const auto* sql = reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 1));
        if (!type || qstrcmp(type, "table") != 0 || !sql ||
            QByteArray(sql).trimmed().toUpper().startsWith("CREATE VIRTUAL"))
            return refuse(QStringLiteral("%1 is not a plain table").arg(QLatin1String(table)));
        return std::nullopt;
    }

    Statement query(const char* sql, const char* table, Status& fault) const
    {
        Statement s = prepareStatement(m_db, sql);
        if (!s)
            fault = refuse(QStringLiteral("the table %1 lacks columns (%2)")
                               .arg(QLatin1String(table), errorText(m_db)));
        return s;
    }

    Status readGameRow(GameRules& rules) const
    {
        Status fault;
        // Files written before draws could be lenient have no such column.
        Statement s = prepareStatement(
            m_db, "SELECT title, second_pool, second_name, lenient FROM game ORDER BY rowid");
        const bool hasLenient = bool(s);
        if (!s)
            s = query("SELECT title, second_pool, second_name FROM game ORDER BY rowid", "game",
                      fault);
        if (!s)
            return fault;
        int rc = sqlite3_step(s.get());
        if (rc == SQLITE_DONE)
            return refuse(QStringLiteral("the table game is empty"));
        if (rc != SQLITE_ROW)
            return stepFailure(rc);
        if (!columnText(s.get(), 0, MaxGameTitleLength, rules.title))
            return refuse(QStringLiteral("the title is not a text of up to %1 characters")
                              .arg(MaxGameTitleLength));
        QString kind;
        if (!columnText(s.get(), 1, 16, kind))
            return refuse(QStringLiteral("the kind of the second pool is not a text"));
        bool known = false;
        for (std::size_t i = 0; i < SecondPoolNames.size(); ++i) {
            if (kind == QLatin1String(SecondPoolNames[i])) {
                rules.second = SecondPool(i);
                known = true;
            }
        }
        if (!known)
            return refuse(QStringLiteral("the second pool is of an unknown kind \"%1\"").arg(kind));
        if (!columnText(s.get(), 2, MaxPoolNameLength, rules.secondName))
            return refuse(QStringLiteral("the second pool's name is not a text of up to %1 "
                                         "characters")
                              .arg(MaxPoolNameLength));
        int lenient = 0;
        if (hasLenient && !columnInteger(s.get(), 3, 0, 1, lenient))
            return refuse(QStringLiteral("the lenient mark is neither 0 nor 1"));
        rules.lenient = lenient == 1;
        rc = sqlite3_step(s.get());
        if (rc == SQLITE_ROW)
            return refuse(QStringLiteral("the table game holds more than one game"));
        if (rc != SQLITE_DONE)
            return stepFailure(rc);
        return std::nullopt;
    }

    Status readEras(GameRules& rules) const
    {
        Status fault;
        const Statement s = query("SELECT from_day, main_count, main_top, second_count, "
                                  "second_low, second_high FROM eras ORDER BY rowid",
                                  "eras", fault);
        if (!s)
            return fault;
        rules.eras.clear();
        int rc = SQLITE_ROW;
        while ((rc = sqlite3_step(s.get())) == SQLITE_ROW) {
            const int n = int(rules.eras.size()) + 1;
            if (n > MaxEras)
                return refuse(QStringLiteral("it has more than %1 eras").arg(MaxEras));
            Era era;
            if (sqlite3_column_type(s.get(), 0) != SQLITE_NULL) {
                int day = 0;
                if (!columnInteger(s.get(), 0, FirstGameDay, LastGameDay, day))
                    return refuse(QStringLiteral("era %1 has no valid start date").arg(n));
                era.from = QDate::fromJulianDay(day);
            }
            int* const fields[] = {&era.mainCount, &era.mainTop, &era.secondCount, &era.secondLow,
                                   &era.secondHigh};
            for (int i = 0; i < 5; ++i)
                if (!columnInteger(s.get(), i + 1, 0, MaxGameNumber, *fields[i]))
                    return refuse(QStringLiteral("era %1: %2 is not a whole number from 0 to %3")
                                      .arg(n)
                                      .arg(QString::fromUtf8(sqlite3_column_name(s.get(), i + 1)))
                                      .arg(MaxGameNumber));
            rules.eras.push_back(era);
        }
        if (rc != SQLITE_DONE)
            return stepFailure(rc);
        if (rules.eras.empty())
            return refuse(QStringLiteral("the table eras is empty"));
        return std::nullopt;
    }

    Status readDrawDays(GameRules& rules) const
    {
        Status fault;
        const Statement s =
            query("SELECT line, label, value FROM draw_days ORDER BY rowid", "draw_days", fault);
        if (!s)
            return fault;
        std::array<bool, DrawDayLines + 1> seen{};
        int rows = 0;
        int rc = SQLITE_ROW;
        while ((rc = sqlite3_step(s.get())) == SQLITE_ROW) {
            int line = 0;
            DrawDay day;
            if (++rows > DrawDayLines || !columnInteger(s.get(), 0, 1, DrawDayLines, line) ||
                seen[std::size_t(line)] || !columnText(s.get(), 1, 64 * 1024, day.column0) ||
                !columnInteger(s.get(), 2, 0, 32767, day.column1))
                return refuse(QStringLiteral("the draw-day lines are not lines 1 to %1, each once "
                                             "with a label and a value from 0 to 32767")
                                  .arg(DrawDayLines));
            seen[std::size_t(line)] = true;
            rules.drawDays[std::size_t(line)] = day;
        }
        if (rc != SQLITE_DONE)
            return stepFailure(rc);
        if (rows != DrawDayLines)
            return refuse(QStringLiteral("the draw-day lines are not lines 1 to %1, each once "
                                         "with a label and a value from 0 to 32767")
                              .arg(DrawDayLines));
        return std::nullopt;
    }

    Status readDraws(Game& game) const
    {
        Status fault;
        const Statement statement = query(SelectDraws, "draws", fault);
        if (!statement)
            return fault;
        sqlite3_stmt* const s = statement.get();
        const GameRules& rules = game.rules();
        // Counting the rows walks the table without reading them; the
        // history then fills without growing again.
        if (const Statement count = prepareStatement(m_db, "SELECT count(*) FROM draws");
            count && sqlite3_step(count.get()) == SQLITE_ROW)
            game.reserveDraws(
                int(std::clamp<qint64>(sqlite3_column_int64(count.get(), 0), 0, MaxGameDraws)));
        std::array<int, MaxMainCount> main{};
        std::array<int, MaxSecondCount> second{};
        qint64 lastDay = 0;
        int rc = SQLITE_ROW;
        while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
            const int n = game.drawCount() + 1;
            if (n > MaxGameDraws)
                return refuse(QStringLiteral("it holds more than %1 draws").arg(MaxGameDraws));
            int day = 0;
            if (!columnInteger(s, 0, FirstGameDay, LastGameDay, day))
                return refuse(QStringLiteral("draw %1 has no valid date").arg(n));
            const QDate date = QDate::fromJulianDay(day);
            if (day < lastDay)
                return refuse(QStringLiteral("draw %1 (%2) is dated before the draw above it")
                                  .arg(n)
                                  .arg(date.toString(Qt::ISODate)));
            lastDay = day;
            const Era& era = rules.eras[std::size_t(eraIndexAt(rules, day))];
            const int mainCount = era.mainCount;
            const int secondCount = poolCount(rules, era, Pool::Second);
            const bool mainRead = numbersOf(s, 1, mainCount, main.data());
            if (!mainRead || !numbersOf(s, 2, secondCount, second.data()))
                return refuse(QStringLiteral("draw %1 (%2): the column %3 does not hold the %4 "
                                             "the rules of its date draw")
                                  .arg(n)
                                  .arg(date.toString(Qt::ISODate),
                                       mainRead ? QStringLiteral("second") : QStringLiteral("main"),
                                       numbersText(mainRead ? secondCount : mainCount)));
            if (Status bad = game.addDraw(date, std::span(main).first(std::size_t(mainCount)),
                                          std::span(second).first(std::size_t(secondCount))))
                return refuse(QStringLiteral("draw %1 (%2): %3")
                                  .arg(n)
                                  .arg(date.toString(Qt::ISODate), bad->reason));
        }
        if (rc != SQLITE_DONE)
            return stepFailure(rc);
        return std::nullopt;
    }

    // The `count` numbers of a pool's blob; false when the column holds
    // anything else (a blob of no bytes or NULL stand for none).
    static bool numbersOf(sqlite3_stmt* s, int column, int count, int* out)
    {
        // One column look-up, then the value's own accessors.
        sqlite3_value* value = sqlite3_column_value(s, column);
        const int type = sqlite3_value_type(value);
        if (count == 0)
            return type == SQLITE_NULL || (type == SQLITE_BLOB && sqlite3_value_bytes(value) == 0);
        if (type != SQLITE_BLOB)
            return false;
        const auto* bytes = static_cast<const quint8*>(sqlite3_value_blob(value));
        if (!bytes || sqlite3_value_bytes(value) != count)
            return false;
        for (int i = 0; i < count; ++i)
            out[i] = bytes[i];
        return true;
    }

    sqlite3* m_db;
};

// What every reading connection is held to: a file of our own making runs
// no code and holds no value beyond a draw's.
void guard(sqlite3* db)
{
    sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
    sqlite3_limit(db, SQLITE_LIMIT_LENGTH, 1 << 20);
    sqlite3_exec(db, "PRAGMA cell_size_check = ON", nullptr, nullptr, nullptr);
}

// The file opened where it lies, read-only and as a file nobody changes
// meanwhile (a save replaces it whole), with a small page cache: a history
// of 100,000 draws is read without the whole file in memory beside the
// game.
Database openFileInPlace(const QString& path)
{
    const QByteArray uri =
        "file:" + QUrl::fromLocalFile(path).path(QUrl::FullyEncoded).toUtf8() + "?immutable=1";
    sqlite3* raw = nullptr;
    const int rc =
        sqlite3_open_v2(uri.constData(), &raw,
                        SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
    Database db(raw);
    if (rc != SQLITE_OK)
        db.reset();
    if (db) {
        guard(db.get());
        sqlite3_exec(db.get(), "PRAGMA cache_size = 64", nullptr, nullptr, nullptr);
    }
    return db;
}

} // namespace

bool isGameFileName(const QString& path)
{
    return path.endsWith(QLatin1String(".drawwise"), Qt::CaseInsensitive);
}

bool looksLikeSqlite(QByteArrayView bytes)
{
    return bytes.size() >= 16 && bytes.first(16) == QByteArrayView(Magic, 16);
}

Result<QByteArray> gameFileBytes(const Game& game)
{
    Result<Serialized> s = serializeGame(game);
    if (!s)
        return s.failure();
    return QByteArray(reinterpret_cast<const char*>(s->bytes.get()), qsizetype(s->size));
}

Result<Game> readGame(QByteArrayView bytes)
{
    if (bytes.size() > MaxGameFileSize)
        return refuse(QStringLiteral("it is larger than %1 MB").arg(MaxGameFileSize >> 20));
    if (!looksLikeSqlite(bytes) || bytes.size() < 100)
        return refuse(QStringLiteral("it is not an SQLite database"));
    // A database last written in WAL mode reads as a plain one once those
    // two header bytes say so; in memory there is no WAL file to look for.
    QByteArray patched;
    if (bytes[18] == 2 || bytes[19] == 2) {
        patched = bytes.toByteArray();
        patched[18] = 1;
        patched[19] = 1;
        bytes = patched;
    }
    const Database db = openInMemory();
    if (!db)
        return refuse(QStringLiteral("SQLite could not open a database in memory"));
    guard(db.get());
    // Read-only and not ours to free: SQLite reads the caller's bytes in
    // place, with no copy of a file that may be megabytes.
    auto* data = reinterpret_cast<unsigned char*>(const_cast<char*>(bytes.data()));
    if (sqlite3_deserialize(db.get(), "main", data, bytes.size(), bytes.size(),
                            SQLITE_DESERIALIZE_READONLY) != SQLITE_OK)
        return refuse(QStringLiteral("it is not an SQLite database"));
    return Reader(db.get()).read();
}

Result<Game> readGameFile(const QString& path)
{
    const auto cannotOpen = [&path](const QString& reason) {
        return Failure::because(
            QStringLiteral("Cannot open %1: %2.").arg(QDir::toNativeSeparators(path), reason));
    };
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return cannotOpen(file.errorString());
    if (file.size() > MaxGameFileSize)
        return cannotOpen(QStringLiteral("it is larger than %1 MB").arg(MaxGameFileSize >> 20));
    // A file of ours (no WAL marks in its header) is read in place; any
    // other as its bytes, the way readGame takes them.
    const QByteArray header = file.peek(100);
    if (header.size() == 100 && looksLikeSqlite(header) && header[18] == 1 && header[19] == 1) {
        file.close();
        if (const Database db = openFileInPlace(path)) {
            Result<Game> game = Reader(db.get()).read();
            if (!game)
                return cannotOpen(game.failure().reason);
            return game;
        }
        if (!file.open(QIODevice::ReadOnly))
            return cannotOpen(file.errorString());
    }
    // The size is known and capped: one read of exactly the file.
    const QByteArray bytes = file.readAll();
    Result<Game> game = readGame(bytes);
    if (!game)
        return cannotOpen(game.failure().reason);
    return game;
}

Status saveGameFile(const Game& game, const QString& path)
{
    const Result<Serialized> s = serializeGame(game);
    if (!s)
        return Failure::because(QStringLiteral("Cannot save %1: %2.")
                                    .arg(QDir::toNativeSeparators(path), s.failure().reason));
    return saveFile(
        path, QByteArrayView(reinterpret_cast<const char*>(s->bytes.get()), qsizetype(s->size)));
}
