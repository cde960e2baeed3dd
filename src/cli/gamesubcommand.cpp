#include "cli/gamesubcommand.h"

#include "cli/subcommand.h"

#include "core/game/drawfile.h"
#include "core/game/gamefile.h"

#include <QCommandLineParser>
#include <QFile>

bool isGameInput(const QString& path)
{
    if (isGameFileName(path))
        return true;
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && looksLikeSqlite(file.read(16));
}

std::optional<Game> loadGameInput(CommandContext& context, const QString& path)
{
    OpenedFile opened = openDrawFile(path);
    for (const Failure& message : opened.messages)
        context.fail(message);
    if (!opened.loaded)
        return std::nullopt;
    return std::move(opened.game);
}

bool saveGameOutput(CommandContext& context, const Game& game, const QString& path)
{
    if (const Status failed = saveDrawFile(game, path)) {
        context.fail(*failed);
        return false;
    }
    return true;
}

QDate isoDateArgument(const QString& text)
{
    if (text.size() != 10)
        return {};
    return QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
}

QString isoPeriodText(const Period& period)
{
    return (period.from.isValid() ? period.from.toString(Qt::ISODate)
                                  : QStringLiteral("first draw")) +
           QStringLiteral(" to ") +
           (period.to.isValid() ? period.to.toString(Qt::ISODate) : QStringLiteral("last draw"));
}

std::optional<Pool> poolArgument(const QCommandLineParser& parser, QString& error)
{
    const QString option = QStringLiteral("pool");
    const QString name = parser.value(option);
    if (!parser.isSet(option) || name == QLatin1String("main"))
        return Pool::Main;
    if (name == QLatin1String("second"))
        return Pool::Second;
    error = QStringLiteral("--pool takes main or second");
    return std::nullopt;
}

Period periodArgument(const QCommandLineParser& parser, const Game& game, QString& error)
{
    const QString fromOption = QStringLiteral("from");
    const QString toOption = QStringLiteral("to");
    if (!parser.isSet(fromOption) && !parser.isSet(toOption))
        return Period::currentEra(game.rules());
    Period period;
    for (const QString& option : {fromOption, toOption}) {
        if (!parser.isSet(option))
            continue;
        const QDate date = isoDateArgument(parser.value(option));
        if (!date.isValid()) {
            error = QStringLiteral("--%1 takes a date as yyyy-mm-dd").arg(option);
            return {};
        }
        (option == fromOption ? period.from : period.to) = date;
    }
    return period;
}
