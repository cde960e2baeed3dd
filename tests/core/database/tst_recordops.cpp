#include "core/common/textformat.h"
#include "core/database/drawdatabase.h"
#include "core/database/drawdates.h"
#include "core/database/ltofile.h"
#include "core/database/recordops.h"
#include "core/game/gameedit.h"
#include "core/game/gamefile.h"

#include <QTest>

#include "drawsfixture.h"
#include "testlocale.h"

namespace {

// A 3-from-49 lottery drawn on Wednesdays.
DrawDatabase lottery()
{
    DrawDatabase db;
    db.columnCount = 5;
    db.topNumber = 49;
    db.setDrawDay(4, true);
    db.title = QStringLiteral("Week");
    db.fileName = QStringLiteral("WEEK.LTO");
    return db;
}

// Appends a record whose first number `id` names it in the checks.
void addDraw(DrawDatabase& db, QDate date, int id)
{
    Record rec{};
    rec[0] = Cell::number(db.recordCount() + 1);
    rec[1] = Cell::date(date);
    rec[2] = Cell::number(id);
    rec[3] = Cell::number(id + 1);
    rec[4] = Cell::number(id + 2);
    db.records().push_back(rec);
}

const QDate Jan1(2025, 1, 1);

// Five Wednesdays from 1 January 2025, ids 10, 20, .. 50.
DrawDatabase fiveDraws()
{
    DrawDatabase db = lottery();
    for (int r = 1; r <= 5; ++r)
        addDraw(db, Jan1.addDays(7 * (r - 1)), 10 * r);
    return db;
}

QList<int> ids(const DrawDatabase& db)
{
    QList<int> out;
    for (const Record& rec : db.records())
        out.append(rec[2].toNumber());
    return out;
}

// The game the editor works on: numbers above 49 make it lenient.
Game lotteryGame(const DrawDatabase& db)
{
    Game game = gameOf(db);
    return game;
}

QList<int> ids(const Game& game)
{
    QList<int> out;
    for (int d = 0; d < game.drawCount(); ++d)
        out.append(game.mainNumbers(d)[0]);
    return out;
}

// Takes the edit back and makes it again: each time the game as it was.
void verifyUndoable(const GameEdit& edit, Game game, const Game& before)
{
    const Game after = game;
    edit.undo(game);
    QCOMPARE(game, before);
    edit.redo(game);
    QCOMPARE(game, after);
}

GameRules shapeOf(int picks, int top)
{
    GameRules rules;
    rules.eras.front().mainCount = picks;
    rules.eras.front().mainTop = top;
    return rules;
}

void verifyNumbered(const DrawDatabase& db)
{
    for (int r = 1; r <= db.recordCount(); ++r)
        QCOMPARE(db.record(r)[0], Cell::number(r));
}

NewRow row(QDate date, const QStringList& numbers)
{
    return NewRow{date, numbers, {}};
}

enum class Op { Correct, Insert, Delete };

} // namespace

class TestRecordOps : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { fixTestLocale(); }

    void appendValidation_data()
    {
        QTest::addColumn<QStringList>("numbers");
        QTest::addColumn<bool>("duplicates");
        QTest::addColumn<int>("records");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<int>("message");
        QTest::addColumn<QString>("param");
        const QDate d(2026, 6, 10);
        QTest::addRow("valid") << QStringList{u"5"_qs, u"12"_qs, u"49"_qs} << false << 3 << d << 0
                               << QString();
        QTest::addRow("first empty")
            << QStringList{{}, u"2"_qs, u"3"_qs} << false << 3 << d << 36 << QString();
        QTest::addRow("first 0") << QStringList{u" 0"_qs, u"2"_qs, u"3"_qs} << false << 3 << d << 36
                                 << QString();
        QTest::addRow("duplicates refused")
            << QStringList{u"5"_qs, u"5"_qs, u"7"_qs} << false << 3 << d << 37 << QString();
        QTest::addRow("duplicates allowed")
            << QStringList{u"5"_qs, u"5"_qs, u"7"_qs} << true << 3 << d << 0 << QString();
        QTest::addRow("zeros are no duplicates")
            << QStringList{u"5"_qs, u"0"_qs, u"0"_qs} << false << 3 << d << 6 << QString();
        QTest::addRow("missing number")
            << QStringList{u"5"_qs, u"7"_qs} << false << 3 << d << 29 << QString();
        QTest::addRow("too high, typed text")
            << QStringList{u"5"_qs, u"50"_qs, u"7"_qs} << false << 3 << d << 5 << u"50"_qs;
        QTest::addRow("no date") << QStringList{u"5"_qs, u"6"_qs, u"7"_qs} << false << 3 << QDate()
                                 << 30 << QString();
        QTest::addRow("2000th record")
            << QStringList{u"5"_qs, u"6"_qs, u"7"_qs} << false << 1999 << d << 0 << QString();
        QTest::addRow("table full")
            << QStringList{u"5"_qs, u"6"_qs, u"7"_qs} << false << 2000 << d << 45 << QString();
    }
    // The catalogue's checks, against the game's era; 2000 draws is the
    // limit of the .LTO database in memory.
    void appendValidation()
    {
        QFETCH(QStringList, numbers);
        QFETCH(bool, duplicates);
        QFETCH(int, records);
        QFETCH(QDate, date);
        QFETCH(int, message);
        QFETCH(QString, param);
        DrawDatabase db = lottery();
        for (int r = 1; r <= records; ++r)
            addDraw(db, QDate(2020, 1, 1).addDays(r), 1);
        Game game = lotteryGame(db);
        const Game before = game;
        GameEdit edit;
        const Status s = appendDraw(game, row(date, numbers), duplicates, MaxRecords, edit);
        if (message != 0) {
            QVERIFY(s);
            QCOMPARE(int(s->message), message);
            QCOMPARE(s->param1, param);
            QCOMPARE(game, before);
            QVERIFY(edit.isEmpty());
            return;
        }
        QVERIFY(!s);
        QVERIFY(!edit.isEmpty());
        QCOMPARE(game.drawCount(), records + 1);
        QCOMPARE(game.date(records), date);
        const std::span<const quint8> added = game.mainNumbers(records);
        QCOMPARE(int(added.size()), 3);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(int(added[std::size_t(i)]), numbers.at(i).toInt());
        verifyUndoable(edit, game, before);
    }

    void twoPoolRowsMeetTheirDatesEra_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QStringList>("main");
        QTest::addColumn<QStringList>("second");
        QTest::addColumn<int>("message");
        // A piece of checkDraw's reason; empty when the draw is taken.
        QTest::addColumn<QString>("reason");
        const QDate early(2020, 3, 4);
        const QDate late(2022, 3, 2);
        QTest::addRow("early era") << early << QStringList{u"3"_qs, u"45"_qs, u"12"_qs}
                                   << QStringList{u"20"_qs} << 0 << QString();
        QTest::addRow("main above the early range")
            << early << QStringList{u"3"_qs, u"48"_qs, u"12"_qs} << QStringList{u"20"_qs} << 5
            << QString();
        QTest::addRow("main within the late range")
            << late << QStringList{u"3"_qs, u"48"_qs, u"12"_qs} << QStringList{u"9"_qs} << 0
            << QString();
        QTest::addRow("second above the late range")
            << late << QStringList{u"3"_qs, u"48"_qs, u"12"_qs} << QStringList{u"20"_qs} << 0
            << u"20"_qs;
        QTest::addRow("second box empty") << early << QStringList{u"3"_qs, u"45"_qs, u"12"_qs}
                                          << QStringList{u""_qs} << 29 << QString();
        QTest::addRow("second below its range") << early << QStringList{u"3"_qs, u"45"_qs, u"12"_qs}
                                                << QStringList{u"0"_qs} << 0 << u"0"_qs;
    }
    // Each pool against the era of the row's date: 3/45 + 1/1-26, then
    // 3/50 + 1/1-10 from 2021.
    void twoPoolRowsMeetTheirDatesEra()
    {
        QFETCH(QDate, date);
        QFETCH(QStringList, main);
        QFETCH(QStringList, second);
        QFETCH(int, message);
        QFETCH(QString, reason);
        GameRules rules;
        rules.second = SecondPool::SeparateDrum;
        rules.secondName = u"Star"_qs;
        rules.eras = {Era{QDate(), 3, 45, 1, 1, 26}, Era{QDate(2021, 1, 1), 3, 50, 1, 1, 10}};
        Result<Game> made = Game::create(rules);
        QVERIFY(made);
        Game game = made.value();
        const Game before = game;
        GameEdit edit;
        const Status s = appendDraw(game, NewRow{date, main, second}, false, MaxGameDraws, edit);
        if (message == 0 && reason.isEmpty()) {
            QVERIFY2(!s, s ? qPrintable(s->reason) : "");
            QCOMPARE(game.drawCount(), 1);
            QCOMPARE(int(game.secondNumbers(0)[0]), second.at(0).toInt());
            verifyUndoable(edit, game, before);
            return;
        }
        QVERIFY(s);
        QCOMPARE(int(s->message), message);
        QVERIFY2(s->reason.contains(reason), qPrintable(s->reason));
        QCOMPARE(game, before);
        QVERIFY(edit.isEmpty());
    }

    void appendBeforeLastKeepsDateOrder()
    {
        Game game = lotteryGame(fiveDraws());
        GameEdit edit;
        QVERIFY(!appendDraw(game, row(Jan1.addDays(10), {u"1"_qs, u"2"_qs, u"3"_qs}), false,
                            MaxRecords, edit));
        QCOMPARE(ids(game), (QList<int>{10, 20, 1, 30, 40, 50}));
    }

    // A game file holds more than a database; a game at its own limit says so.
    void drawLimitIsTheFiles()
    {
        GameRules rules = shapeOf(3, 49);
        Game game = Game::create(rules).value();
        for (int r = 1; r <= MaxRecords; ++r)
            QVERIFY(!game.addDraw(Jan1.addDays(r), QList<int>{1, 2, 3}));
        GameEdit edit;
        const NewRow next = row(Jan1.addDays(MaxRecords + 1), {u"4"_qs, u"5"_qs, u"6"_qs});
        QCOMPARE(appendDraw(game, next, false, MaxRecords, edit)->message, Message::RecordLimit);
        QVERIFY(!appendDraw(game, next, false, MaxGameDraws, edit));
        const Status full = appendDraw(game, next, false, game.drawCount(), edit);
        QVERIFY(full);
        QCOMPARE(full->reason, u"A game holds at most 2001 draws."_qs);
    }

    // Allowing duplicates makes a strict game lenient, so that its file
    // holds the draw; undo makes it strict again.
    void allowedDuplicatesMakeTheGameLenient()
    {
        Game game = Game::create(shapeOf(3, 49)).value();
        QVERIFY(!game.rules().lenient);
        const Game before = game;
        GameEdit edit;
        QVERIFY(!appendDraw(game, row(Jan1, {u"5"_qs, u"5"_qs, u"7"_qs}), true, MaxRecords, edit));
        QVERIFY(game.rules().lenient);
        QCOMPARE(QList<quint8>(game.mainNumbers(0).begin(), game.mainNumbers(0).end()),
                 (QList<quint8>{5, 5, 7}));
        verifyUndoable(edit, game, before);
        const Result<Game> saved = readGame(gameFileBytes(game).value());
        QVERIFY(saved);
        QCOMPARE(saved.value(), game);
    }

    // The loader's sort of a .LTO database whose records are out of order.
    void sortByDate_data()
    {
        QTest::addColumn<QList<int>>("days"); // day offsets of records with ids 1, 2, ..
        QTest::addColumn<QList<int>>("expected");
        QTest::addColumn<bool>("changed");
        QTest::addRow("in order") << QList<int>{0, 7, 14} << QList<int>{1, 2, 3} << false;
        QTest::addRow("reversed") << QList<int>{28, 21, 14, 7, 0} << QList<int>{5, 4, 3, 2, 1}
                                  << true;
        QTest::addRow("equal dates stay") << QList<int>{7, 7} << QList<int>{1, 2} << false;
        QTest::addRow("equal dates behind a later one")
            << QList<int>{14, 0, 0} << QList<int>{2, 3, 1} << true;
        QTest::addRow("mixed") << QList<int>{3, 1, 4, 1, 5, 9, 2, 6}
                               << QList<int>{2, 4, 7, 1, 3, 5, 8, 6} << true;
        QTest::addRow("empty") << QList<int>{} << QList<int>{} << false;
    }
    void sortByDate()
    {
        QFETCH(QList<int>, days);
        QFETCH(QList<int>, expected);
        QFETCH(bool, changed);
        DrawDatabase db = lottery();
        for (int i = 0; i < days.size(); ++i)
            addDraw(db, Jan1.addDays(days.at(i)), i + 1);
        QVERIFY(!sortRecordsByDate(db));
        QCOMPARE(ids(db), expected);
        verifyNumbered(db);
        QCOMPARE(db.changed, changed);
    }

    void sortDropsDeletionMarkerAndRenumbers()
    {
        DrawDatabase db = fiveDraws();
        db.record(2)[1] = Cell::date(DeletionMarker);
        db.record(5)[0] = Cell::number(9);
        QVERIFY(!sortRecordsByDate(db));
        QCOMPARE(ids(db), (QList<int>{10, 30, 40, 50}));
        verifyNumbered(db);
    }

    void sortRefusesUndatedRecord()
    {
        DrawDatabase db = fiveDraws();
        std::swap(db.record(1), db.record(2));
        db.record(4)[1] = Cell();
        const DrawDatabase before = db;
        const Status s = sortRecordsByDate(db);
        QVERIFY(s);
        QCOMPARE(s->message, Message::CannotSort);
        QCOMPARE(db, before);
    }

    void operations_data()
    {
        QTest::addColumn<int>("op");
        QTest::addColumn<int>("recNum");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QStringList>("numbers");
        QTest::addColumn<int>("message");
        QTest::addColumn<QList<int>>("expected");
        const QStringList ok{u"1"_qs, u"2"_qs, u"3"_qs};
        const QList<int> all{10, 20, 30, 40, 50};
        const int del = int(Op::Delete), ins = int(Op::Insert), cor = int(Op::Correct);
        QTest::addRow("delete 3 of 5")
            << del << 3 << QDate() << QStringList() << 0 << QList<int>{10, 20, 40, 50};
        QTest::addRow("delete the last")
            << del << 5 << QDate() << QStringList() << 0 << QList<int>{10, 20, 30, 40};
        QTest::addRow("delete beyond") << del << 6 << QDate() << QStringList() << 41 << all;
        QTest::addRow("insert between 2 and 3")
            << ins << 0 << Jan1.addDays(10) << ok << 0 << QList<int>{10, 20, 1, 30, 40, 50};
        QTest::addRow("insert on the last date")
            << ins << 0 << Jan1.addDays(28) << ok << 0 << QList<int>{10, 20, 30, 40, 50, 1};
        QTest::addRow("insert after the last") << ins << 0 << Jan1.addDays(29) << ok << 39 << all;
        QTest::addRow("insert with 0")
            << ins << 0 << Jan1 << QStringList{u"1"_qs, u"0"_qs, u"3"_qs} << 38 << all;
        QTest::addRow("insert missing")
            << ins << 0 << Jan1 << QStringList{u"1"_qs, u"2"_qs} << 29 << all;
        QTest::addRow("insert duplicate")
            << ins << 0 << Jan1 << QStringList{u"1"_qs, u"1"_qs, u"3"_qs} << 37 << all;
        QTest::addRow("correct 2 behind 4")
            << cor << 2 << Jan1.addDays(24) << ok << 0 << QList<int>{10, 30, 40, 1, 50};
        QTest::addRow("correct numbers only")
            << cor << 3 << Jan1.addDays(14) << ok << 0 << QList<int>{10, 20, 1, 40, 50};
        QTest::addRow("correct after the last") << cor << 2 << Jan1.addDays(30) << ok << 39 << all;
        QTest::addRow("correct too high")
            << cor << 2 << Jan1 << QStringList{u"1"_qs, u"2"_qs, u"77"_qs} << 5 << all;
        QTest::addRow("correct beyond") << cor << 6 << Jan1 << ok << 41 << all;
    }
    void operations()
    {
        QFETCH(int, op);
        QFETCH(int, recNum);
        QFETCH(QDate, date);
        QFETCH(QStringList, numbers);
        QFETCH(int, message);
        QFETCH(QList<int>, expected);
        Game game = lotteryGame(fiveDraws());
        const Game before = game;
        GameEdit edit;
        Status s;
        switch (Op(op)) {
        case Op::Correct:
            s = correctDraw(game, recNum, row(date, numbers), false, edit);
            break;
        case Op::Insert:
            s = insertDraw(game, row(date, numbers), false, MaxRecords, edit);
            break;
        case Op::Delete:
            s = deleteDraw(game, recNum, edit);
            break;
        }
        QCOMPARE(s ? int(s->message) : 0, message);
        if (message == 39)
            QCOMPARE(s->param1, shortDate(Jan1.addDays(28)));
        if (message != 0) {
            QCOMPARE(game, before);
            QVERIFY(edit.isEmpty());
            return;
        }
        QCOMPARE(ids(game), expected);
        verifyUndoable(edit, game, before);
        if (Op(op) != Op::Delete) {
            const int at = int(expected.indexOf(1));
            QCOMPARE(game.date(at), date);
            QCOMPARE(int(game.mainNumbers(at)[2]), 3);
        }
    }

    void deleteOnlyRecordEmptiesTable()
    {
        DrawDatabase db = lottery();
        addDraw(db, Jan1, 1);
        Game game = lotteryGame(db);
        GameEdit edit;
        QVERIFY(!deleteDraw(game, 1, edit));
        QVERIFY(game.isEmpty());
    }

    void insertIntoFullTableRefused()
    {
        DrawDatabase db = lottery();
        for (int r = 1; r <= MaxRecords; ++r)
            addDraw(db, Jan1.addDays(r), 1);
        Game game = lotteryGame(db);
        GameEdit edit;
        const Status s =
            insertDraw(game, row(Jan1, {u"1"_qs, u"2"_qs, u"3"_qs}), false, MaxRecords, edit);
        QVERIFY(s);
        QCOMPARE(s->message, Message::RecordLimit);
        QCOMPARE(game.drawCount(), MaxRecords);
    }

    // Delete All empties the draws and the title; undo brings them back.
    void deleteAllKeepsTheRules()
    {
        Game game = lotteryGame(fiveDraws());
        const Game before = game;
        GameEdit edit;
        deleteAllDraws(game, edit);
        QVERIFY(game.isEmpty());
        QCOMPARE(game.rules().title, QString());
        QCOMPARE(game.rules().eras, before.rules().eras);
        QCOMPARE(game.rules().drawDays, before.rules().drawDays);
        verifyUndoable(edit, game, before);
    }

    void extract_data()
    {
        QTest::addColumn<int>("low");
        QTest::addColumn<int>("high");
        QTest::addColumn<int>("message");
        QTest::addColumn<QString>("param1");
        QTest::addColumn<QString>("param2");
        QTest::addColumn<QList<int>>("expected");
        QTest::addRow("all") << 1 << 5 << 0 << QString() << QString()
                             << QList<int>{10, 20, 30, 40, 50};
        QTest::addRow("one") << 3 << 3 << 0 << QString() << QString() << QList<int>{30};
        QTest::addRow("middle") << 2 << 4 << 0 << QString() << QString() << QList<int>{20, 30, 40};
        QTest::addRow("low above high") << 4 << 2 << 47 << QString() << QString() << QList<int>{};
        QTest::addRow("low 0") << 0 << 2 << 43 << u" 5"_qs << u" 1"_qs << QList<int>{};
        QTest::addRow("high beyond") << 2 << 6 << 43 << u" 5"_qs << u" 2"_qs << QList<int>{};
    }
    void extract()
    {
        QFETCH(int, low);
        QFETCH(int, high);
        QFETCH(int, message);
        QFETCH(QString, param1);
        QFETCH(QString, param2);
        QFETCH(QList<int>, expected);
        DrawDatabase db = fiveDraws();
        db.drawDays[3].column0 = QStringLiteral("kept");
        const Game game = lotteryGame(db);
        const Result<Game> out = extractGame(game, low, high);
        if (message != 0) {
            QVERIFY(!out);
            QCOMPARE(out.failure(), (Failure{Message(message), param1, param2, {}}));
            return;
        }
        QVERIFY(out);
        QCOMPARE(ids(out.value()), expected);
        QCOMPARE(out->rules().title, u"Extracted"_qs);
        QCOMPARE(out->rules().eras, game.rules().eras);
        QCOMPARE(out->rules().drawDays, game.rules().drawDays);
        QCOMPARE(out->date(0), game.date(low - 1));
    }

    void setupChecks_data()
    {
        QTest::addColumn<int>("picks");
        QTest::addColumn<int>("top");
        QTest::addColumn<int>("records");
        QTest::addColumn<int>("picksMessage");
        QTest::addColumn<int>("topMessage");
        QTest::addRow("in range") << 10 << 60 << 0 << 0 << 0;
        QTest::addRow("zero") << 0 << 0 << 0 << 27 << 28;
        QTest::addRow("too large") << 12 << 61 << 0 << 27 << 28;
        QTest::addRow("records exist") << 6 << 49 << 1 << 40 << 40;
        QTest::addRow("out of range with records") << 12 << 61 << 1 << 27 << 28;
    }
    // The highest number of a .LTO database; a game file takes to 99.
    void setupChecks()
    {
        QFETCH(int, picks);
        QFETCH(int, top);
        QFETCH(int, records);
        QFETCH(int, picksMessage);
        QFETCH(int, topMessage);
        const Status p = checkPicks(picks, records);
        const Status t = checkTopNumber(top, records);
        QCOMPARE(p ? int(p->message) : 0, picksMessage);
        QCOMPARE(t ? int(t->message) : 0, topMessage);
    }

    void gameFilesTakeNumbersTo99()
    {
        QVERIFY(!checkTopNumber(99, 0, MaxMainTop));
        const Status above = checkTopNumber(100, 0, MaxMainTop);
        QVERIFY(above);
        QCOMPARE(above->reason, u"Must be from 1 to 99"_qs);
        QCOMPARE(checkTopNumber(69, 1, MaxMainTop)->message, Message::ShapeLocked);
    }

    // The set-up's shape: lenient only while a range smaller than the
    // picks needs it.
    void mainShape_data()
    {
        QTest::addColumn<int>("picks");
        QTest::addColumn<int>("top");
        QTest::addColumn<bool>("lenient");
        QTest::addRow("5/69") << 5 << 69 << false;
        QTest::addRow("6/3, as a database allowed") << 6 << 3 << true;
    }
    void mainShape()
    {
        QFETCH(int, picks);
        QFETCH(int, top);
        QFETCH(bool, lenient);
        Game game;
        const Game before = game;
        GameEdit edit;
        QVERIFY(!setMainShape(game, picks, top, edit));
        QCOMPARE(game.rules().currentEra().mainCount, picks);
        QCOMPARE(game.rules().currentEra().mainTop, top);
        QCOMPARE(game.rules().lenient, lenient);
        verifyUndoable(edit, game, before);
        // A repeated number fits only the lenient shape.
        const bool added = !game.addDraw(Jan1, QList<int>(picks, 1));
        QCOMPARE(added, lenient);
        if (!lenient)
            QVERIFY(!game.addDraw(Jan1, QList<int>{1, 2, 3, 4, 5}));
        QCOMPARE(setMainShape(game, 6, 49, edit)->message, Message::ShapeLocked);
    }
};

QTEST_GUILESS_MAIN(TestRecordOps)
#include "tst_recordops.moc"
