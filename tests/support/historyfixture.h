#pragma once

#include "core/game/game.h"

#include <QByteArray>
#include <QStringList>

// `game` as Powerball publishes its history: six numbers in one field, the
// last the Powerball, and a multiplier column the import leaves out.
inline QByteArray packedHistory(const Game& game)
{
    QByteArray out = "Draw Date,Winning Numbers,Multiplier\n";
    for (int d = 0; d < game.drawCount(); ++d) {
        QStringList numbers;
        for (const quint8 n : game.mainNumbers(d))
            numbers << QString::number(n);
        numbers << QString::number(game.secondNumbers(d)[0]);
        out += (game.date(d).toString(QStringLiteral("MM/dd/yyyy")) + QLatin1Char(',') +
                numbers.join(QLatin1Char(' ')) + QStringLiteral(",2\n"))
                   .toUtf8();
    }
    return out;
}
