#pragma once

#include <QByteArray>

#include <sqlite3.h>

#include <cstring>

// A database in memory holding a copy of `file`, free to grow.
inline sqlite3* openedCopy(const QByteArray& file)
{
    sqlite3* db = nullptr;
    sqlite3_open(":memory:", &db);
    auto* copy = static_cast<unsigned char*>(sqlite3_malloc64(sqlite3_uint64(file.size())));
    std::memcpy(copy, file.constData(), std::size_t(file.size()));
    sqlite3_deserialize(db, "main", copy, file.size(), file.size(),
                        SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_RESIZEABLE);
    return db;
}

// The bytes of the database `db`, which is closed.
inline QByteArray closedToBytes(sqlite3* db)
{
    sqlite3_int64 size = 0;
    unsigned char* bytes = sqlite3_serialize(db, "main", &size, 0);
    const QByteArray out(reinterpret_cast<const char*>(bytes), qsizetype(size));
    sqlite3_free(bytes);
    sqlite3_close(db);
    return out;
}

// The file after `sql` ran over it, as another program could leave it.
inline QByteArray tweaked(const QByteArray& file, const QByteArray& sql)
{
    sqlite3* db = openedCopy(file);
    char* error = nullptr;
    if (sqlite3_exec(db, sql.constData(), nullptr, nullptr, &error) != SQLITE_OK)
        qFatal("fixture SQL failed: %s", error);
    return closedToBytes(db);
}
