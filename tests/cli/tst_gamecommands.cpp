#include "cli/drawwisecommand.h"

#include "core/game/gamefile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

#include "commandrun.h"
#include "gamefixtures.h"
#include "testlocale.h"

// The subcommands over game files: what a user types and reads.

namespace {

using Run = CommandRun;

const QByteArray Days = ",0\r\n,0\r\n,0\r\n,4\r\n,0\r\n,0\r\n,7\r\n,0\r\n,0\r\n,0\r\n";
const QByteArray ThreeDraws = QByteArray("3,5,7,\"Seven\"\r\n") + Days +
                              "1,#2026-01-03#,1,2,3,,,,,,,\r\n"
                              "2,#2026-01-07#,2,3,4,,,,,,,\r\n"
                              "3,#2026-01-10#,4,5,6,,,,,,,\r\n";

} // namespace

class TestGameCommands : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        fixTestLocale();
        QVERIFY(m_dir.isValid());
        QVERIFY(!saveGameFile(handCountedGame(), path(u"MINI.drawwise"_qs)));
        GameRules uk = withEra(shapeRules("6/49+bonus1"), QDate(2015, 10, 10), "6/59+bonus1");
        uk.title = u"UK Lotto"_qs;
        QVERIFY(
            !saveGameFile(generatedGame(uk, 8, 1, QDate(2015, 9, 26)), path(u"UK.drawwise"_qs)));
        write(u"THREE.LTO"_qs, ThreeDraws);
        write(u"pb.csv"_qs, "Draw Date,Winning Numbers,Multiplier\n"
                            "09/30/2020,14 18 36 49 67 18,2\n"
                            "09/26/2020,11 21 27 36 62 24,3\n");
    }

    void info_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("out");
        QTest::newRow("separate drum, two eras")
            << u"MINI.drawwise"_qs
            << u"title: Mini\nmain: 3/12\nsecond: 2/0-5 (Star)\ndraws: 5\nfirst: 2026-01-03\n"
               "last: 2026-02-14\nera: 2026-01-03 main 3/9 second 1/0-4\n"
               "era: 2026-02-01 main 3/12 second 2/0-5\n"_qs;
        QTest::newRow("bonus, two eras")
            << u"UK.drawwise"_qs
            << u"title: UK Lotto\nmain: 6/59\nbonus: 1 (Bonus)\ndraws: 8\nfirst: 2015-09-26\n"
               "last: 2015-10-21\nera: 2015-09-26 main 6/49 bonus 1\n"
               "era: 2015-10-10 main 6/59 bonus 1\n"_qs;
        QTest::newRow("a .LTO database")
            << u"THREE.LTO"_qs
            << u"title: Seven\nmain: 3/7\nsecond: none\ndraws: 3\nfirst: 2026-01-03\n"
               "last: 2026-01-10\nera: 2026-01-03 main 3/7\n"_qs;
    }
    void info()
    {
        QFETCH(QString, file);
        QFETCH(QString, out);
        const Run r = run({u"info"_qs, path(file)});
        QCOMPARE(r.err, QString());
        QCOMPARE(r.out, out);
        QCOMPARE(r.status, 0);
    }

    // Into a game the Powerball is a pool of its own; into a .LTO it is
    // refused with the reason, and nothing is written.
    void importAskedForPools()
    {
        const QStringList options{
            u"--numbers"_qs,      u"2"_qs,    u"--second"_qs,      u"2"_qs,
            u"--second-range"_qs, u"1-26"_qs, u"--second-name"_qs, u"Powerball"_qs};
        const QString game = path(u"PB.drawwise"_qs);
        Run r = run(QStringList{u"import"_qs, path(u"pb.csv"_qs), game} + options);
        QCOMPARE(r.status, 0);
        QVERIFY2(r.err.endsWith(u"2 draws imported, 0 lines refused, 0 warnings, 1 column left "
                                "out\n"_qs),
                 qPrintable(r.err));
        r = run({u"info"_qs, game});
        QVERIFY(
            r.out.startsWith(u"title: pb\nmain: 5/67\nsecond: 1/1-26 (Powerball)\ndraws: 2\n"_qs));

        const QString lto = path(u"PB.LTO"_qs);
        r = run(QStringList{u"import"_qs, path(u"pb.csv"_qs), lto} + options);
        QCOMPARE(r.status, 1);
        QVERIFY(r.err.contains(u"\nThe game does not fit a .LTO database: it has a second pool "
                               "(Powerball); its numbers run to 67, past the 60 a .LTO database "
                               "holds. Import into a .drawwise game file to keep it whole.\n0 "
                               "draws imported, 0 lines refused, 0 warnings, 1 column left "
                               "out\n"_qs));
        QVERIFY(!QFile::exists(lto));
    }

    void importUsage_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("err");
        QTest::newRow("both kinds")
            << QStringList{u"--second"_qs, u"3"_qs, u"--bonus"_qs, u"4"_qs}
            << u"--second and --bonus both name the second pool: give one of them\n"_qs;
        QTest::newRow("a range for a bonus")
            << QStringList{u"--bonus"_qs, u"3"_qs, u"--second-range"_qs, u"1-9"_qs}
            << u"a bonus is drawn from the main numbers: --second-range goes with --second\n"_qs;
        QTest::newRow("a range for no second pool")
            << QStringList{u"--second"_qs, u"none"_qs, u"--second-range"_qs, u"1-9"_qs}
            << u"--second none leaves the second pool out: --second-range, --second-name and "
               "--second-kind go with one\n"_qs;
        QTest::newRow("a reversed range")
            << QStringList{u"--second"_qs, u"3"_qs, u"--second-range"_qs, u"9-1"_qs}
            << u"--second-range takes A-B with 0 <= A < B <= 99, such as 1-26 or 0-9\n"_qs;
        QTest::newRow("top over 99") << QStringList{u"--top"_qs, u"100"_qs}
                                     << u"--top takes the highest number, 1 to 99\n"_qs;
    }
    void importUsage()
    {
        QFETCH(QStringList, options);
        QFETCH(QString, err);
        const Run r =
            run(QStringList{u"import"_qs, path(u"pb.csv"_qs), path(u"X.drawwise"_qs)} + options);
        QCOMPARE(r.status, 2);
        QCOMPARE(r.err, err);
    }

    // A .LTO to a game and back is the same file; a game that does not fit
    // writes nothing.
    void convertEitherWay()
    {
        const QString game = path(u"THREE.drawwise"_qs);
        const QString back = path(u"BACK.LTO"_qs);
        QCOMPARE(run({u"convert"_qs, path(u"THREE.LTO"_qs), game}).status, 0);
        const QString copy = path(u"COPY.drawwise"_qs);
        QCOMPARE(run({u"convert"_qs, game, copy}).status, 0);
        QCOMPARE(run({u"convert"_qs, copy, back}).status, 0);
        QCOMPARE(read(back), ThreeDraws);

        const QString refused = path(u"MINI.LTO"_qs);
        const Run r = run({u"convert"_qs, path(u"MINI.drawwise"_qs), refused});
        QCOMPARE(r.status, 1);
        QCOMPARE(r.err, u"The game does not fit a .LTO database: it has a second pool (Star); it "
                        "has 2 eras, where a .LTO database holds one set of rules.\n"_qs);
        QVERIFY(!QFile::exists(refused));
    }

    void stats_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("out");
        QTest::newRow("current era by default")
            << QStringList{}
            << u"1\t1\n2\t1\n3\t1\n4\t0\n5\t0\n6\t0\n7\t0\n8\t0\n9\t0\n10\t1\n11\t1\n12\t1\n"_qs;
        QTest::newRow("--to alone runs from the first draw")
            << QStringList{u"--to"_qs, u"2026-01-10"_qs}
            << u"1\t1\n2\t2\n3\t2\n4\t1\n5\t0\n6\t0\n7\t0\n8\t0\n9\t0\n"_qs;
        QTest::newRow("--from alone runs to the last draw")
            << QStringList{u"--from"_qs, u"2026-01-10"_qs, u"--pool"_qs, u"second"_qs}
            << u"0\t2\n1\t1\n2\t1\n3\t0\n4\t1\n5\t1\n"_qs;
        QTest::newRow("second pool, since, sorted")
            << QStringList{u"--pool"_qs, u"second"_qs, u"--since"_qs, u"--sorted"_qs}
            << u"3\t2\n4\t2\n0\t1\n5\t1\n1\t0\n2\t0\n"_qs;
    }
    void stats()
    {
        QFETCH(QStringList, options);
        QFETCH(QString, out);
        const Run r = run(QStringList{u"stats"_qs, path(u"MINI.drawwise"_qs)} + options);
        QCOMPARE(r.err, QString());
        QCOMPARE(r.out, out);
        QCOMPARE(r.status, 0);
    }

    void statsRefusals_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("err");
        QTest::newRow("no such pool") << u"MINI.drawwise"_qs << QStringList{u"--pool"_qs, u"x"_qs}
                                      << 2 << u"--pool takes main or second\n"_qs;
        QTest::newRow("not an ISO date")
            << u"MINI.drawwise"_qs << QStringList{u"--from"_qs, u"1/3/2026"_qs} << 2
            << u"--from takes a date as yyyy-mm-dd\n"_qs;
        QTest::newRow("no second pool")
            << u"THREE.LTO"_qs << QStringList{u"--pool"_qs, u"second"_qs} << 1
            << u"The game has no second pool.\n"_qs;
    }
    void statsRefusals()
    {
        QFETCH(QString, file);
        QFETCH(QStringList, options);
        QFETCH(int, status);
        QFETCH(QString, err);
        const Run r = run(QStringList{u"stats"_qs, path(file)} + options);
        QCOMPARE(r.status, status);
        QCOMPARE(r.err, err);
        QCOMPARE(r.out, QString());
    }

    void check_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("err");
        QTest::newRow("second pool counted")
            << QStringList{u"1"_qs, u"2"_qs, u"3"_qs, u"--second"_qs, u"0"_qs, u"--min"_qs, u"2"_qs}
            << 0
            << u"4\t2026-02-07\t- 1 2\t+1\n2\t2026-01-10\t2 3 -\t+0\n1\t2026-01-03\t1 2 3\t+1\n"_qs
            << QString();
        QTest::newRow("both minimums")
            << QStringList{u"1"_qs,   u"2"_qs,     u"3"_qs, u"--second"_qs,
                           u"1,2"_qs, u"--min"_qs, u"1"_qs, u"--second-min"_qs,
                           u"2"_qs}
            << 0 << u"5\t2026-02-14\t- - 3\t+2\n"_qs << QString();
        QTest::newRow("minimum over the picks") << QStringList{u"1"_qs, u"--min"_qs, u"4"_qs} << 1
                                                << QString() << u"Must be from 1  to  3\n"_qs;
        QTest::newRow("a star out of range")
            << QStringList{u"1"_qs, u"--second"_qs, u"9"_qs, u"--min"_qs, u"1"_qs} << 1 << QString()
            << u"Star 9 is outside 0 to 5.\n"_qs;
        QTest::newRow("not a number") << QStringList{u"1"_qs, u"--second"_qs, u"x"_qs} << 2
                                      << QString() << u"Not a number: x\n"_qs;
    }
    void check()
    {
        QFETCH(QStringList, options);
        QFETCH(int, status);
        QFETCH(QString, out);
        QFETCH(QString, err);
        const Run r = run(QStringList{u"check"_qs, path(u"MINI.drawwise"_qs)} + options);
        QCOMPARE(r.err, err);
        QCOMPARE(r.out, out);
        QCOMPARE(r.status, status);
    }

    void pick_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("pattern"); // every line
        QTest::addColumn<int>("lines");
        const QString n = u"\\d{1,2}"_qs;
        QTest::newRow("Powerball")
            << QStringList{u"--game"_qs, u"5/69+1/26"_qs, u"--sets"_qs, u"4"_qs}
            << QStringLiteral("^(%1 ){5}\\+ %1$").arg(n) << 4;
        QTest::newRow("a bonus is not picked")
            << QStringList{u"--game"_qs, u"6/59+bonus1"_qs, u"--sets"_qs, u"2"_qs}
            << QStringLiteral("^(%1 ){5}%1$").arg(n) << 2;
        QTest::newRow("select all, two stars")
            << QStringList{u"--game"_qs, u"5/50+2/12"_qs, u"--select-all"_qs}
            << QStringLiteral("^(%1 ){5}\\+ %1 %1$").arg(n) << 10;
        QTest::newRow("a game file with bands")
            << QStringList{path(u"MINI.drawwise"_qs),
                           u"--band"_qs,
                           u"1-6"_qs,
                           u"--second-band"_qs,
                           u"1-4"_qs,
                           u"--sets"_qs,
                           u"3"_qs}
            << QStringLiteral("^(1|2|3|10|11|12) (1|2|3|10|11|12) (1|2|3|10|11|12) \\+ "
                              "(0|1|2|5) (0|1|2|5)$")
            << 3;
    }
    void pick()
    {
        QFETCH(QStringList, options);
        QFETCH(QString, pattern);
        QFETCH(int, lines);
        const Run r = run(QStringList{u"pick"_qs, u"--seed"_qs, u"7"_qs} + options);
        QCOMPARE(r.err, QString());
        QCOMPARE(r.status, 0);
        const QStringList got = r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(got.size(), lines);
        const QRegularExpression line(pattern);
        for (const QString& set : got)
            QVERIFY2(line.match(set).hasMatch(), qPrintable(set));
        QCOMPARE(run(QStringList{u"pick"_qs, u"--seed"_qs, u"7"_qs} + options).out, r.out);
    }

    void exportWritesThePools()
    {
        const QString csv = path(u"mini.csv"_qs);
        QCOMPARE(run({u"export"_qs, path(u"MINI.drawwise"_qs), csv}).status, 0);
        QCOMPARE(read(csv), QByteArray("Date,Number 1,Number 2,Number 3,Star 1,Star 2\r\n"
                                       "2026-01-03,1,2,3,0,\r\n2026-01-10,2,3,4,4,\r\n"
                                       "2026-01-17,9,2,5,0,\r\n2026-02-07,12,1,2,5,0\r\n"
                                       "2026-02-14,10,11,3,1,2\r\n"));
    }

    void damagedGameFileIsRefused()
    {
        write(u"BAD.drawwise"_qs, ThreeDraws);
        for (const char* command : {"info", "stats", "check", "pick"}) {
            QStringList args{QLatin1String(command), path(u"BAD.drawwise"_qs)};
            if (qstrcmp(command, "check") == 0)
                args << u"1"_qs;
            const Run r = run(args);
            QCOMPARE(r.status, 1);
            QCOMPARE(r.err, u"Cannot open "_qs + path(u"BAD.drawwise"_qs) +
                                u": it is not an SQLite database.\n"_qs);
        }
    }

private:
    Run run(const QStringList& args) { return runInDir(m_dir.path(), args); }
    QString path(const QString& name) const { return m_dir.filePath(name); }
    void write(const QString& name, const QByteArray& bytes) { writeBytes(path(name), bytes); }
    static QByteArray read(const QString& file) { return readBytes(file); }

    QTemporaryDir m_dir;
};

QTEST_GUILESS_MAIN(TestGameCommands)
#include "tst_gamecommands.moc"
