#include "core/game/sqlitestatement.h"

Statement prepareStatement(sqlite3* db, const char* sql)
{
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &raw, nullptr) != SQLITE_OK) {
        sqlite3_finalize(raw);
        return nullptr;
    }
    return Statement(raw);
}

bool bindText(sqlite3_stmt* statement, int index, const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    return sqlite3_bind_text(statement, index, utf8.constData(), int(utf8.size()),
                             SQLITE_TRANSIENT) == SQLITE_OK;
}

bool stepDone(sqlite3_stmt* statement)
{
    const bool done = sqlite3_step(statement) == SQLITE_DONE;
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return done;
}

bool columnInteger(sqlite3_stmt* statement, int column, qint64 low, qint64 high, qint64& out)
{
    if (sqlite3_column_type(statement, column) != SQLITE_INTEGER)
        return false;
    const qint64 v = sqlite3_column_int64(statement, column);
    if (v < low || v > high)
        return false;
    out = v;
    return true;
}

bool columnInteger(sqlite3_stmt* statement, int column, qint64 low, qint64 high, int& out)
{
    qint64 v = 0;
    if (!columnInteger(statement, column, low, high, v))
        return false;
    out = int(v);
    return true;
}

bool columnText(sqlite3_stmt* statement, int column, qsizetype maxLength, QString& out)
{
    if (sqlite3_column_type(statement, column) != SQLITE_TEXT)
        return false;
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    out = QString::fromUtf8(text, sqlite3_column_bytes(statement, column));
    return out.size() <= maxLength;
}
