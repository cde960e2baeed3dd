#include "cli/gamesubcommand.h"
#include "cli/subcommand.h"

#include "core/database/numbercounts.h"
#include "core/game/poolstats.h"

#include <QCommandLineParser>
#include <QTextStream>

namespace {

const QString SinceOption = QStringLiteral("since");
const QString SortedOption = QStringLiteral("sorted");
const QString PoolOption = QStringLiteral("pool");
const QString FromOption = QStringLiteral("from");
const QString ToOption = QStringLiteral("to");

void addOptions(QCommandLineParser& parser)
{
    parser.addPositionalArgument(QStringLiteral("file"),
                                 QStringLiteral("The database or game file."),
                                 QStringLiteral("FILE"));
    parser.addOption({SinceOption, QStringLiteral("Draws since each number was last drawn "
                                                  "(default: times drawn).")});
    parser.addOption({SortedOption, QStringLiteral("Highest figure first, as the program ranks "
                                                   "them (default: number order).")});
    parser.addOption({PoolOption, QStringLiteral("The pool: main (default) or second."),
                      QStringLiteral("main|second")});
    parser.addOption({FromOption,
                      QStringLiteral("First day of the period (default: the current era's "
                                     "start, or the first draw when --to is given)."),
                      QStringLiteral("yyyy-mm-dd")});
    parser.addOption({ToOption, QStringLiteral("Last day of the period (default: the last draw)."),
                      QStringLiteral("yyyy-mm-dd")});
}

int run(const QCommandLineParser& parser, CommandContext& context)
{
    const QStringList files = parser.positionalArguments();
    if (files.size() != 1) {
        context.err << parser.helpText();
        return 2;
    }
    QString error;
    const std::optional<Pool> chosenPool = poolArgument(parser, error);
    if (!chosenPool) {
        context.err << error << '\n';
        return 2;
    }
    const Pool pool = *chosenPool;
    const std::optional<Game> game = loadGameInput(context, files.first());
    if (!game)
        return 1;
    const Period period = periodArgument(parser, *game, error);
    if (!error.isEmpty()) {
        context.err << error << '\n';
        return 2;
    }
    if (pool == Pool::Second && !game->rules().hasSecondPool())
        return context.fail(Failure::because(QStringLiteral("The game has no second pool.")));
    const CountMode mode =
        parser.isSet(SinceOption) ? CountMode::DrawsSince : CountMode::TimesDrawn;
    for (const NumberFigure& row :
         sortPool(countPool(*game, pool, period, mode), !parser.isSet(SortedOption)))
        context.out << row.number << '\t' << row.figure << '\n';
    return 0;
}

} // namespace

extern const Subcommand statsCommand{
    "stats",
    "stats FILE.LTO [--since] [--sorted]   figure of every number\n"
    "  also FILE.drawwise, and [--pool main|second] [--from DATE] [--to DATE] over the period "
    "(default: the current era)",
    addOptions, run};
