#pragma once

#include "cli/drawwisecommand.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QTextStream>

// What a subcommand printed and the status it ended with.
struct CommandRun {
    int status;
    QString out;
    QString err;
};

// `drawwise COMMAND --dir DIR ARGS...` run in this process: the first of
// `args` is the subcommand, the program's directory is `dir`.
inline CommandRun runInDir(const QString& dir, const QStringList& args)
{
    QString out;
    QString err;
    QTextStream o(&out);
    QTextStream e(&err);
    const int status = runCommandLine(
        QStringList{QStringLiteral("drawwise"), args.first(), QStringLiteral("--dir"), dir} +
            args.mid(1),
        o, e);
    return {status, out, err};
}

inline void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// The file's bytes; empty when it cannot be read.
inline QByteArray readBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
