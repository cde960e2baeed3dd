#include "cli/drawwisecommand.h"

#include "cli/hotcoldcommand.h"
#include "cli/pickcommand.h"
#include "cli/subcommand.h"
#include "cli/wheelcommand.h"

#include "core/common/messages.h"
#include "core/common/programdir.h"
#include "core/common/settingsfile.h"
#include "core/database/ltofile.h"

#include <QCommandLineParser>
#include <QDir>
#include <QRegularExpression>
#include <QTextStream>

#include <span>

extern const Subcommand infoCommand;
extern const Subcommand statsCommand;
extern const Subcommand convertCommand;
extern const Subcommand sheetSubcommand;
extern const Subcommand checkCommand;
extern const Subcommand importCommand;
extern const Subcommand exportCommand;
extern const Subcommand printCommand;
extern const Subcommand oddsCommand;
extern const Subcommand valueCommand;
extern const Subcommand ticketsCommand;
extern const Subcommand replayCommand;
extern const Subcommand tiersCommand;
extern const Subcommand randomnessCommand;
extern const Subcommand backtestCommand;
extern const Subcommand filterShareCommand;

namespace {

// Every headless subcommand, in the order --help lists them.
const Subcommand* const subcommands[] = {
    &infoCommand,   &statsCommand,       &convertCommand,    &importCommand,   &exportCommand,
    &printCommand,  &checkCommand,       &pickCommand,       &hotColdCommand,  &sheetSubcommand,
    &wheelCommand,  &verifyWheelCommand, &oddsCommand,       &valueCommand,    &ticketsCommand,
    &replayCommand, &tiersCommand,       &randomnessCommand, &backtestCommand, &filterShareCommand,
    nullptr,
};

// The subcommands that render printouts through CommandHooks::writePdf.
const char* const guiSubcommands[] = {"print", "sheet"};

std::span<const Subcommand* const> table()
{
    std::span<const Subcommand* const> all(subcommands);
    return all.first(all.size() - 1); // the table ends with nullptr
}

const Subcommand* find(const QString& name)
{
    for (const Subcommand* s : table())
        if (name == QLatin1String(s->name))
            return s;
    return nullptr;
}

void printUsage(QTextStream& out)
{
    out << "Usage: drawwise [--dir DIR] [FILE.LTO | FILE.INV]\n"
           "       drawwise SUBCOMMAND [options]\n\n"
           "Without a subcommand Drawwise opens its window; a FILE.LTO or FILE.INV is opened at "
           "start.\n"
           "  --dir DIR   the program's directory (settings, help file, samples)\n\n"
           "Subcommands (each takes --dir DIR and --help):\n";
    // A synopsis may carry its description after a run of spaces; it goes
    // on a line of its own so the usages stay readable.
    static const QRegularExpression gap(QStringLiteral("\\s{2,}"));
    for (const Subcommand* s : table()) {
        const QStringList parts = QString::fromLatin1(s->synopsis).split(gap);
        out << "  " << parts.first().trimmed() << '\n';
        for (const QString& more : parts.mid(1))
            if (!more.trimmed().isEmpty())
                out << "      " << more.trimmed() << '\n';
    }
    out.flush();
}

} // namespace

int CommandContext::fail(Message message, const QString& param1, const QString& param2)
{
    return fail(Failure{message, param1, param2});
}

int CommandContext::fail(const Failure& failure)
{
    err << failureText(failure) << '\n';
    err.flush();
    return 1;
}

bool CommandContext::loadDatabase(const QString& path, DrawDatabase& db)
{
    const LoadReport report = loadDatabaseFile(db, path, path);
    for (Message message : report.messages)
        fail(message);
    return report.loaded;
}

bool isSubcommand(const QString& word)
{
    return word == QLatin1String("--help") || word == QLatin1String("-h") ||
           word == QLatin1String("help") || find(word) != nullptr;
}

bool needsGui(const QString& word)
{
    for (const char* name : guiSubcommands)
        if (word == QLatin1String(name))
            return true;
    return false;
}

int runCommandLine(const QStringList& arguments, QTextStream& out, QTextStream& err,
                   const CommandHooks& hooks)
{
    const QString name = arguments.value(1);
    const Subcommand* command = find(name);
    if (!command) {
        printUsage(out);
        return name == QLatin1String("--help") || name == QLatin1String("-h") ||
                       name == QLatin1String("help")
                   ? 0
                   : 2;
    }
    QCommandLineParser parser;
    parser.setApplicationDescription(QString::fromLatin1(command->synopsis));
    parser.addHelpOption();
    const QCommandLineOption dirOption(
        QStringLiteral("dir"), QStringLiteral("The program's directory."), QStringLiteral("DIR"));
    parser.addOption(dirOption);
    command->addOptions(parser);
    QStringList args = arguments;
    args.removeAt(0); // the program; the subcommand's name stands in for it
    if (!parser.parse(args)) {
        err << parser.errorText() << '\n';
        err.flush();
        return 2;
    }
    if (parser.isSet(QStringLiteral("help"))) {
        out << parser.helpText();
        out.flush();
        return 0;
    }
    const QString dir = programDirectory(parser.value(dirOption));
    CommandContext context{
        args, out, err, dir, readSettingsFile(QDir(dir).filePath(SettingsFileName)), hooks};
    const int status = command->run(parser, context);
    out.flush();
    err.flush();
    return status;
}
