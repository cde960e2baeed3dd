#include "core/database/ltofile.h"
#include "core/game/gamefile.h"
#include "core/game/ltoconvert.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sqlite3.h>

#include "gamefixtures.h"
#include "sqlitefixture.h"
#include "testlocale.h"

Q_DECLARE_METATYPE(Game)

namespace {

const QDate RangeChange(2015, 10, 10);

// Powerball-shaped with two eras: 5/59+1/35, then 5/69+1/26.
GameRules twoEraPowerball()
{
    GameRules rules = withEra(shapeRules("5/59+1/35"), RangeChange, "5/69+1/26");
    rules.title = QStringLiteral("Powerball");
    rules.secondName = QStringLiteral("Powerball");
    return rules;
}

const QByteArray Days = ",0\r\n,0\r\n,0\r\n,0\r\n,0\r\n,0\r\n,7\r\n,0\r\n,0\r\n,0\r\n";

// A .LTO database of three numbers from 1 to 7 holding `records`, `count`
// of them.
QByteArray sevenFile(const QByteArray& records, int count = 1)
{
    return QByteArray::number(count) + ",5,7,\"Seven\"\r\n" + Days + records;
}

QByteArray validFile()
{
    static const QByteArray bytes =
        gameFileBytes(generatedGame(twoEraPowerball(), 40, 5, QDate(2015, 8, 1))).value();
    return bytes;
}

} // namespace

class TestGameFile : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        fixTestLocale();
        QVERIFY(m_dir.isValid());
    }

    // Every shape of game through the file and back, and through a .LTO
    // database where it fits one.
    void gamesRoundTrip_data()
    {
        QTest::addColumn<Game>("game");
        QTest::addColumn<QString>("misfit"); // why it is not a .LTO database
        const QString prefix = QStringLiteral("The game does not fit a .LTO database: ");
        GameRules onePool = shapeRules("6/49");
        onePool.title = QStringLiteral("Lotto \"6\", with a comma");
        onePool.setDrawDay(4, true);
        onePool.drawDays[9].column0 = QStringLiteral("\"kept, as read\"");
        QTest::newRow("one pool") << generatedGame(onePool, 50, 1) << QString();
        GameRules drum = shapeRules("5/69+1/26");
        drum.secondName = QStringLiteral("Powerball");
        QTest::newRow("separate drum")
            << generatedGame(drum, 50, 2)
            << prefix + u"it has a second pool (Powerball); its numbers run to 69, past the 60 a "
                        ".LTO database holds."_qs;
        QTest::newRow("same-drum bonus") << generatedGame(shapeRules("6/49+bonus1"), 50, 3)
                                         << prefix + u"it has a second pool (Bonus)."_qs;
        QTest::newRow("range 0-9") << generatedGame(shapeRules("6/49+1/0-9"), 50, 4)
                                   << prefix + u"it has a second pool (Second)."_qs;
        QTest::newRow("99 numbers")
            << generatedGame(shapeRules("10/99"), 50, 5)
            << prefix + u"its numbers run to 99, past the 60 a .LTO database holds."_qs;
        QTest::newRow("two eras")
            << generatedGame(withEra(shapeRules("6/49"), RangeChange, "6/59"), 50, 6,
                             QDate(2015, 8, 1))
            << prefix + u"it has 2 eras, where a .LTO database holds one set of rules."_qs;
        QTest::newRow("2,001 draws")
            << generatedGame(shapeRules("6/49"), 2001, 7)
            << prefix + u"it has 2001 draws, past the 2000 a .LTO database holds."_qs;
        QTest::newRow("no draws") << Game() << QString();
        QTest::newRow("100,000 draws, two eras")
            << generatedGame(twoEraPowerball(), 100000, 8, QDate(1400, 1, 1))
            << prefix + u"it has a second pool (Powerball); its numbers run to 69, past the 60 a "
                        ".LTO database holds; it has 100000 draws, past the 2000 a .LTO "
                        "database holds; it has 2 eras, where a .LTO database holds one set of "
                        "rules."_qs;
    }
    void gamesRoundTrip()
    {
        QFETCH(Game, game);
        QFETCH(QString, misfit);
        const Result<QByteArray> bytes = gameFileBytes(game);
        QVERIFY(bytes);
        QCOMPARE(gameFileBytes(game).value(), bytes.value()); // the same game, the same bytes
        const Result<Game> read = readGame(bytes.value());
        QVERIFY2(read, qPrintable(read.failure().reason));
        QVERIFY(read.value() == game);

        const QString path = m_dir.filePath(QStringLiteral("game.drawwise"));
        QVERIFY(!saveGameFile(game, path));
        const Result<Game> loaded = readGameFile(path);
        QVERIFY(loaded);
        QVERIFY(loaded.value() == game);

        const Status fits = checkFitsDatabase(game);
        QCOMPARE(fits ? fits->reason : QString(), misfit);
        const Result<DrawDatabase> db = databaseFromGame(game);
        QCOMPARE(db.ok(), misfit.isEmpty());
        if (!db)
            return;
        // .LTO bytes -> game -> .LTO bytes: the same file.
        const QByteArray lto = databaseBytes(db.value());
        const Result<LoadedDatabase> reread = readDatabase(lto);
        QVERIFY(reread);
        const Result<Game> again = gameFromDatabase(reread->db);
        QVERIFY(again);
        QCOMPARE(databaseBytes(databaseFromGame(again.value()).value()), lto);
        QCOMPARE(again->drawCount(), game.drawCount());
    }

    void sampleDatabaseRoundTrips()
    {
        QFile sample(QStringLiteral(DRAWWISE_SAMPLE));
        QVERIFY(sample.open(QIODevice::ReadOnly));
        const QByteArray lto = sample.readAll();
        const Result<LoadedDatabase> db = readDatabase(lto);
        QVERIFY(db);
        const Result<Game> game = gameFromDatabase(db->db);
        QVERIFY(game);
        const Result<Game> read = readGame(gameFileBytes(game.value()).value());
        QVERIFY(read);
        QCOMPARE(databaseBytes(databaseFromGame(read.value()).value()), lto);
        // The program opens it as it is: nothing to put right, nothing to save.
        const DatabaseGame opened = gameOfDatabase(db->db);
        QVERIFY(!opened.normalised);
        QVERIFY(!opened.game.rules().lenient);
    }

    // A .LTO record a game cannot hold is refused by name.
    void databasesGamesCannotHold_data()
    {
        QTest::addColumn<QByteArray>("records");
        QTest::addColumn<QString>("reason");
        QTest::newRow("no date") << QByteArray("1,,1,2,3,,,,,,,\r\n")
                                 << u"Record 1 cannot be a draw: it has no date."_qs;
        QTest::newRow("zero") << QByteArray("1,#2026-01-03#,0,2,3,,,,,,,\r\n")
                              << u"Record 1 (2026-01-03) cannot be a draw: number 1 is 0."_qs;
        QTest::newRow("past the picks")
            << QByteArray("1,#2026-01-03#,1,2,3,4,,,,,,\r\n")
            << u"Record 1 (2026-01-03) cannot be a draw: it holds a number past the 3 of a draw."_qs;
        QTest::newRow("numbered from 5")
            << QByteArray("5,#2026-01-03#,1,2,3,,,,,,,\r\n")
            << u"Record 1 (2026-01-03) cannot be a draw: the records are not numbered 1, 2, 3 "
               "and so on."_qs;
    }
    void databasesGamesCannotHold()
    {
        QFETCH(QByteArray, records);
        QFETCH(QString, reason);
        const Result<LoadedDatabase> db = readDatabase(sevenFile(records));
        QVERIFY(db);
        const Result<Game> game = gameFromDatabase(db->db);
        QVERIFY(!game);
        QCOMPARE(game.failure().reason, reason);
    }

    // Records a game holds leniently, as the editor's "Allow duplicates"
    // and hand-made files made them: the same .LTO bytes come back, through
    // a game file too, and nothing was put right. A strict record makes a
    // strict game.
    void lenientDatabasesRoundTrip_data()
    {
        QTest::addColumn<QByteArray>("header");
        QTest::addColumn<QByteArray>("records");
        QTest::addColumn<bool>("lenient");
        const QByteArray seven = "1,5,7,\"Seven\"";
        QTest::newRow("strict") << seven << QByteArray("1,#2026-01-03#,1,2,3,,,,,,,\r\n") << false;
        QTest::newRow("number missing")
            << seven << QByteArray("1,#2026-01-03#,1,,3,,,,,,,\r\n") << true;
        QTest::newRow("short record")
            << seven << QByteArray("1,#2026-01-03#,4,,,,,,,,,\r\n") << true;
        QTest::newRow("above the top number")
            << seven << QByteArray("1,#2026-01-03#,1,2,60,,,,,,,\r\n") << true;
        QTest::newRow("drawn twice")
            << seven << QByteArray("1,#2026-01-03#,2,2,3,,,,,,,\r\n") << true;
        QTest::newRow("six picks of three")
            << QByteArray("1,8,3,\"Three\"") << QByteArray("1,#2026-01-03#,1,2,3,1,2,3,,,,\r\n")
            << true;
        QTest::newRow("no records, six picks of three")
            << QByteArray("0,8,3,\"Three\"") << QByteArray() << true;
    }
    void lenientDatabasesRoundTrip()
    {
        QFETCH(QByteArray, header);
        QFETCH(QByteArray, records);
        QFETCH(bool, lenient);
        const QByteArray bytes = header + "\r\n" + Days + records;
        const Result<LoadedDatabase> db = readDatabase(bytes);
        QVERIFY(db);
        QCOMPARE(databaseBytes(db->db), bytes);
        const Result<Game> game = gameFromDatabase(db->db);
        QVERIFY2(game, qPrintable(game.failure().reason));
        QCOMPARE(game->rules().lenient, lenient);
        QVERIFY(!checkFitsDatabase(game.value()));
        QCOMPARE(databaseBytes(databaseFromGame(game.value()).value()), bytes);
        const Result<Game> read = readGame(gameFileBytes(game.value()).value());
        QVERIFY(read);
        QCOMPARE(read.value(), game.value());
        QCOMPARE(databaseBytes(databaseFromGame(read.value()).value()), bytes);
        const DatabaseGame opened = gameOfDatabase(db->db);
        QVERIFY(!opened.normalised);
        QCOMPARE(opened.game, game.value());
    }

    // What a game still cannot hold is put right as the program opens the
    // database, never refused: the records as the game writes them back.
    void openingPutsRecordsRight_data()
    {
        QTest::addColumn<QByteArray>("records");
        QTest::addColumn<QByteArray>("written");
        QTest::newRow("zero made empty") << QByteArray("1,#2026-01-03#,0,2,3,,,,,,,\r\n")
                                         << QByteArray("1,#2026-01-03#,,2,3,,,,,,,\r\n");
        QTest::newRow("past the picks dropped") << QByteArray("1,#2026-01-03#,1,2,3,4,,,,,,\r\n")
                                                << QByteArray("1,#2026-01-03#,1,2,3,,,,,,,\r\n");
        QTest::newRow("renumbered") << QByteArray("5,#2026-01-03#,1,2,3,,,,,,,\r\n")
                                    << QByteArray("1,#2026-01-03#,1,2,3,,,,,,,\r\n");
        QTest::newRow("no date: the date above")
            << QByteArray("1,#2026-01-03#,1,2,3,,,,,,,\r\n2,,4,5,6,,,,,,,\r\n")
            << QByteArray("1,#2026-01-03#,1,2,3,,,,,,,\r\n2,#2026-01-03#,4,5,6,,,,,,,\r\n");
        QTest::newRow("no date first: the date below")
            << QByteArray("1,,1,2,3,,,,,,,\r\n2,#2026-01-03#,4,5,6,,,,,,,\r\n")
            << QByteArray("1,#2026-01-03#,1,2,3,,,,,,,\r\n2,#2026-01-03#,4,5,6,,,,,,,\r\n");
        QTest::newRow("no date anywhere")
            << QByteArray("1,,1,2,3,,,,,,,\r\n") << QByteArray("1,#2000-01-01#,1,2,3,,,,,,,\r\n");
        QTest::newRow("neither date nor numbers dropped")
            << QByteArray("1,#2026-01-03#,1,2,3,,,,,,,\r\n2,,,,,,,,,,,\r\n")
            << QByteArray("1,#2026-01-03#,1,2,3,,,,,,,\r\n");
        QTest::newRow("out of date order sorted")
            << QByteArray("1,#2026-01-10#,1,2,3,,,,,,,\r\n2,#2026-01-03#,4,5,6,,,,,,,\r\n")
            << QByteArray("1,#2026-01-03#,4,5,6,,,,,,,\r\n2,#2026-01-10#,1,2,3,,,,,,,\r\n");
    }
    void openingPutsRecordsRight()
    {
        QFETCH(QByteArray, records);
        QFETCH(QByteArray, written);
        const int count = int(records.count('\n'));
        const Result<LoadedDatabase> db = readDatabase(sevenFile(records, count));
        QVERIFY(db);
        const DatabaseGame opened = gameOfDatabase(db->db);
        QVERIFY(opened.normalised);
        const int kept = int(written.count('\n'));
        QCOMPARE(databaseBytes(databaseFromGame(opened.game).value()), sevenFile(written, kept));
    }

    // Bytes that are not our file, and our file with contents no game has.
    void refusedFiles_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reason");
        const QByteArray good = validFile();
        const QString era2 = QString::number(RangeChange.toJulianDay());
        const auto sql = [&era2](const char* text) {
            return QString::fromLatin1(text).replace(QLatin1String("ERA2"), era2).toLatin1();
        };
        QTest::newRow("empty") << QByteArray() << u"it is not an SQLite database"_qs;
        QTest::newRow("a .LTO database")
            << QByteArray("1,3,9,\"Old\"\r\n,1\r\n") << u"it is not an SQLite database"_qs;
        QTest::newRow("cut at the header") << good.left(50) << u"it is not an SQLite database"_qs;
        QTest::newRow("cut in half")
            << good.left(good.size() / 2) << u"it is damaged (database disk image is malformed)"_qs;
        QByteArray pages = good;
        for (qsizetype i = 4096; i < pages.size(); i += 7)
            pages[i] = char(pages[i] ^ 0x5a);
        QTest::newRow("pages scrambled")
            << pages << u"it is damaged (database disk image is malformed)"_qs;
        QTest::newRow("another program's database")
            << tweaked(good, "PRAGMA application_id = 0")
            << u"it is an SQLite database of another program, not a Drawwise game"_qs;
        QTest::newRow("newer version")
            << tweaked(good, "PRAGMA user_version = 2")
            << u"it was written by a newer Drawwise (game file version 2; this one reads version "
               "1)"_qs;
        QTest::newRow("no version")
            << tweaked(good, "PRAGMA user_version = 0") << u"it has no game file version"_qs;
        QTest::newRow("table missing")
            << tweaked(good, "DROP TABLE eras") << u"the table eras is missing"_qs;
        QTest::newRow("column missing")
            << tweaked(good, "ALTER TABLE draws DROP COLUMN second")
            << u"the table draws lacks columns (no such column: second)"_qs;
        QTest::newRow("a view for a table")
            << tweaked(good, "ALTER TABLE draws RENAME TO old; CREATE VIEW draws AS SELECT * "
                             "FROM old")
            << u"draws is not a plain table"_qs;
        QTest::newRow("two games") << tweaked(good, "INSERT INTO game VALUES ('B', 'none', '', 0)")
                                   << u"the table game holds more than one game"_qs;
        QTest::newRow("lenient mark of 2") << tweaked(good, "UPDATE game SET lenient = 2")
                                           << u"the lenient mark is neither 0 nor 1"_qs;
        QTest::newRow("no game") << tweaked(good, "DELETE FROM game")
                                 << u"the table game is empty"_qs;
        QTest::newRow("unknown second pool")
            << tweaked(good, "UPDATE game SET second_pool = 'wheel'")
            << u"the second pool is of an unknown kind \"wheel\""_qs;
        QTest::newRow("a blob for the title")
            << tweaked(good, "UPDATE game SET title = x'00ff'")
            << u"the title is not a text of up to 65472 characters"_qs;
        QTest::newRow("eleven main numbers")
            << tweaked(good, "UPDATE eras SET main_count = 11 WHERE rowid = 1")
            << u"the first era draws 11 main numbers; a game draws 1 to 10."_qs;
        QTest::newRow("range over 99")
            << tweaked(good, "UPDATE eras SET main_top = 100 WHERE rowid = 2")
            << u"era 2: main_top is not a whole number from 0 to 99"_qs;
        QTest::newRow("second range reversed")
            << tweaked(good, "UPDATE eras SET second_low = 30 WHERE rowid = 2")
            << u"the era from 2015-10-10 draws the second pool from 30 to 26; it must lie within "
               "0 to 99 and hold two numbers or more."_qs;
        QTest::newRow("first era dated")
            << tweaked(good, sql("UPDATE eras SET from_day = ERA2 - 100 WHERE rowid = 1"))
            << u"The first era has a start date; it holds from the first draw."_qs;
        QTest::newRow("eras out of order")
            << tweaked(good, sql("INSERT INTO eras VALUES (ERA2 - 30, 5, 69, 1, 1, 26)"))
            << u"The eras are not in date order: 2015-09-10 comes after 2015-10-10."_qs;
        QTest::newRow("two eras from one day")
            << tweaked(good, sql("INSERT INTO eras VALUES (ERA2, 5, 69, 1, 1, 26)"))
            << u"The eras are not in date order: 2015-10-10 comes after 2015-10-10."_qs;
        QTest::newRow("eras empty")
            << tweaked(good, "DELETE FROM eras") << u"the table eras is empty"_qs;
        QTest::newRow("draw-day line twice")
            << tweaked(good, "ALTER TABLE draw_days RENAME TO old; CREATE TABLE draw_days (line, "
                             "label, value); INSERT INTO draw_days SELECT * FROM old; UPDATE "
                             "draw_days SET line = 1 WHERE line = 2")
            << u"the draw-day lines are not lines 1 to 10, each once with a label and a value "
               "from 0 to 32767"_qs;
        QTest::newRow("draws out of date order")
            << tweaked(good, "UPDATE draws SET day = day - 30 WHERE rowid = 5")
            << u"draw 5 (2015-07-16) is dated before the draw above it"_qs;
        QTest::newRow("a number outside its era")
            << tweaked(good, "UPDATE draws SET main = x'3c02030405' WHERE rowid = 1")
            << u"draw 1 (2015-08-01): 60 is outside 1 to 59"_qs;
        QTest::newRow("a second-pool number outside its era")
            << tweaked(good, sql("UPDATE draws SET second = x'1b' WHERE day = (SELECT min(day) "
                                 "FROM draws WHERE day >= ERA2)"))
            << u"draw 21 (2015-10-10): Powerball 27 is outside 1 to 26"_qs;
        QTest::newRow("a number twice")
            << tweaked(good, "UPDATE draws SET main = x'0505060708' WHERE rowid = 3")
            << u"draw 3 (2015-08-08): 5 is drawn twice"_qs;
        QTest::newRow("a number past the era's")
            << tweaked(good, "UPDATE draws SET main = main || x'07' WHERE rowid = 2")
            << u"draw 2 (2015-08-05): the column main does not hold the 5 numbers the rules of "
               "its date draw"_qs;
        QTest::newRow("a number missing")
            << tweaked(good, "UPDATE draws SET main = x'01020304' WHERE rowid = 2")
            << u"draw 2 (2015-08-05): the column main does not hold the 5 numbers the rules of "
               "its date draw"_qs;
        QTest::newRow("text for the numbers")
            << tweaked(good, "UPDATE draws SET second = 'a' WHERE rowid = 2")
            << u"draw 2 (2015-08-05): the column second does not hold the 1 number the rules of "
               "its date draw"_qs;
        QTest::newRow("a number for the numbers")
            << tweaked(good, "UPDATE draws SET main = 12345 WHERE rowid = 2")
            << u"draw 2 (2015-08-05): the column main does not hold the 5 numbers the rules of "
               "its date draw"_qs;
        QTest::newRow("a day past 9999")
            << tweaked(good, "UPDATE draws SET day = 99999999 WHERE rowid = 40")
            << u"draw 40 has no valid date"_qs;
    }
    void refusedFiles()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        const Result<Game> read = readGame(bytes);
        QVERIFY(!read);
        QCOMPARE(read.failure().reason, reason);

        const QString path = m_dir.filePath(QStringLiteral("refused.drawwise"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        const Result<Game> loaded = readGameFile(path);
        QVERIFY(!loaded);
        QCOMPARE(loaded.failure().reason, u"Cannot open "_qs + path + u": "_qs + reason + u"."_qs);
    }

    // Files of other writers that hold a valid game read as one.
    void otherWritersRead_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<Game>("game");
        const QByteArray good = validFile();
        const Game valid = readGame(good).value();
        QByteArray wal = good;
        wal[18] = 2;
        wal[19] = 2;
        QTest::newRow("last written in WAL mode") << wal << valid;
        QTest::newRow("vacuumed, bigger pages")
            << tweaked(good, "PRAGMA page_size = 65536; VACUUM") << valid;
        QTest::newRow("an index and a table of their own")
            << tweaked(good, "CREATE INDEX days ON draws(day); CREATE TABLE notes(t)") << valid;
        QTest::newRow("NULL for no second pool")
            << tweaked(gameFileBytes(Game()).value(),
                       "DROP TABLE draws; CREATE TABLE draws (day, main, second); INSERT INTO "
                       "draws VALUES (2451545, x'010203040506', NULL)")
            << fixtureGame(shapeRules("6/49"), {{QDate(2000, 1, 1), {1, 2, 3, 4, 5, 6}, {}}});
        // Files written before draws could be lenient.
        QTest::newRow("no lenient mark")
            << tweaked(good, "ALTER TABLE game DROP COLUMN lenient") << valid;
    }
    void otherWritersRead()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(Game, game);
        const Result<Game> read = readGame(bytes);
        QVERIFY2(read, qPrintable(read.failure().reason));
        QVERIFY(read.value().days().size() == game.days().size());
        QVERIFY(std::equal(read->numberBytes().begin(), read->numberBytes().end(),
                           game.numberBytes().begin(), game.numberBytes().end()));
        QCOMPARE(read->rules().eras, game.rules().eras);
    }

    void missingAndDirectoryPaths()
    {
        const QString missing = m_dir.filePath(QStringLiteral("none.drawwise"));
        QCOMPARE(readGameFile(missing).failure().reason,
                 u"Cannot open "_qs + missing + u": No such file or directory."_qs);
        QVERIFY(!readGameFile(m_dir.path()));
        const Status failed = saveGameFile(Game(), m_dir.filePath(u"no/dir/x.drawwise"_qs));
        QVERIFY(failed);
        QVERIFY(failed->reason.startsWith(u"Cannot save "_qs));
    }

private:
    QTemporaryDir m_dir;
};

QTEST_GUILESS_MAIN(TestGameFile)
#include "tst_gamefile.moc"
