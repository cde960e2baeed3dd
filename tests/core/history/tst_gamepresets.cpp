#include "core/history/gamepresets.h"

#include <QSet>
#include <QTest>

#include "testlocale.h"

class TestGamePresets : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { fixTestLocale(); }

    // The file shipped with the program reads, each game under its own title.
    void builtIn()
    {
        const QList<GamePreset> presets = builtInGamePresets();
        QVERIFY(presets.size() >= 10);
        QSet<QString> titles;
        for (const GamePreset& p : presets) {
            QCOMPARE(checkRules(p.rules), Status());
            QVERIFY(p.rules.hasSecondPool());
            QVERIFY(!p.rules.secondName.isEmpty());
            titles.insert(p.title());
        }
        QCOMPARE(titles.size(), presets.size());
        const auto shape = [&](const QString& title) -> QString {
            for (const GamePreset& p : presets)
                if (p.title() == title)
                    return eraShapeText(p.rules, p.rules.currentEra()) + u' ' + p.rules.secondName;
            return QString();
        };
        QCOMPARE(shape(u"Powerball (United States)"_qs), u"5/69+1/1-26 Powerball"_qs);
        QCOMPARE(shape(u"Lotto (United Kingdom)"_qs), u"6/59+bonus1 Bonus Ball"_qs);
        QCOMPARE(shape(u"Lotto 6aus49 (Germany)"_qs), u"6/49+1/0-9 Superzahl"_qs);
        QCOMPARE(presetsLike(presets.front().rules), QStringList{presets.front().title()});
    }

    void refusals_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("failure");
        QTest::newRow("no list") << QByteArray("{}")
                                 << u"The games file holds no list \"games\"."_qs;
        QTest::newRow("no name") << QByteArray("{\"games\": [{\"main\": \"6/49\"}]}")
                                 << u"Game 1 of the games file: it has no name."_qs;
        QTest::newRow("a drum without a range")
            << QByteArray("{\"games\": [{\"name\": \"A\", \"main\": \"5/69\", \"kind\": \"separate "
                          "drum\", \"second\": \"1\"}]}")
            << u"Game 1 of the games file: a separate drum's \"second\" is not k/a-b."_qs;
        QTest::newRow("an unknown kind")
            << QByteArray("{\"games\": [{\"name\": \"A\", \"main\": \"6/49\", \"kind\": \"drum\", "
                          "\"second\": \"1\"}]}")
            << u"Game 1 of the games file: \"kind\" is \"separate drum\" or \"same drum\"."_qs;
        QTest::newRow("rules no game has")
            << QByteArray("{\"games\": [{\"name\": \"A\", \"main\": \"6/5\"}]}")
            << u"Game 1 of the games file: the first era draws 6 main numbers from 1 to 5; the "
               "highest must be from 6 to 99."_qs;
    }
    void refusals()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, failure);
        const Result<QList<GamePreset>> presets = readGamePresets(json);
        QVERIFY(!presets);
        QCOMPARE(presets.failure().reason, failure);
    }
};

QTEST_GUILESS_MAIN(TestGamePresets)
#include "tst_gamepresets.moc"
