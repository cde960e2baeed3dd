/*
 * Turns a JSON list of games into checked game rules and finds which of them draw like a given
 * game. Each entry's text fields are joined into one shape string, which the shared shape parser
 * turns into rules; title and second name are filled in before the rules are checked. The first
 * bad entry refuses the whole list, so a caller gets either every game or a reason.
 */
#include "core/history/gamepresets.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

Failure refuse(int entry, QString why)
{
    // The sentence below adds its own full stop, so a reason that already ends in one would show
    // two.
    if (why.endsWith(QLatin1Char('.')))
        why.chop(1);
    return Failure::because(QStringLiteral("Game %1 of the games file: %2.").arg(entry).arg(why));
}

} // namespace

QString GamePreset::title() const
{
    // Both values go in with one call, so a "%2" inside the name is not taken for the region's
    // place.
    return region.isEmpty() ? name : QStringLiteral("%1 (%2)").arg(name, region);
}

Result<QList<GamePreset>> readGamePresets(const QByteArray& json)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError)
        return Failure::because(
            QStringLiteral("The games file is not valid JSON: %1.").arg(error.errorString()));
    // A document whose root is not an object gives an empty one here, so it ends in the refusal
    // below.
    const QJsonValue games = doc.object().value(QLatin1String("games"));
    if (!games.isArray())
        return Failure::because(QStringLiteral("The games file holds no list \"games\"."));
    // k/n, k/a-b and k, each number of one or two digits.
    const auto written = [](QStringView text, bool slash, bool dash) {
        // Only the form is tested, so n is overwritten and dropped: "6/49" passes as k/n,
        // "6/49-50" leaves text over and fails.
        ShapeReader read{text};
        int n = 0;
        return read.number(n) && (!slash || (read.take(u"/") && read.number(n))) &&
               (!dash || (read.take(u"-") && read.number(n))) && read.atEnd();
    };
    QList<GamePreset> presets;
    int entry = 0;
    for (const QJsonValue& value : games.toArray()) {
        ++entry;
        // An element that is not an object reads as an empty one and is refused for having no
        // name.
        const QJsonObject o = value.toObject();
        GamePreset p;
        p.name = o.value(QLatin1String("name")).toString().trimmed();
        p.region = o.value(QLatin1String("region")).toString().trimmed();
        const QString main = o.value(QLatin1String("main")).toString().trimmed();
        const QString kind = o.value(QLatin1String("kind")).toString().trimmed();
        const QString second = o.value(QLatin1String("second")).toString().trimmed();
        if (p.name.isEmpty())
            return refuse(entry, QStringLiteral("it has no name"));
        if (!written(main, true, false))
            return refuse(entry, QStringLiteral("\"main\" is not k/n"));
        // "5/69" with a separate drum's "1/1-26" becomes "5/69+1/1-26"; "6/49" with a same-drum
        // "1" becomes "6/49+bonus1".
        QString shape = main;
        if (kind == QLatin1String("separate drum")) {
            if (!written(second, true, true))
                return refuse(entry, QStringLiteral("a separate drum's \"second\" is not k/a-b"));
            shape += QLatin1Char('+') + second;
        } else if (kind == QLatin1String("same drum")) {
            if (!written(second, false, false))
                return refuse(entry,
                              QStringLiteral("a same-drum bonus's \"second\" is not a count"));
            // With both fields empty the game has main numbers only; a second without a kind is
            // refused.
            shape += QStringLiteral("+bonus") + second;
        } else if (!kind.isEmpty() || !second.isEmpty()) {
            return refuse(entry, QStringLiteral("\"kind\" is \"separate drum\" or \"same drum\""));
        }
        Result<GameRules> rules = parseGameShape(shape);
        if (!rules)
            return refuse(entry, rules.failure().reason);
        p.rules = rules.value();
        p.rules.title = p.title();
        if (p.rules.hasSecondPool())
            p.rules.secondName = o.value(QLatin1String("secondName")).toString().trimmed();
        // A Status that holds a value is a failure, the reverse of the Result tested above.
        if (Status bad = checkRules(p.rules))
            return refuse(entry, bad->reason);
        presets << p;
    }
    return presets;
}

QList<GamePreset> builtInGamePresets()
{
    QFile file(QStringLiteral(":/data/games.json"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    Result<QList<GamePreset>> presets = readGamePresets(file.readAll());
    // A refused file gives an empty list, just as one that cannot be opened; the reason is
    // dropped.
    return presets ? presets.value() : QList<GamePreset>();
}

bool sameShape(const GameRules& a, const GameRules& b)
{
    const Era& x = a.currentEra();
    const Era& y = b.currentEra();
    return a.second == b.second && x.mainCount == y.mainCount && x.mainTop == y.mainTop &&
           x.secondCount == y.secondCount && x.secondLow == y.secondLow &&
           x.secondHigh == y.secondHigh;
}

QStringList presetsLike(const GameRules& rules)
{
    QStringList titles;
    // The built-in file is read and parsed again on each call.
    for (const GamePreset& p : builtInGamePresets())
        if (sameShape(p.rules, rules))
            titles << p.title();
    return titles;
}
