#include "cli/drawwisecommand.h"
#include "core/common/appstate.h"
#include "core/common/messages.h"
#include "core/common/settingsfile.h"
#include "core/database/ltofile.h"
#include "core/game/gamefile.h"
#include "core/investment/invfile.h"
#include "ui/frame/mainframe.h"
#include "ui/frame/mainmenu.h"
#include "ui/investment/moneysheetwindow.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

#include "drawsfixture.h"
#include "sqlitefixture.h"
#include "testlocale.h"
#include "testservices.h"

// Every reader meets the same kinds of broken file: each one is refused with
// its message (or, for the settings, read as repaired defaults) and leaves
// what was in memory untouched.

namespace {

constexpr qsizetype OneMegabyte = 1024 * 1024;

// Where a case puts its bytes; a directory and a missing file have none.
enum class Shape { Bytes, Directory, Missing };

QByteArray garbage()
{
    QRandomGenerator random(9);
    QByteArray out(4096, '\0');
    for (char& c : out)
        c = char(random.bounded(256));
    return out;
}

QByteArray utf16(const QByteArray& latin1)
{
    QByteArray out("\xff\xfe");
    for (char c : latin1) {
        out += c;
        out += '\0';
    }
    return out;
}

DrawDatabase sampleDatabase(int records)
{
    DrawDatabase db = drawsFixture(
        49, 6,
        generatedDraws(records, 6, [](int r, int i) { return 1 + (r * 7 + (i + 2) * 5) % 49; }),
        QDate(2020, 1, 1), 3);
    db.title = QStringLiteral("Lotto");
    db.drawDays[4].column1 = 4;
    db.drawDays[7].column1 = 7;
    return db;
}

const QByteArray DrawDays = ",0\r\n,0\r\n,0\r\n,4\r\n,0\r\n,0\r\n,7\r\n,0\r\n,0\r\n,0\r\n";
const QByteArray Record1 = "1,#2026-06-06#,1,2,3,4,5,6,,,,\r\n";
const QByteArray Record2 = "2,#2026-06-10#,7,8,9,10,11,12,,,,\r\n";

QByteArray lto(const QByteArray& header, const QByteArray& records)
{
    return header + "\r\n" + DrawDays + records;
}

MoneySheet sampleSheet(int rows)
{
    MoneySheet sheet;
    for (int r = 1; r <= rows; ++r) {
        sheet.row(r).description =
            r % 10 == 0 ? QStringLiteral("Sub Total") : QStringLiteral("Ticket %1").arg(r);
        sheet.row(r).cents = r % 10 == 0 ? 0 : qint64(r % 3 == 0 ? 2550 : -1000);
    }
    return sheet;
}

// 112 lines: the count, `rows` as given, then empty rows.
QByteArray inv(const QByteArray& count, const QList<QByteArray>& rows, int lines = 112)
{
    QByteArray out = count + "\r\n";
    for (int i = 0; i < lines - 1; ++i)
        out += (i < rows.size() ? rows.at(i) : QByteArray(",")) + "\r\n";
    return out;
}

void addCase(const char* name, Shape shape, const QByteArray& bytes = {})
{
    QTest::newRow(name) << int(shape) << bytes;
}

// Puts the case where the reader will look and returns its path.
QString place(const QTemporaryDir& dir, const QString& name, Shape shape, const QByteArray& bytes)
{
    const QString path = dir.filePath(name);
    if (shape == Shape::Directory) {
        QDir().mkpath(path);
    } else if (shape == Shape::Bytes) {
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
    }
    return path;
}

// A valid game file after `sql` ran over it, as another program could
// leave it.
QByteArray gameFileAfter(const char* sql)
{
    GameRules rules;
    rules.title = QStringLiteral("Powerball");
    rules.second = SecondPool::SeparateDrum;
    rules.secondName = QStringLiteral("Powerball");
    rules.eras = {Era{QDate(), 5, 59, 1, 1, 35}, Era{QDate(2015, 10, 7), 5, 69, 1, 1, 26}};
    Game game = Game::create(rules).value();
    QDate date(2015, 9, 1);
    for (int d = 0; d < 20; ++d, date = date.addDays(4)) {
        const int main[] = {1 + d, 10 + d, 20 + d, 30 + d, 40 + d};
        const int second[] = {1 + d};
        (void)game.addDraw(date, main, second);
    }
    const QByteArray good = gameFileBytes(game).value();
    if (!sql)
        return good;
    return tweaked(good, sql);
}

// The frame with the tracker open, as the user reaches it.
struct Tracker {
    AppState state;
    TestServices t;
    MainFrame frame{state, t.services};

    Tracker()
    {
        frame.show();
        frame.menu()->button("InvTrack")->click();
    }
    MoneySheetWindow* window() const
    {
        return qobject_cast<MoneySheetWindow*>(frame.window(WindowId::MoneySheet));
    }
    void load(const QString& dir, const QString& file)
    {
        t.files.choices << ScriptedFilePicker::pick(dir, file);
        window()->findChild<QPushButton*>(QStringLiteral("ILoadFile"))->click();
    }
    // Everything the grid shows: the sheet as the user sees it.
    QStringList cells() const
    {
        const QAbstractItemModel* model =
            window()->findChild<QTableView*>(QStringLiteral("IGrid"))->model();
        QStringList out;
        for (int r = 0; r < model->rowCount(); ++r)
            for (int c = 0; c < model->columnCount(); ++c)
                out << model->index(r, c).data().toString();
        return out;
    }
};

// The command line meets the file as the menu does: the message, a failure.
void checkCommandLine(const char* subcommand, const QString& path)
{
    QString out;
    QString err;
    QTextStream o(&out);
    QTextStream e(&err);
    const int status =
        runCommandLine({QStringLiteral("drawwise"), QLatin1String(subcommand), path}, o, e);
    e.flush();
    QVERIFY(status != 0);
    QVERIFY2(err.contains(messageText(Message::FileNotFound)), qPrintable(err));
}

} // namespace

class TestMalformedFiles : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        fixTestLocale();
        QVERIFY(m_dir.isValid());
    }

    void databaseIsRefusedAndKept_data()
    {
        QTest::addColumn<int>("shape");
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray good = databaseBytes(sampleDatabase(20));
        addCase("empty", Shape::Bytes, "");
        addCase("binary garbage", Shape::Bytes, garbage());
        addCase("utf-16", Shape::Bytes, utf16(good));
        addCase("truncated", Shape::Bytes, good.left(good.size() / 2));
        addCase("cut inside the draw days", Shape::Bytes, good.left(good.indexOf(",4\r\n")));
        addCase("more records promised", Shape::Bytes, lto("5,8,49,\"Lotto\"", Record1 + Record2));
        addCase("9999 records", Shape::Bytes, lto("9999,8,49,\"Lotto\"", Record1));
        addCase("2001 records", Shape::Bytes, lto("2001,8,49,\"Lotto\"", Record1));
        addCase("40 columns", Shape::Bytes, lto("1,40,49,\"Lotto\"", Record1));
        addCase("2 columns", Shape::Bytes, lto("1,2,49,\"Lotto\"", Record1));
        addCase("top number 99", Shape::Bytes, lto("1,8,99,\"Lotto\"", Record1));
        addCase("top number 0", Shape::Bytes, lto("1,8,0,\"Lotto\"", Record1));
        addCase("negative count", Shape::Bytes, lto("-1,8,49,\"Lotto\"", Record1));
        addCase("huge count", Shape::Bytes, lto("99999999999999999999,8,49,\"Lotto\"", Record1));
        addCase("text for a count", Shape::Bytes, lto("two,8,49,\"Lotto\"", Record1));
        addCase("text for a drawn number", Shape::Bytes,
                lto("1,8,49,\"Lotto\"", "1,#2026-06-06#,1,2,x,4,5,6,,,,\r\n"));
        addCase("drawn number above 60", Shape::Bytes,
                lto("1,8,49,\"Lotto\"", "1,#2026-06-06#,1,2,61,4,5,6,,,,\r\n"));
        addCase("negative drawn number", Shape::Bytes,
                lto("1,8,49,\"Lotto\"", "1,#2026-06-06#,1,2,-3,4,5,6,,,,\r\n"));
        addCase("impossible date", Shape::Bytes,
                lto("1,8,49,\"Lotto\"", "1,#2026-02-30#,1,2,3,4,5,6,,,,\r\n"));
        addCase("month 13", Shape::Bytes,
                lto("1,8,49,\"Lotto\"", "1,#2026-13-01#,1,2,3,4,5,6,,,,\r\n"));
        addCase("number for a date", Shape::Bytes,
                lto("1,8,49,\"Lotto\"", "1,20260606,1,2,3,4,5,6,,,,\r\n"));
        addCase(
            "record of 40 fields", Shape::Bytes,
            lto("1,8,49,\"Lotto\"", "1,#2026-06-06#,1,2,3,4,5,6" + QByteArray(32, ',') + "\r\n"));
        addCase("unterminated title", Shape::Bytes, lto("1,8,49,\"Lotto", Record1));
        addCase("line of 1 MB", Shape::Bytes,
                lto("1,8,49,\"" + QByteArray(OneMegabyte, 'T') + '"', Record1 + "x"));
        addCase("record line of 1 MB", Shape::Bytes,
                lto("1,8,49,\"Lotto\"",
                    "1,#2026-06-06#," + QByteArray(OneMegabyte, '7') + ",2,3,4,5,6,,,,\r\n"));
        addCase("directory", Shape::Directory);
        addCase("missing", Shape::Missing);
    }

    void databaseIsRefusedAndKept()
    {
        QFETCH(int, shape);
        QFETCH(QByteArray, bytes);
        const QString name = QStringLiteral("%1.LTO").arg(QLatin1String(QTest::currentDataTag()));
        const QString path = place(m_dir, name, Shape(shape), bytes);

        DrawDatabase db = sampleDatabase(3);
        db.fileName = QStringLiteral("KEPT.LTO");
        db.changed = true;
        const DrawDatabase before = db;
        const LoadReport report = loadDatabaseFile(db, path, name);
        QVERIFY(!report.loaded);
        const QList<Message> expected =
            Shape(shape) == Shape::Bytes
                ? QList<Message>{Message::EarlierLayout, Message::FileNotFound}
                : QList<Message>{Message::FileNotFound};
        QCOMPARE(report.messages, expected);
        QVERIFY(db == before);
        checkCommandLine("stats", path);

        // From the menu: the same messages, the same database, and the editor.
        AppState state;
        putDatabase(state, before);
        const Game game = state.game;
        TestServices t;
        t.prompter.answers = {false}; // replace the unsaved database
        MainFrame frame(state, t.services);
        frame.show();
        t.files.choices << ScriptedFilePicker::pick(m_dir.path(), name);
        frame.menu()->button("LoadFile")->click();
        QList<int> expectedNumbers;
        for (Message m : expected)
            expectedNumbers.append(int(m));
        QCOMPARE(t.prompter.messageNumbers(), expectedNumbers);
        QVERIFY(state.game == game);
        QCOMPARE(state.fileName, QStringLiteral("KEPT.LTO"));
        QVERIFY(state.changed);
        QVERIFY(frame.window(WindowId::Database));
    }

    // The command line and the menu refuse the file with the reason; the
    // game in memory stays as it was.
    void gameIsRefusedAndKept_data()
    {
        QTest::addColumn<int>("shape");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reason");
        const QByteArray good = gameFileAfter(nullptr);
        const auto add = [](const char* name, Shape shape, const QByteArray& bytes,
                            const QString& reason) {
            QTest::newRow(name) << int(shape) << bytes << reason;
        };
        const QString notSqlite = QStringLiteral("it is not an SQLite database");
        add("empty", Shape::Bytes, "", notSqlite);
        add("binary garbage", Shape::Bytes, garbage(), notSqlite);
        add("utf-16", Shape::Bytes, utf16(good), notSqlite);
        add("a .LTO database", Shape::Bytes, databaseBytes(sampleDatabase(20)), notSqlite);
        add("truncated", Shape::Bytes, good.left(good.size() / 2),
            QStringLiteral("it is damaged (database disk image is malformed)"));
        add("another program's database", Shape::Bytes, gameFileAfter("PRAGMA application_id = 7"),
            QStringLiteral("it is an SQLite database of another program, not a Drawwise game"));
        add("newer version", Shape::Bytes, gameFileAfter("PRAGMA user_version = 9"),
            QStringLiteral("it was written by a newer Drawwise (game file version 9; this one "
                           "reads version 1)"));
        add("table missing", Shape::Bytes, gameFileAfter("DROP TABLE draws"),
            QStringLiteral("the table draws is missing"));
        add("six main numbers", Shape::Bytes,
            gameFileAfter("UPDATE eras SET main_count = 6 WHERE rowid = 2"),
            QStringLiteral("draw 10 (2015-10-07): the column main does not hold the 6 numbers "
                           "the rules of its date draw"));
        add("range beyond the table", Shape::Bytes,
            gameFileAfter("UPDATE eras SET second_high = 200"),
            QStringLiteral("era 1: second_high is not a whole number from 0 to 99"));
        add("dates out of order", Shape::Bytes,
            gameFileAfter("UPDATE draws SET day = day + 100 WHERE rowid = 3"),
            QStringLiteral("draw 4 (2015-09-13) is dated before the draw above it"));
        add("a number outside its era", Shape::Bytes,
            gameFileAfter("UPDATE draws SET main = x'0102030441' WHERE rowid = 1"),
            QStringLiteral("draw 1 (2015-09-01): 65 is outside 1 to 59"));
        add("a number twice", Shape::Bytes,
            gameFileAfter("UPDATE draws SET main = x'0101020304' WHERE rowid = 1"),
            QStringLiteral("draw 1 (2015-09-01): 1 is drawn twice"));
        add("directory", Shape::Directory, {}, QStringLiteral("file to open is a directory"));
        add("missing", Shape::Missing, {}, QStringLiteral("No such file or directory"));
    }

    void gameIsRefusedAndKept()
    {
        QFETCH(int, shape);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        const QString name =
            QStringLiteral("%1.drawwise").arg(QLatin1String(QTest::currentDataTag()));
        const QString path = place(m_dir, name, Shape(shape), bytes);
        const QString expected = QStringLiteral("Cannot open %1: %2.").arg(path, reason);

        Game held = Game::create(parseGameShape(QStringLiteral("5/69+1/26")).value()).value();
        const Game before = held;
        Result<Game> read = readGameFile(path);
        if (read)
            held = read.value();
        QVERIFY(!read);
        QCOMPARE(read.failure().reason, expected);
        QVERIFY(held == before);

        QString out;
        QString err;
        QTextStream o(&out);
        QTextStream e(&err);
        QCOMPARE(runCommandLine({QStringLiteral("drawwise"), QStringLiteral("info"), path}, o, e),
                 1);
        e.flush();
        QCOMPARE(err, expected + QLatin1Char('\n'));
        QCOMPARE(out, QString());

        // From the menu: the reason, the same game, and the editor (which
        // marks no draw day of its own on a game that has one).
        AppState state;
        state.game = before;
        GameRules days = state.game.rules();
        days.setDrawDay(4, true);
        QVERIFY(!state.game.setRules(days));
        const Game kept = state.game;
        state.fileName = QStringLiteral("KEPT.drawwise");
        state.format = FileFormat::GameFile;
        TestServices t;
        MainFrame frame(state, t.services);
        frame.show();
        t.files.choices << ScriptedFilePicker::pick(m_dir.path(), name);
        frame.menu()->button("LoadFile")->click();
        QCOMPARE(t.prompter.plain, QStringList{expected});
        QVERIFY(t.prompter.messages.isEmpty());
        QVERIFY(state.game == kept);
        QCOMPARE(state.fileName, QStringLiteral("KEPT.drawwise"));
        QCOMPARE(state.format, FileFormat::GameFile);
        QVERIFY(frame.window(WindowId::Database));
    }

    void sheetIsRefusedAndKept_data()
    {
        QTest::addColumn<int>("shape");
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray good = invBytes(sampleSheet(105));
        addCase("empty", Shape::Bytes, "");
        addCase("binary garbage", Shape::Bytes, garbage());
        addCase("utf-16", Shape::Bytes, utf16(good));
        addCase("truncated", Shape::Bytes, good.left(good.size() / 2));
        addCase("more rows promised", Shape::Bytes, inv("50", {"\"Ticket\",-10"}, 20));
        addCase("111 lines", Shape::Bytes, inv("1", {"\"Ticket\",-10"}, 111));
        addCase("negative count", Shape::Bytes, inv("-1", {"\"Ticket\",-10"}));
        addCase("text for the count", Shape::Bytes, inv("three", {"\"Ticket\",-10"}));
        addCase("no count", Shape::Bytes, inv("", {"\"Ticket\",-10"}));
        addCase("count of 20 digits", Shape::Bytes,
                inv("99999999999999999999", {"\"Ticket\",-10"}));
        addCase("row of 40 fields", Shape::Bytes,
                inv("1", {"\"Ticket\",-10" + QByteArray(38, ',')}));
        addCase("text for an amount", Shape::Bytes, inv("1", {"\"Ticket\",ten"}));
        addCase("quoted amount", Shape::Bytes, inv("1", {"\"Ticket\",\"10\""}));
        addCase("amount of 20 digits", Shape::Bytes, inv("1", {"\"Ticket\",99999999999999999999"}));
        addCase("number for a description", Shape::Bytes, inv("1", {"12,-10"}));
        addCase("unterminated description", Shape::Bytes, inv("1", {"\"Ticket,-10"}));
        addCase("line of 1 MB", Shape::Bytes,
                inv("1", {'"' + QByteArray(OneMegabyte, 'T') + "\",-10"}));
        addCase("directory", Shape::Directory);
        addCase("missing", Shape::Missing);
    }

    void sheetIsRefusedAndKept()
    {
        QFETCH(int, shape);
        QFETCH(QByteArray, bytes);
        const QString name = QStringLiteral("%1.INV").arg(QLatin1String(QTest::currentDataTag()));
        place(m_dir, name, Shape(shape), bytes);
        QFile kept(m_dir.filePath(QStringLiteral("KEPT.INV")));
        QVERIFY(kept.open(QIODevice::WriteOnly));
        kept.write(invBytes(sampleSheet(12)));
        kept.close();

        Tracker tracker;
        tracker.load(m_dir.path(), QStringLiteral("KEPT.INV"));
        QVERIFY(tracker.t.prompter.messages.isEmpty());
        const QStringList before = tracker.cells();
        QVERIFY(before.contains(QStringLiteral("Ticket 11")));

        tracker.load(m_dir.path(), name);
        QCOMPARE(tracker.t.prompter.messageNumbers(), QList<int>{13});
        QCOMPARE(tracker.cells(), before);
        QCOMPARE(tracker.state.invFileName, QStringLiteral("KEPT.INV"));
        // Nothing unsaved appeared: closing asks nothing.
        QVERIFY(tracker.window()->mayClose());
        QVERIFY(tracker.t.prompter.questions.isEmpty());
        checkCommandLine("sheet", m_dir.filePath(name));
    }

    // The count of line 1 is a hint that Calculate replaces: one that
    // promises more rows than the sheet holds is read, and nothing is lost.
    void sheetWithAWrongCountIsRead_data()
    {
        QTest::addColumn<int>("shape");
        QTest::addColumn<QByteArray>("bytes");
        addCase("9999 rows", Shape::Bytes, inv("9999", {"\"Ticket\",-10", "\"Win\",25"}));
        addCase("106 rows", Shape::Bytes, inv("106", {"\"Ticket\",-10", "\"Win\",25"}));
    }
    void sheetWithAWrongCountIsRead()
    {
        QFETCH(int, shape);
        QFETCH(QByteArray, bytes);
        const QString name = QStringLiteral("%1.INV").arg(QLatin1String(QTest::currentDataTag()));
        place(m_dir, name, Shape(shape), bytes);

        Tracker tracker;
        tracker.load(m_dir.path(), name);
        QVERIFY(tracker.t.prompter.messages.isEmpty());
        QCOMPARE(tracker.state.invFileName, name);
        const QStringList cells = tracker.cells();
        QVERIFY(cells.contains(QStringLiteral("Ticket")));
        QVERIFY(cells.contains(QStringLiteral("Win")));
    }

    void settingsAreRepaired_data()
    {
        QTest::addColumn<int>("shape");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("symbol");
        QTest::addColumn<QString>("name");
        auto defaults = [](const char* tag, Shape shape, const QByteArray& bytes) {
            QTest::newRow(tag) << int(shape) << bytes << QStringLiteral("$") << QString();
        };
        const QByteArray good = "5,40,3,\"\xa3\",\"Ann\"\r\n";
        defaults("empty", Shape::Bytes, "");
        defaults("binary garbage", Shape::Bytes, garbage());
        defaults("utf-16", Shape::Bytes, utf16(good));
        defaults("truncated", Shape::Bytes, good.left(5));
        defaults("text for a number", Shape::Bytes, "six,49,1,\"$\",\"Ann\"\r\n");
        defaults("40 fields", Shape::Bytes, "99,99,99" + QByteArray(37, ','));
        defaults("huge numbers", Shape::Bytes, "99999999999999999999,49,1,\"$\",\"Ann\"\r\n");
        defaults("line of 1 MB of digits", Shape::Bytes, QByteArray(OneMegabyte, '7'));
        defaults("directory", Shape::Directory, {});
        defaults("missing", Shape::Missing, {});
        // Numbers out of their ranges are repaired one by one; the texts stay.
        QTest::newRow("ranges beyond the tables")
            << int(Shape::Bytes) << QByteArray("40,99,-3,\"\",\"Ann\"\r\n") << QStringLiteral("$")
            << QStringLiteral("Ann");
        QTest::newRow("name of 1 MB")
            << int(Shape::Bytes) << QByteArray("6,49,1,\"$\",\"" + QByteArray(OneMegabyte, 'N'))
            << QStringLiteral("$") << QString(MaxUserNameLength, QLatin1Char('N'));
    }

    void settingsAreRepaired()
    {
        QFETCH(int, shape);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, symbol);
        QFETCH(QString, name);
        const QString path = place(
            m_dir, QStringLiteral("Personal-%1.Lot").arg(QLatin1String(QTest::currentDataTag())),
            Shape(shape), bytes);
        const Settings s = readSettingsFile(path);
        QCOMPARE(s.defaultPicks, 6);
        QCOMPARE(s.defaultTop, 49);
        QCOMPARE(s.entryForms, 1);
        QCOMPARE(s.currencySymbol, symbol);
        QCOMPARE(s.userName, name);
    }

private:
    QTemporaryDir m_dir;
};

QTEST_MAIN(TestMalformedFiles)
#include "tst_malformedfiles.moc"
