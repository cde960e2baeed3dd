#pragma once

#include <QString>
#include <QtGlobal>

#include <sqlite3.h>

#include <memory>

// The pieces of the SQLite C interface the game file and its ticket tables
// share: statements that finalize themselves, binding text, stepping a
// write, and reading a column of the kind and range it must have.

struct FinalizeStatement {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

// Null when `sql` does not compile against `db`.
Statement prepareStatement(sqlite3* db, const char* sql);

bool bindText(sqlite3_stmt* statement, int index, const QString& text);

// Runs a write and makes the statement ready for the next one; whether it
// completed.
bool stepDone(sqlite3_stmt* statement);

// A whole number in low..high held as an SQLite integer.
bool columnInteger(sqlite3_stmt* statement, int column, qint64 low, qint64 high, qint64& out);
bool columnInteger(sqlite3_stmt* statement, int column, qint64 low, qint64 high, int& out);

// Text of at most `maxLength` characters held as SQLite text.
bool columnText(sqlite3_stmt* statement, int column, qsizetype maxLength, QString& out);
