#include "core/game/gamefile.h"

#include <sqlite3.h>

#include "sqlitefixture.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

// Game-file reader, two ways in. Bytes that start like an SQLite file are
// read as the file; any other bytes describe the rows of a well-formed
// game file (eras, draw days, draws, their values and types), so hostile
// contents reach the checks behind SQLite's own. Either the file is refused
// with a reason, or it gives a game of valid rules and draws that writes and
// reads back the same.

namespace {

class Bytes {
public:
    Bytes(const std::uint8_t* data, std::size_t size) : m_p(data), m_end(data + size) {}
    bool atEnd() const { return m_p == m_end; }
    unsigned next() { return m_p == m_end ? 0 : *m_p++; }

private:
    const std::uint8_t* m_p;
    const std::uint8_t* m_end;
};

// A value of a column: mostly a small number, sometimes NULL, text, a
// real or a number far out of range.
void bindValue(sqlite3_stmt* s, int index, Bytes& in)
{
    const unsigned b = in.next();
    switch (b) {
    case 0xff:
        sqlite3_bind_null(s, index);
        break;
    case 0xfe:
        sqlite3_bind_text(s, index, "7", -1, SQLITE_STATIC);
        break;
    case 0xfd:
        sqlite3_bind_double(s, index, 7.5);
        break;
    case 0xfc:
        sqlite3_bind_int64(s, index, (sqlite3_int64(in.next()) << 40) - 1);
        break;
    default:
        sqlite3_bind_int(s, index, int(b) - 8);
    }
}

// A pool's numbers: mostly a blob of the bytes that follow, sometimes
// another kind of value.
void bindNumbers(sqlite3_stmt* s, int index, Bytes& in)
{
    const unsigned b = in.next();
    if (b >= 0xf0) {
        bindValue(s, index, in);
        return;
    }
    QByteArray numbers;
    for (unsigned i = 0; i < b % 12; ++i)
        numbers += char(in.next());
    sqlite3_bind_blob(s, index, numbers.constData(), int(numbers.size()), SQLITE_TRANSIENT);
}

QByteArray describedFile(Bytes& in)
{
    static const QByteArray empty = gameFileBytes(Game()).value();
    sqlite3* db = openedCopy(empty);
    sqlite3_exec(db, "DELETE FROM game; DELETE FROM eras; DELETE FROM draw_days; BEGIN", nullptr,
                 nullptr, nullptr);
    const char* const kinds[] = {"none", "drum", "bonus", "wheel"};
    const unsigned head = in.next();
    sqlite3_stmt* s = nullptr;
    for (unsigned g = 0; g < 1 + (head >> 7); ++g) {
        sqlite3_prepare_v2(db, "INSERT INTO game VALUES ('Fuzz', ?, 'Ball', ?)", -1, &s, nullptr);
        sqlite3_bind_text(s, 1, kinds[head & 3], -1, SQLITE_STATIC);
        // Lenient draws, and marks no file holds.
        sqlite3_bind_int(s, 2, int((head >> 4) & 3));
        sqlite3_step(s);
        sqlite3_finalize(s);
    }
    // Era starts run from 2000-01-01 by the steps the bytes give.
    sqlite3_prepare_v2(db, "INSERT INTO eras VALUES (?, ?, ?, ?, ?, ?)", -1, &s, nullptr);
    qint64 day = 2451545;
    for (unsigned e = 0; e < ((head >> 2) & 3) + 1; ++e) {
        const unsigned step = in.next();
        if (e == 0 && step < 0xf0)
            sqlite3_bind_null(s, 1);
        else
            sqlite3_bind_int64(s, 1, day += qint64(step) - 16);
        for (int c = 2; c <= 6; ++c)
            bindValue(s, c, in);
        sqlite3_step(s);
        sqlite3_reset(s);
    }
    sqlite3_finalize(s);
    sqlite3_prepare_v2(db, "INSERT INTO draw_days VALUES (?, '', ?)", -1, &s, nullptr);
    for (int line = 1; line <= 10; ++line) {
        sqlite3_bind_int(s, 1, (head & 0x10) ? int(in.next() % 12) : line);
        sqlite3_bind_int(s, 2, (head & 0x20) ? int(in.next()) - 8 : 0);
        sqlite3_step(s);
        sqlite3_reset(s);
    }
    sqlite3_finalize(s);
    sqlite3_prepare_v2(db, "INSERT INTO draws VALUES (?, ?, ?)", -1, &s, nullptr);
    day = 2451545;
    while (!in.atEnd()) {
        sqlite3_bind_int64(s, 1, day += qint64(in.next()) - 8);
        bindNumbers(s, 2, in);
        bindNumbers(s, 3, in);
        sqlite3_step(s);
        sqlite3_reset(s);
    }
    sqlite3_finalize(s);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    return closedToBytes(db);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArrayView raw(reinterpret_cast<const char*>(data), qsizetype(size));
    QByteArray file;
    if (looksLikeSqlite(raw)) {
        file = raw.toByteArray();
    } else {
        Bytes in(data, size);
        file = describedFile(in);
    }
    const Result<Game> read = readGame(file);
    if (!read) {
        if (read.failure().reason.isEmpty())
            __builtin_trap();
        return 0;
    }
    const Game& game = read.value();
    const GameRules& rules = game.rules();
    if (checkRules(rules) || !std::is_sorted(game.days().begin(), game.days().end()))
        __builtin_trap();
    for (int d = 0; d < game.drawCount(); ++d) {
        const std::span<const quint8> main = game.mainNumbers(d);
        const std::span<const quint8> second = game.secondNumbers(d);
        const QList<int> m(main.begin(), main.end());
        const QList<int> s(second.begin(), second.end());
        if (checkDraw(rules, game.date(d), m, s))
            __builtin_trap();
    }
    const Result<QByteArray> written = gameFileBytes(game);
    if (!written)
        __builtin_trap();
    const Result<Game> again = readGame(written.value());
    if (!again || !(again.value() == game))
        __builtin_trap();
    return 0;
}
