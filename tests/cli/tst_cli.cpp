#include "cli/drawwisecommand.h"

#include "core/common/messages.h"
#include "core/common/printout.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

#include "commandrun.h"

namespace {

const QByteArray Days = ",0\r\n,0\r\n,0\r\n,4\r\n,0\r\n,0\r\n,7\r\n,0\r\n,0\r\n,0\r\n";
// Oldest first: 1 2 3, then 2 3 4, then 4 5 6; numbers 1..7.
const QByteArray ThreeDraws = QByteArray("3,5,7,\"Seven\"\r\n") + Days +
                              "1,#2026-01-03#,1,2,3,,,,,,,\r\n"
                              "2,#2026-01-07#,2,3,4,,,,,,,\r\n"
                              "3,#2026-01-10#,4,5,6,,,,,,,\r\n";

struct Run {
    int status;
    QString out;
    QString err;
};

Run run(const QStringList& args, const CommandHooks& hooks = {})
{
    QString out;
    QString err;
    QTextStream o(&out);
    QTextStream e(&err);
    const int status = runCommandLine(QStringList{QStringLiteral("drawwise")} + args, o, e, hooks);
    return {status, out, err};
}

// What the print subcommand handed to the PDF writer.
QStringList printedLines;
QString printedPath;
Status recordPdf(const Printout& printout, const QString& path)
{
    printedLines = printout.lines();
    printedPath = path;
    return std::nullopt;
}

} // namespace

class TestCli : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        write(QStringLiteral("THREE.LTO"), ThreeDraws);
        write(QStringLiteral("OLD.LTO"),
              QByteArray("1,3,9,\"Old\",0,0,0\r\n1,#1995-01-07#,4,,,,,,,,,\r\n"));
        write(QStringLiteral("BAD.LTO"), QByteArray("1,3,61,\"Bad\"\r\n"));
    }

    void stats_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("expected");
        QTest::addRow("times drawn")
            << QStringList{} << QStringLiteral("1\t1\n2\t2\n3\t2\n4\t2\n5\t1\n6\t1\n7\t0\n");
        QTest::addRow("since") << QStringList{QStringLiteral("--since")}
                               << QStringLiteral("1\t2\n2\t1\n3\t1\n4\t0\n5\t0\n6\t0\n7\t3\n");
        QTest::addRow("sorted since")
            << QStringList{QStringLiteral("--since"), QStringLiteral("--sorted")}
            << QStringLiteral("7\t3\n1\t2\n2\t1\n3\t1\n4\t0\n5\t0\n6\t0\n");
    }
    void stats()
    {
        QFETCH(QStringList, options);
        QFETCH(QString, expected);
        const Run r = run(QStringList{QStringLiteral("stats"), path(QStringLiteral("THREE.LTO")),
                                      QStringLiteral("--dir"), m_dir.path()} +
                          options);
        QCOMPARE(r.status, 0);
        QCOMPARE(r.out, expected);
        QCOMPARE(r.err, QString());
    }

    void failuresGoToStderr_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QList<int>>("messages");
        QTest::addRow("stats, no file")
            << QStringList{QStringLiteral("stats"), path(QStringLiteral("NONE.LTO"))}
            << QList<int>{13};
        QTest::addRow("stats, wrong format")
            << QStringList{QStringLiteral("stats"), path(QStringLiteral("BAD.LTO"))}
            << QList<int>{16, 13};
        QTest::addRow("wheel, no searches")
            << QStringList{QStringLiteral("wheel"), QStringLiteral("--count"),
                           QStringLiteral("10"),    QStringLiteral("--pick"),
                           QStringLiteral("6"),     QStringLiteral("--guarantee"),
                           QStringLiteral("3/3"),   QStringLiteral("--threads"),
                           QStringLiteral("0")}
            << QList<int>{3};
    }
    void failuresGoToStderr()
    {
        QFETCH(QStringList, args);
        QFETCH(QList<int>, messages);
        const Run r = run(args);
        QCOMPARE(r.status, 1);
        QCOMPARE(r.out, QString());
        QString expected;
        for (int n : messages)
            expected += messageText(Message(n)) + QLatin1Char('\n');
        QCOMPARE(r.err, expected);
    }

    // A disk failure is not a bad file name: it says which file and why.
    void unwritableOutputSaysWhy()
    {
        const QString out = path(QStringLiteral("no/dir/OUT.LTO"));
        const Run r = run({QStringLiteral("convert"), path(QStringLiteral("THREE.LTO")), out});
        QCOMPARE(r.status, 1);
        QCOMPARE(r.err, QStringLiteral("Cannot save %1: No such file or directory.\n").arg(out));
    }

    void convertWritesTheCurrentLayout()
    {
        const QString out = path(QStringLiteral("NEW.LTO"));
        Run r = run({QStringLiteral("convert"), path(QStringLiteral("OLD.LTO")), out});
        QCOMPARE(r.status, 0);
        QCOMPARE(r.err, messageText(Message::EarlierLayout) + QLatin1Char('\n'));
        QCOMPARE(read(out),
                 QByteArray("1,3,9,\"Old\"\r\n,1\r\n,0\r\n,0\r\n,0\r\n,0\r\n,0\r\n,0\r\n,0\r\n,"
                            "0\r\n,0\r\n1,#1995-01-07#,4,,,,,,,,,\r\n"));
        r = run({QStringLiteral("convert"), path(QStringLiteral("THREE.LTO")), out});
        QCOMPARE(r.status, 0);
        QCOMPARE(r.out + r.err, QString());
        QCOMPARE(read(out), ThreeDraws);
    }

    // The draws read are written though lines are refused; the status
    // then says so.
    void importRefusesLinesAndCounts()
    {
        write(QStringLiteral("draws.csv"), "Draw;Date;Ball 1;Ball 2;Ball 3;Bonus\r\n"
                                           "20;07.01.2026;2;3;4;1\r\n"
                                           "21;bad;2;3;4;1\r\n"
                                           "22;03.01.2026;1;2;3;9\r\n"
                                           "23;10.01.2026;4;4;6;9\r\n");
        const QString out = path(QStringLiteral("DRAWS.LTO"));
        Run r = run({QStringLiteral("import"), path(QStringLiteral("draws.csv")), out,
                     QStringLiteral("--top"), QStringLiteral("7"), QStringLiteral("--second"),
                     QStringLiteral("none")});
        QCOMPARE(r.status, 1);
        QStringList err = r.err.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(err.mid(err.size() - 5),
                 (QStringList{
                     QStringLiteral("Left out: column 1 (Draw), a draw number, by its heading"),
                     QStringLiteral("Left out: column 6 (Bonus), a second pool, left out by "
                                    "choice"),
                     QStringLiteral("line 3: bad date \"bad\" (not dd.MM.yyyy)"),
                     QStringLiteral("line 5: 4 drawn twice"),
                     QStringLiteral("2 draws imported, 2 lines refused, 0 warnings, 2 columns "
                                    "left out"),
                 }));
        QCOMPARE(read(out), QByteArray("2,5,7,\"draws\"\r\n,0\r\n,0\r\n,0\r\n,4\r\n,0\r\n,0\r\n,7"
                                       "\r\n,0\r\n,0\r\n,0\r\n1,#2026-01-03#,1,2,3,,,,,,,\r\n"
                                       "2,#2026-01-07#,2,3,4,,,,,,,\r\n"));

        // Given columns and format win over detection; the bonus is read too.
        r = run({QStringLiteral("import"), path(QStringLiteral("draws.csv")), out,
                 QStringLiteral("--delimiter"), QStringLiteral(";"),
                 QStringLiteral("--date-column"), QStringLiteral("2"),
                 QStringLiteral("--date-format"), QStringLiteral("dd.MM.yyyy"),
                 QStringLiteral("--numbers"), QStringLiteral("3-6"), QStringLiteral("--title"),
                 QStringLiteral("Four")});
        QCOMPARE(r.status, 1);
        err = r.err.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(
            err.last(),
            QStringLiteral("2 draws imported, 2 lines refused, 0 warnings, 1 column left out"));
        QVERIFY(read(out).startsWith("2,6,9,\"Four\"\r\n"));
    }

    void importFailures_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("lastLine");
        const QString csv = QStringLiteral("x.csv");
        QTest::addRow("bad delimiter")
            << QStringList{csv, QStringLiteral("--delimiter"), QStringLiteral("ab")} << 2
            << QStringLiteral("--delimiter takes one character or 'tab'");
        QTest::addRow("bad columns")
            << QStringList{csv, QStringLiteral("--numbers"), QStringLiteral("0-3")} << 2
            << QStringLiteral("--numbers takes columns from 1 such as 3-8 or 2,4,6");
        QTest::addRow("top above 60")
            << QStringList{csv, QStringLiteral("--top"), QStringLiteral("61")} << 2
            << QStringLiteral("--top takes the highest number, 1 to 60");
        QTest::addRow("no draw fits")
            << QStringList{csv, QStringLiteral("--top"), QStringLiteral("2"),
                           QStringLiteral("--numbers"), QStringLiteral("3-4")}
            << 1
            << QStringLiteral("0 draws imported, 1 line refused, 0 warnings, 1 column left out");
        QTest::addRow("no such file")
            << QStringList{QStringLiteral("none.csv")} << 1
            << QStringLiteral("Cannot read ") + path(QStringLiteral("none.csv")) +
                   QStringLiteral(": No such file or directory.");
        QTest::addRow("date as number")
            << QStringList{csv, QStringLiteral("--numbers"), QStringLiteral("1-2")} << 1
            << QStringLiteral("0 draws imported, 0 lines refused, 0 warnings, 0 columns left out");
    }
    void importFailures()
    {
        QFETCH(QStringList, args);
        QFETCH(int, status);
        QFETCH(QString, lastLine);
        write(QStringLiteral("x.csv"), "2026-01-03,1,2,3\n");
        const QString out = path(QStringLiteral("X.LTO"));
        QFile::remove(out);
        args[0] = path(args[0]);
        const Run r = run(QStringList{QStringLiteral("import")} + args + QStringList{out});
        QCOMPARE(r.status, status);
        QCOMPARE(r.err.split(QLatin1Char('\n'), Qt::SkipEmptyParts).last(), lastLine);
        QVERIFY(!QFile::exists(out));
    }

    void exportImportRoundTrip()
    {
        const QString csv = path(QStringLiteral("three.csv"));
        Run r = run({QStringLiteral("export"), path(QStringLiteral("THREE.LTO")), csv});
        QCOMPARE(r.status, 0);
        QCOMPARE(read(csv), QByteArray("Date,Number 1,Number 2,Number 3\r\n2026-01-03,1,2,3\r\n"
                                       "2026-01-07,2,3,4\r\n2026-01-10,4,5,6\r\n"));
        const QString back = path(QStringLiteral("BACK.LTO"));
        r = run({QStringLiteral("import"), csv, back, QStringLiteral("--top"), QStringLiteral("7"),
                 QStringLiteral("--title"), QStringLiteral("Seven")});
        QCOMPARE(r.status, 0);
        QVERIFY(r.err.endsWith(
            QStringLiteral("3 draws imported, 0 lines refused, 0 warnings, 0 columns left out\n")));
        QCOMPARE(read(back), ThreeDraws);

        r = run({QStringLiteral("export"), path(QStringLiteral("NONE.LTO")), csv});
        QCOMPARE(r.status, 1);
        QCOMPARE(r.err, messageText(Message::FileNotFound) + QLatin1Char('\n'));
    }

    void printHandsThePrintoutToTheWriter()
    {
        const QString pdf = path(QStringLiteral("out.pdf"));
        Run r = run({QStringLiteral("print"), path(QStringLiteral("THREE.LTO")), pdf},
                    CommandHooks{&recordPdf});
        QCOMPARE(r.status, 0);
        QCOMPARE(printedPath, pdf);
        QVERIFY(printedLines.contains(QStringLiteral("    Winning numbers in Seven Draw")));
        QVERIFY(needsGui(QStringLiteral("print")));
        QVERIFY(!needsGui(QStringLiteral("import")));

        r = run({QStringLiteral("print"), path(QStringLiteral("THREE.LTO")), pdf});
        QCOMPARE(r.status, 1);
        QCOMPARE(r.err, QStringLiteral("This program cannot write PDF files.\n"));
    }

    // The wheel subcommand's output is a file verify-wheel reads back.
    void wheelAndVerifyWheel_data()
    {
        QTest::addColumn<QByteArray>("drop");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("summary");
        QTest::addRow("whole wheel")
            << QByteArray() << 0 << QStringLiteral("sets 7, bound 7, verified yes, coverage 100%");
        QTest::addRow("one set taken out")
            << QByteArray("1 2 3\n") << 1
            << QStringLiteral("missed: 1 2\nsets 6, bound 7, verified no, coverage 85.71%");
    }
    void wheelAndVerifyWheel()
    {
        QFETCH(QByteArray, drop);
        QFETCH(int, status);
        QFETCH(QString, summary);
        const Run built =
            run({QStringLiteral("wheel"), QStringLiteral("--count"), QStringLiteral("7"),
                 QStringLiteral("--pick"), QStringLiteral("3"), QStringLiteral("--guarantee"),
                 QStringLiteral("2/2"), QStringLiteral("--seed"), QStringLiteral("1")});
        QCOMPARE(built.status, 0);
        QVERIFY(
            built.out.endsWith(QStringLiteral("sets 7, bound 7, verified yes, coverage 100%\n")));
        QByteArray file = built.out.toLatin1();
        if (!drop.isEmpty()) {
            QVERIFY(file.contains(drop));
            file.replace(drop, QByteArray());
        }
        write(QStringLiteral("WHEEL.TXT"), file);
        const Run checked = run({QStringLiteral("verify-wheel"), path(QStringLiteral("WHEEL.TXT")),
                                 QStringLiteral("3"), QStringLiteral("2/2"),
                                 QStringLiteral("--count"), QStringLiteral("7")});
        QCOMPARE(checked.status, status);
        QCOMPARE(checked.out, summary + QLatin1Char('\n'));
    }

    // Where the table knows the shape, both summaries name its best known
    // size; this one the builder reaches at once.
    void wheelSummariesNameTheBestKnownSize()
    {
        const QString summary =
            QStringLiteral("sets 784, bound 720, verified yes, coverage 100%, best known: 784\n");
        const Run built =
            run({QStringLiteral("wheel"), QStringLiteral("--count"), QStringLiteral("24"),
                 QStringLiteral("--pick"), QStringLiteral("6"), QStringLiteral("--guarantee"),
                 QStringLiteral("4/4"), QStringLiteral("--threads"), QStringLiteral("2")});
        QCOMPARE(built.status, 0);
        QVERIFY(built.out.endsWith(summary));
        write(QStringLiteral("WHEEL.TXT"), built.out.toLatin1());
        const Run checked = run({QStringLiteral("verify-wheel"), path(QStringLiteral("WHEEL.TXT")),
                                 QStringLiteral("6"), QStringLiteral("4/4")});
        QCOMPARE(checked.status, 0);
        QCOMPARE(checked.out, summary);
    }

    void verifyWheelNamesAnUnreadableFile_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("reason");
        QTest::addRow("missing") << QStringLiteral("NONE.TXT") << QString();
        QTest::addRow("over 64 MB")
            << QStringLiteral("HUGE.TXT") << QStringLiteral("the file is larger than 64 MB");
    }
    void verifyWheelNamesAnUnreadableFile()
    {
        QFETCH(QString, name);
        QFETCH(QString, reason);
        if (name == QStringLiteral("HUGE.TXT")) {
            QFile huge(path(name));
            QVERIFY(huge.open(QIODevice::WriteOnly));
            QVERIFY(huge.resize(64 * 1024 * 1024 + 1)); // sparse: no disk used
        }
        const Run r = run({QStringLiteral("verify-wheel"), path(name), QStringLiteral("3"),
                           QStringLiteral("2/2")});
        QCOMPARE(r.status, 1);
        QVERIFY(r.err.startsWith(path(name) + QStringLiteral(": ")));
        if (!reason.isEmpty())
            QCOMPARE(r.err, path(name) + QStringLiteral(": ") + reason + QLatin1Char('\n'));
    }

    void helpListsTheSubcommands()
    {
        const Run r = run({QStringLiteral("--help")});
        QCOMPARE(r.status, 0);
        QVERIFY(r.out.contains(QStringLiteral("stats FILE.LTO [--since] [--sorted]")));
        QVERIFY(r.out.contains(QStringLiteral("convert IN.LTO OUT.LTO")));
    }

private:
    QString path(const QString& name) const { return m_dir.filePath(name); }
    void write(const QString& name, const QByteArray& bytes) { writeBytes(path(name), bytes); }
    static QByteArray read(const QString& file) { return readBytes(file); }

    QTemporaryDir m_dir;
};

QTEST_GUILESS_MAIN(TestCli)
#include "tst_cli.moc"
