/*
 * Runs the import command on generated histories and compares its report, its output file and its
 * exit status. The set-up slot writes four inputs into one temporary folder: a CSV with all
 * numbers packed in one field, two CSVs with a column per number, and a JSON file. The later slots
 * read these by name, so the set-up has to come first, as Qt Test ensures. The data-driven slots
 * name their files relative to that folder and turn them into full paths before the run.
 */
#include "cli/drawwisecommand.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

#include "commandrun.h"
#include "historyfixtures.h"
#include "testlocale.h"

// `drawwise import` with no options over published layouts: what it tells,
// what it writes and the status it ends with.

namespace {

using Run = CommandRun;

GameRules rulesOf(const char* shape)
{
    GameRules rules = shapeRules(shape);
    // The start dates passed with these rules in the set-up are Wednesdays or Saturdays, such as
    // Saturday 2016-01-02, so a history can begin on its start date. The report test relies on
    // this when it expects 2016-01-02 as the first draw.
    rules.setDrawDay(drawWeekday(Qt::Wednesday), true);
    rules.setDrawDay(drawWeekday(Qt::Saturday), true);
    return rules;
}

// Packs the second-pool number behind the main numbers in the same field, so the importer has to
// find the split itself. Each draw needs a second pool, because front() on an empty list is
// undefined. The last field is a constant 2, there to be recognised and left out as a multiplier.
QByteArray powerballShared(const std::vector<HistoryDraw>& draws)
{
    QStringList lines{u"Draw Date,Winning Numbers,Multiplier"_qs};
    for (const HistoryDraw& d : draws)
        lines << QStringLiteral("%1,%2 %3,2")
                     .arg(d.date.toString(u"MM/dd/yyyy"), joined(d.main, u" "_qs, true),
                          padded(d.second.front()));
    return lines.join(u"\n").toUtf8();
}

// Expects six main numbers a draw, as the fixed heading has six ball columns. A null bonus writes
// no further heading; otherwise the second-pool numbers follow the main ones and need that extra
// column, the eighth counting the date.
QByteArray plainColumns(const std::vector<HistoryDraw>& draws, const char* bonus)
{
    QString text = u"Date,Ball 1,Ball 2,Ball 3,Ball 4,Ball 5,Ball 6"_qs;
    if (bonus)
        text += QLatin1Char(',') + QLatin1String(bonus);
    text += u'\n';
    for (const HistoryDraw& d : draws)
        text += d.date.toString(Qt::ISODate) + u',' + joined(d.main + d.second, u","_qs) + u'\n';
    return text.toUtf8();
}

QByteArray germanJson(const std::vector<HistoryDraw>& draws)
{
    QStringList entries;
    for (const HistoryDraw& d : draws)
        entries << QStringLiteral("{\"date\":\"%1\",\"Lottozahl\":[%2],\"Superzahl\":%3}")
                       .arg(d.date.toString(u"dd.MM.yyyy"), joined(d.main, u","_qs))
                       .arg(d.second.front());
    return QStringLiteral("{\"data\":[%1]}").arg(entries.join(u',')).toUtf8();
}

} // namespace

class TestImportCommand : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        fixTestLocale();
        QVERIFY(m_dir.isValid());
        write(u"pb.csv"_qs,
              powerballShared(historyDraws(rulesOf("5/69+1/26"), 40, 31, QDate(2016, 1, 2), true)));
        write(u"long.csv"_qs,
              plainColumns(historyDraws(rulesOf("6/49"), 2100, 32, QDate(1980, 1, 2)), nullptr));
        // The top number grows from 49 to 59 on 2015-10-10, 40 weeks after the first draw, so the
        // 200 draws span both eras when two are drawn a week.
        GameRules uk = withEra(rulesOf("6/49+bonus1"), QDate(2015, 10, 10), "6/59+bonus1");
        write(u"uk.csv"_qs,
              plainColumns(historyDraws(uk, 200, 33, QDate(2015, 1, 3)), "Bonus Ball"));
        write(u"de.json"_qs,
              germanJson(historyDraws(rulesOf("6/49+1/0-9"), 30, 34, QDate(2020, 1, 1))));
    }

    // The whole report of a history packed in one field, the Powerball last.
    void reportsEveryChoice()
    {
        const Run r = run({u"import"_qs, path(u"pb.csv"_qs), path(u"PB.drawwise"_qs)});
        QCOMPARE(r.status, 0);
        const QStringList lines = r.err.split(u'\n', Qt::SkipEmptyParts);
        // Checked before the lines are indexed: a failed comparison leaves the slot, so lines[8]
        // is not reached on a shorter report.
        QCOMPARE(lines.size(), 9);
        QCOMPARE(lines[0], u"Read as CSV, delimiter ',', headings first; dates in column 1 (Draw "
                           "Date) as MM/dd/yyyy"_qs);
        QCOMPARE(lines[1], u"Main numbers: column 2 (Winning Numbers), 5 a draw in one field"_qs);
        QVERIFY2(lines[2].startsWith(u"Split 5+1: 6 numbers a draw: the first 5 rise in 40 of 40 "
                                     "draws"_qs),
                 qPrintable(lines[2]));
        QVERIFY2(lines[3].startsWith(u"Second pool: Powerball, found by the last 1 of the main "
                                     "field; a drum of its own: it equals a main number in "_qs),
                 qPrintable(lines[3]));
        QCOMPARE(lines[4], u"One era from the data:"_qs);
        QCOMPARE(lines[5], u"  first 5/69+1/1-26 (40 draws): from the first draw, 2016-01-02 "
                           "(line 2)"_qs);
        QCOMPARE(lines[6], u"Left out: column 3 (Multiplier), a multiplier, by its heading"_qs);
        QCOMPARE(lines[7], u"Drawn like the starting point Powerball (United States)"_qs);
        QCOMPARE(lines[8], u"40 draws imported, 0 lines refused, 0 warnings, 1 column left out"_qs);
    }

    void outputs_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("status");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QByteArray>("written");
        // Refused before anything is written, never cut to the newest 2,000.
        QTest::newRow("too many draws for a .LTO")
            << QStringList{u"long.csv"_qs, u"LONG.LTO"_qs} << 1
            << QStringList{u"The game does not fit a .LTO database: it has 2100 draws, past the "
                           "2000 a .LTO database holds. Import into a .drawwise game file to keep "
                           "it whole."_qs,
                           u"0 draws imported, 0 lines refused, 0 warnings, 0 columns left out"_qs}
            << QByteArray();
        // Both obstacles have to be told in one refusal, each with the option that removes it. The
        // next row passes exactly those two options on the same input and succeeds.
        QTest::newRow("a second pool and eras for a .LTO")
            << QStringList{u"uk.csv"_qs, u"UK.LTO"_qs} << 1
            << QStringList{u"The game does not fit a .LTO database: it has a second pool (Bonus "
                           "Ball); it has 2 eras, where a .LTO database holds one set of rules. "
                           "Import into a .drawwise game file to keep it whole, or leave the "
                           "second pool out with --second none, or read one set of rules with "
                           "--eras none."_qs,
                           u"0 draws imported, 0 lines refused, 0 warnings, 0 columns left out"_qs}
            << QByteArray();
        // The expected start of the file holds the 200 draws, 8 columns (6 numbers and 2 more),
        // the top number 59 and the title taken from the file name. With eras off, the larger
        // range of the two serves the whole history.
        QTest::newRow("left out knowingly for a .LTO")
            << QStringList{u"uk.csv"_qs, u"UK.LTO"_qs, u"--second"_qs,
                           u"none"_qs,   u"--eras"_qs, u"none"_qs}
            << 0
            << QStringList{u"Left out: column 8 (Bonus Ball), a second pool, left out by choice"_qs,
                           u"200 draws imported, 0 lines refused, 0 warnings, 1 column left out"_qs}
            << QByteArray("200,8,59,\"uk\"\r\n");
        // A .drawwise game is an SQLite database, and such files begin with this text.
        QTest::newRow("JSON into a game")
            << QStringList{u"de.json"_qs, u"DE.drawwise"_qs} << 0
            << QStringList{u"Read as JSON, the draws in \"data\"; dates in key \"date\" as "
                           "dd.MM.yyyy"_qs,
                           u"30 draws imported, 0 lines refused, 0 warnings, 0 columns left out"_qs}
            << QByteArray("SQLite format 3");
    }
    void outputs()
    {
        QFETCH(QStringList, args);
        QFETCH(int, status);
        QFETCH(QStringList, lines);
        QFETCH(QByteArray, written);
        const QString out = path(args[1]);
        // Two rows write to UK.LTO. Removing it first keeps a file from another row from deciding
        // the existence check below.
        QFile::remove(out);
        args[0] = path(args[0]);
        args[1] = out;
        const Run r = run(QStringList{u"import"_qs} + args);
        QCOMPARE(r.status, status);
        const QStringList err = r.err.split(u'\n', Qt::SkipEmptyParts);
        // The listed lines may stand anywhere in the report, among others the row does not name,
        // but the last one must also end it.
        for (const QString& line : std::as_const(lines))
            QVERIFY2(err.contains(line), qPrintable(r.err));
        QCOMPARE(err.last(), lines.last());
        QVERIFY(read(out).startsWith(written));
        // An empty expectation stands for "no file". The prefix check above passes for any content
        // in that case, so this line is what proves that a refused import left nothing behind.
        QCOMPARE(QFile::exists(out), !written.isEmpty());
    }

    void usage_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("err");
        // 11 is one past the 10 main numbers allowed, while 0 is a valid second part.
        QTest::newRow("a split of too many")
            << QStringList{u"--split"_qs, u"11+0"_qs}
            << u"--split takes M+S, such as 5+1 (1 to 10 main numbers, 0 to 5 of the second "
               "pool)\n"_qs;
        // Each option is valid alone; the refusal comes from the pair.
        QTest::newRow("a split against no second pool")
            << QStringList{u"--second"_qs, u"none"_qs, u"--split"_qs, u"5+1"_qs}
            << u"--split 5+1 reads a second pool that --second none leaves out\n"_qs;
        // The first date is good and the second is not: one bad entry refuses the whole list.
        QTest::newRow("eras neither auto, none nor dates")
            << QStringList{u"--eras"_qs, u"2015-10-10,soon"_qs}
            << u"--eras takes auto, none or dates as yyyy-mm-dd,...\n"_qs;
        QTest::newRow("an unknown kind") << QStringList{u"--second-kind"_qs, u"wheel"_qs}
                                         << u"--second-kind takes drum or bonus\n"_qs;
    }
    void usage()
    {
        QFETCH(QStringList, options);
        QFETCH(QString, err);
        const Run r =
            run(QStringList{u"import"_qs, path(u"pb.csv"_qs), path(u"X.drawwise"_qs)} + options);
        // Status 2 marks a wrongly typed command, against 1 for data that cannot be imported. The
        // error text is compared whole, so nothing else may be printed with it.
        QCOMPARE(r.status, 2);
        QCOMPARE(r.err, err);
    }

private:
    Run run(const QStringList& args) { return runInDir(m_dir.path(), args); }
    QString path(const QString& name) const { return m_dir.filePath(name); }
    void write(const QString& name, const QByteArray& bytes) { writeBytes(path(name), bytes); }
    static QByteArray read(const QString& file) { return readBytes(file); }

    // Lives as long as the test object, so the inputs last through every slot; the folder is
    // deleted with it.
    QTemporaryDir m_dir;
};

QTEST_GUILESS_MAIN(TestImportCommand)
#include "tst_importcommand.moc"
