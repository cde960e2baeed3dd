/*
 * Calls the command line in-process for its pick command and checks the sets it prints or the
 * refusal it gives. One helper supplies the program name, the command and a temporary folder,
 * captures both output streams and hands back the status with the output cut into lines. The tests
 * of successful runs turn those lines back into numbers, while the refusal rows compare the error
 * text and require that no set was printed.
 */
#include "cli/drawwisecommand.h"

#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

#include <algorithm>
#include <numeric>

#include "testlocale.h"

namespace {

struct Run {
    int status = 0;
    QStringList lines;
    QString err;
};

Run pick(const QStringList& options)
{
    // Static, so one folder serves all calls and is removed when the program ends.
    static QTemporaryDir dir;
    QString out;
    QString err;
    QTextStream outStream(&out);
    QTextStream errStream(&err);
    Run run;
    run.status = runCommandLine(QStringList{QStringLiteral("drawwise"), QStringLiteral("pick"),
                                            QStringLiteral("--dir"), dir.path()} +
                                    options,
                                outStream, errStream);
    // Skipping empty parts drops the piece after the final newline, so the size of the list is the
    // number of sets printed.
    run.lines = out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    run.err = err.trimmed();
    return run;
}

// A word that is not a number becomes 0, as does the gap between two spaces. In the first test
// such a 0 breaks either the sorted order or the lower bound of 1, so stray text cannot pass
// there.
QList<int> numbersOf(const QString& line)
{
    QList<int> out;
    for (const QString& word : line.split(QLatin1Char(' ')))
        out.append(word.toInt());
    return out;
}

} // namespace

class TestPickCommand : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { fixTestLocale(); }

    void setsOnePerLine()
    {
        const Run run =
            pick({QStringLiteral("--lottery"), QStringLiteral("6/49"), QStringLiteral("--sets"),
                  QStringLiteral("5"), QStringLiteral("--seed"), QStringLiteral("1")});
        QCOMPARE(run.status, 0);
        QCOMPARE(run.err, QString());
        QCOMPARE(run.lines.size(), 5);
        for (const QString& line : run.lines) {
            const QList<int> set = numbersOf(line);
            QCOMPARE(set.size(), 6);
            QVERIFY(std::is_sorted(set.begin(), set.end()));
            // Sorting alone would allow equal neighbours; the set drops repeats, so six left means
            // six different numbers.
            QCOMPARE(QSet<int>(set.begin(), set.end()).size(), 6);
            // With the order already checked, the first and last numbers bound all the others.
            QVERIFY(set.first() >= 1 && set.last() <= 49);
        }
        // A seed gives the same sets with every build and standard library.
        QCOMPARE(run.lines.first(), QStringLiteral("2 7 18 23 24 45"));
        QCOMPARE(
            pick({QStringLiteral("--lottery"), QStringLiteral("6/49"), QStringLiteral("--sets"),
                  QStringLiteral("5"), QStringLiteral("--seed"), QStringLiteral("1")})
                .lines,
            run.lines);
    }

    void selectAllCoversTheRange()
    {
        const Run run =
            pick({QStringLiteral("--lottery"), QStringLiteral("6/49"),
                  QStringLiteral("--select-all"), QStringLiteral("--seed"), QStringLiteral("2")});
        QCOMPARE(run.status, 0);
        // Six a row covers 48 numbers in 8 rows, and the 49th needs a ninth.
        QCOMPARE(run.lines.size(), 9);
        QList<int> all;
        for (const QString& line : run.lines)
            all += numbersOf(line);
        std::sort(all.begin(), all.end());
        QList<int> expected(49);
        std::iota(expected.begin(), expected.end(), 1);
        // Equality with 1 to 49 after sorting shows that no number is missing and none is
        // repeated.
        QCOMPARE(all, expected);
    }

    void refusals_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        // Splits at each single space, so no option value in these rows can hold a space itself.
        const auto opts = [](const char* text) {
            return QString::fromLatin1(text).split(QLatin1Char(' '));
        };
        QTest::addRow("more picks than numbers")
            << opts("--lottery 6/3") << 1 << QStringLiteral("Wrong or missing entry, try again.");
        QTest::addRow("picks out of range")
            << opts("--lottery 12/49") << 1 << QStringLiteral("Must be from 1 to 10");
        QTest::addRow("top out of range")
            << opts("--lottery 6/61") << 1 << QStringLiteral("Must be from 1 to 60");
        QTest::addRow("sets out of range")
            << opts("--lottery 6/49 --sets 11") << 1 << QStringLiteral("Must be from 1 to 10");
        QTest::addRow("band without a database")
            << opts("--lottery 6/49 --band 1-25") << 1
            << QStringLiteral("No records to work with. Either start a new Database in 'View and "
                              "Edit Database' or 'Open a File from Disk'. Open the Sample.Lto "
                              "file to learn and use all the features. Be sure to read 'How to "
                              "Use the Program'.");
        // 60 numbers at 2 a row need 30 rows, past the limit of 20.
        QTest::addRow("select all beyond 20 rows")
            << opts("--lottery 2/60 --select-all") << 1
            << QStringLiteral("Too many numbers to fit in the maximium of 20 rows.");
        // From here on the rows expect status 2, for a command that is malformed or combines
        // options wrongly; the rows above expect 1, for values or data that cannot be used.
        QTest::addRow("malformed lottery")
            << opts("--lottery six") << 2
            << QStringLiteral("--lottery wants PICKS/TOP, such as 6/49");
        QTest::addRow("since without band") << opts("--lottery 6/49 --since") << 2
                                            << QStringLiteral("--since and --fewer go with --band");
        QTest::addRow("a second band without a game")
            << opts("--second-band 1-3") << 2
            << QStringLiteral("pick takes a FILE or --game for a game's sets");
    }
    void refusals()
    {
        QFETCH(QStringList, options);
        QFETCH(int, status);
        QFETCH(QString, message);
        const Run run = pick(options);
        QCOMPARE(run.status, status);
        QCOMPARE(run.err, message);
        QVERIFY(run.lines.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestPickCommand)
#include "tst_pickcommand.moc"
