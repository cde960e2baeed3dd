#pragma once

#include "cli.h"
#include "shell/settings.h"

#include <QString>
#include <QStringList>

class QCommandLineParser;
class QTextStream;

namespace cli {

// What every subcommand gets: its own arguments (the subcommand's name
// first), the streams, and the settings read from --dir.
struct Context {
    QStringList arguments;
    QTextStream& out;
    QTextStream& err;
    QString programDir;
    Settings settings;
    const Hooks& hooks;

    // Prints catalogue message `number` on stderr; returns the failure status.
    int fail(int number, const QString& param1 = {}, const QString& param2 = {});
};

struct Subcommand {
    const char* name;
    const char* synopsis;
    // Adds the subcommand's options to `parser`.
    void (*addOptions)(QCommandLineParser& parser);
    // Runs with the parsed options.
    int (*run)(const QCommandLineParser& parser, Context& context);
};

} // namespace cli
