/*
 * Drives the history import dialog as a user would and checks the game it would produce. Helpers
 * generate histories with known rules and write them as packed CSV, bracketed CSV or JSON; the
 * dialog reads the bytes, and the tests compare its controls, preview, refusals and final result
 * with those rules. Controls are found by object name and changed by key clicks or signals. The
 * preview can be read after each change, while the result is there once the import button has been
 * clicked. A last test feeds the preview table model directly, without the dialog.
 */
#include "ui/database/csvimportdialog.h"
#include "ui/database/csvpreviewmodel.h"

#include "historyfixtures.h"
#include "testlocale.h"

#include <QAbstractItemModelTester>
#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>
#include <QTest>

namespace {

// Looks a control up by type and object name. A miss ends the program through qFatal, so callers
// can use the pointer without a check, and renaming a control in the dialog breaks the tests here.
template <typename T> T* child(QWidget& dialog, const char* name)
{
    T* widget = dialog.findChild<T*>(QLatin1String(name));
    if (!widget)
        qFatal("no control %s", name);
    return widget;
}

// Parses a shape such as "5/69+1/26" and sets the second pool's name, which is passed separately
// from the shape. A bad shape stops the run at once, since the histories built on it would mean
// nothing.
GameRules rulesOf(const char* shape, const char* name)
{
    Result<GameRules> rules = parseGameShape(QString::fromLatin1(shape));
    if (!rules)
        qFatal("bad shape %s", shape);
    rules.value().secondName = QString::fromUtf8(name);
    return rules.value();
}

// Powerball's published shape: six numbers in one field, the last the
// Powerball, and a multiplier.
QByteArray powerballPacked(int count)
{
    QStringList lines{QStringLiteral("Draw Date,Winning Numbers,Multiplier")};
    // The three-text arg fills %1 to %3 in one go, and the numeric one then fills %4. The
    // multiplier comes from the day of the month and stays within 2 to 4: the 2nd gives 2 % 3 + 2
    // = 4, the 3rd gives 2.
    for (const HistoryDraw& d :
         historyDraws(rulesOf("5/69+1/26", "Powerball"), count, 3, QDate(2016, 1, 2), true))
        lines << QStringLiteral("%1,%2 %3,%4")
                     .arg(d.date.toString(QStringLiteral("MM/dd/yyyy")),
                          joined(d.main, QStringLiteral(" "), true), padded(d.second.front()))
                     .arg(d.date.day() % 3 + 2);
    return lines.join(QLatin1Char('\n')).toUtf8() + '\n';
}

// A UK-shaped history: the balls as a bracketed list, the bonus beside
// them, the range rising from 49 to 59 on 10 October 2015.
QByteArray ukBracketed()
{
    GameRules rules = rulesOf("6/49+bonus1", "Bonus");
    // The later era starts as a copy of the first, so only its start date and top number differ.
    // It is appended after the first, keeping the eras in date order.
    Era later = rules.eras.front();
    later.from = QDate(2015, 10, 10);
    later.mainTop = 59;
    rules.eras.push_back(later);
    QStringList lines{QStringLiteral("draw_date,main_balls,bonus_ball")};
    // The list of balls contains commas, so it is written in quotes to stay one CSV field.
    for (const HistoryDraw& d : historyDraws(rules, 200, 4, QDate(2015, 1, 3), true))
        lines << QStringLiteral("%1,\"[%2]\",%3")
                     .arg(d.date.toString(Qt::ISODate), joined(d.main, QStringLiteral(", ")))
                     .arg(d.second.front());
    return lines.join(QLatin1Char('\n')).toUtf8() + '\n';
}

// The German archive's JSON: the Superzahl 0..9 from a date on.
QByteArray germanJson()
{
    // The shape text gives no second pool, so its kind is set by hand below, and its count and top
    // number go into the later era alone.
    GameRules rules = rulesOf("6/49", "");
    rules.second = SecondPool::SeparateDrum;
    Era later = rules.eras.front();
    later.from = QDate(1991, 12, 7);
    later.secondCount = 1;
    later.secondHigh = 9;
    rules.eras.push_back(later);
    QStringList entries;
    for (const HistoryDraw& d : historyDraws(rules, 200, 5, QDate(1991, 1, 2))) {
        QString e = QStringLiteral("{\"date\":\"%1\",\"Lottozahl\":[%2]")
                        .arg(d.date.toString(QStringLiteral("dd.MM.yyyy")),
                             joined(d.main, QStringLiteral(",")));
        // Draws from before the later era have no second number and get no Superzahl key at all.
        // The start of that era can thus be seen from the first entry that has the key.
        if (!d.second.isEmpty())
            e += QStringLiteral(",\"Superzahl\":%1").arg(d.second.front());
        entries << e + QLatin1Char('}');
    }
    return QStringLiteral("{\"data\":[%1]}").arg(entries.join(QLatin1Char(','))).toUtf8();
}

// The small game that the append test starts from; both value() calls rely on "3/9" being a valid
// shape.
Game threeFromNine()
{
    return Game::create(parseGameShape(u"3/9").value()).value();
}

} // namespace

class TestCsvImportDialog : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { fixTestLocale(); }

    // With no choices the dialog shows what the history holds.
    void showsWhatWasFound_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("delimiter");
        QTest::addColumn<QString>("split");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("eras");
        QTest::addColumn<QString>("summary");
        // The split 5+1 divides the six packed numbers into five main ones and the Powerball. The
        // one column left out is the multiplier.
        QTest::newRow("packed, the Powerball in the field")
            << powerballPacked(200) << u"Comma ( , )"_qs << u"5+1"_qs
            << int(SecondPool::SeparateDrum) << u"Powerball"_qs << QStringList{u"5/69+1/1-26"_qs}
            << u"200 draws imported, 0 lines refused, 0 warnings, 1 column left out"_qs;
        // The bonus has a column of its own, so the split is a plain 6, and the rise from 49 to 59
        // must come out as two eras.
        QTest::newRow("bracketed, a same-drum bonus, a rise of the range")
            << ukBracketed() << u"Comma ( , )"_qs << u"6"_qs << int(SecondPool::SameDrumBonus)
            << u"bonus ball"_qs << QStringList{u"6/49+bonus1"_qs, u"6/59+bonus1"_qs}
            << u"200 draws imported, 0 lines refused, 0 warnings, 0 columns left out"_qs;
        // The second pool exists in the later era alone, so the first shape has no second part.
        QTest::newRow("JSON, the Superzahl from a date on")
            << germanJson() << u"JSON"_qs << u"6"_qs << int(SecondPool::SeparateDrum)
            << u"Superzahl"_qs << QStringList{u"6/49"_qs, u"6/49+1/0-9"_qs}
            << u"200 draws imported, 0 lines refused, 0 warnings, 0 columns left out"_qs;
    }
    void showsWhatWasFound()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, delimiter);
        QFETCH(QString, split);
        QFETCH(int, kind);
        QFETCH(QString, name);
        QFETCH(QStringList, eras);
        QFETCH(QString, summary);
        const Game empty;
        CsvImportDialog dialog(empty, MaxGameDraws, FileFormat::GameFile, bytes,
                               QStringLiteral("history.csv"));
        QCOMPARE(child<QComboBox>(dialog, "Delimiter")->currentText(), delimiter);
        QCOMPARE(child<QLineEdit>(dialog, "Split")->text(), split);
        // The box lists the kinds in the order of the SecondPool enum, so its index is compared
        // with the enum value.
        QCOMPARE(child<QComboBox>(dialog, "SecondKind")->currentIndex(), kind);
        // The name is compared without regard to case, so the test does not fix how the dialog
        // capitalises it.
        QCOMPARE(child<QLineEdit>(dialog, "SecondName")->text().toLower(), name.toLower());
        const GameRules& rules = dialog.preview().game.rules();
        QStringList shapes;
        for (const Era& era : rules.eras)
            shapes << eraShapeText(rules, era);
        QCOMPARE(shapes, eras);
        // Each era is named with its evidence among the findings.
        const QString found = child<QPlainTextEdit>(dialog, "Findings")->toPlainText();
        for (const QString& shape : eras)
            QVERIFY2(found.contains(shape), qPrintable(found));
        QCOMPARE(child<QLabel>(dialog, "Summary")->text(), summary);
        QVERIFY(child<QPushButton>(dialog, "ImportButton")->isEnabled());
        child<QPushButton>(dialog, "ImportButton")->click();
        QVERIFY(dialog.result());
        // What is imported must be the very game that was previewed.
        QCOMPARE(dialog.result()->game, dialog.preview().game);
        QCOMPARE(dialog.result()->format, FileFormat::GameFile);
    }

    // The controls change what is imported: the split, the second pool's
    // kind and name, the eras.
    void choicesChangeTheGame()
    {
        const Game empty;
        CsvImportDialog dialog(empty, MaxGameDraws, FileFormat::GameFile, ukBracketed(),
                               QStringLiteral("uk.csv"));
        auto* name = child<QLineEdit>(dialog, "SecondName");
        name->clear();
        // Key clicks send real key events, so the field emits textEdited as it does for a user;
        // setText would emit textChanged alone.
        QTest::keyClicks(name, QStringLiteral("Bonus Ball"));
        QCOMPARE(dialog.preview().game.rules().secondName, QStringLiteral("Bonus Ball"));

        auto* eras = child<QComboBox>(dialog, "Eras");
        eras->setCurrentIndex(1);
        // QComboBox emits activated for a user's choice but not for setCurrentIndex, so the tests
        // emit it themselves after each change of index.
        emit eras->activated(1);
        QCOMPARE(dialog.preview().game.rules().eras.size(), std::size_t(1));
        // A single set of rules has to cover the whole history, so its top is the later 59 and not
        // 49.
        QCOMPARE(dialog.preview().game.rules().currentEra().mainTop, 59);
        eras->setCurrentIndex(0);
        emit eras->activated(0);
        QCOMPARE(dialog.preview().game.rules().eras.size(), std::size_t(2));
        // Kept to compare with later: the date found from the draws is what hand dating starts
        // from and what the automatic choice must return to.
        const QDate found = dialog.preview().game.rules().eras.back().from;
        // Dated by hand: the found dates to start from, half-typed ones ignored.
        auto* dates = child<QLineEdit>(dialog, "EraDates");
        QVERIFY(!dates->isEnabled());
        eras->setCurrentIndex(2);
        emit eras->activated(2);
        QVERIFY(dates->isEnabled());
        QCOMPARE(dates->text(), found.toString(Qt::ISODate));
        QCOMPARE(dialog.preview().game.rules().eras.back().from, found);
        dates->selectAll();
        QTest::keyClicks(dates, QStringLiteral("2015-09-01"));
        QCOMPARE(dialog.preview().game.rules().eras.size(), std::size_t(2));
        // The era starts at the first draw from that date on.
        const QDate typed = dialog.preview().game.rules().eras.back().from;
        // Any start from 1 to 4 September passes, because the era begins on a draw date and not
        // necessarily on the date typed.
        QVERIFY2(typed >= QDate(2015, 9, 1) && typed < QDate(2015, 9, 5),
                 qPrintable(typed.toString(Qt::ISODate)));
        QCOMPARE(dialog.preview().game.rules().eras.back().mainTop, 59);
        // The unfinished second date adds no third era, and the text must stay as typed so that
        // the user can go on.
        QTest::keyClicks(dates, QStringLiteral(", 2016-0"));
        QCOMPARE(dialog.preview().game.rules().eras.size(), std::size_t(2));
        QCOMPARE(dates->text(), QStringLiteral("2015-09-01, 2016-0"));
        eras->setCurrentIndex(0);
        emit eras->activated(0);
        // Going back to the found eras drops the typed date of September.
        QCOMPARE(dialog.preview().game.rules().eras.back().from, found);
        // Dating by hand from one set of rules: no dates to show yet, and
        // the choice stays until one is typed.
        eras->setCurrentIndex(1);
        emit eras->activated(1);
        QVERIFY(dates->text().isEmpty());
        eras->setCurrentIndex(2);
        emit eras->activated(2);
        QCOMPARE(eras->currentIndex(), 2);
        QVERIFY(dates->isEnabled());
        // With no date typed yet the preview has two eras again, not the single one of the choice
        // before.
        QCOMPARE(dialog.preview().game.rules().eras.size(), std::size_t(2));
        QTest::keyClicks(dates, found.toString(Qt::ISODate));
        QCOMPARE(dialog.preview().game.rules().eras.back().from, found);

        auto* kind = child<QComboBox>(dialog, "SecondKind");
        // Without a second pool the bonus column is left out of the import and not added to the
        // main balls. The refused lines name it by its place counted from one, so bonus_ball is
        // column 3.
        kind->setCurrentIndex(int(SecondPool::None));
        emit kind->activated(int(SecondPool::None));
        QVERIFY(!dialog.preview().game.rules().hasSecondPool());
        QVERIFY(!name->isEnabled());
        QVERIFY(child<QPlainTextEdit>(dialog, "RefusedLines")
                    ->toPlainText()
                    .contains(QStringLiteral("column 3 \"bonus_ball\" left out")));

        CsvImportDialog packed(empty, MaxGameDraws, FileFormat::GameFile, powerballPacked(60),
                               QStringLiteral("pb.csv"));
        auto* split = child<QLineEdit>(packed, "Split");
        split->clear();
        // A split of 6 puts all six packed numbers into the main pool, which leaves nothing for a
        // second one.
        QTest::keyClicks(split, QStringLiteral("6"));
        QVERIFY(!packed.preview().game.rules().hasSecondPool());
        QCOMPARE(packed.preview().game.rules().currentEra().mainCount, 6);
        split->clear();
        // Typing passes through "5" and "5+" on the way, so the dialog also has to cope with
        // unfinished splits.
        QTest::keyClicks(split, QStringLiteral("5+1"));
        QCOMPARE(packed.preview().game.rules().currentEra().secondHigh, 26);
        // A title typed is kept through another reading.
        auto* title = child<QLineEdit>(packed, "Title");
        title->clear();
        QTest::keyClicks(title, QStringLiteral("Powerball"));
        split->clear();
        // Retyping the split makes the dialog read the history again, which must not replace the
        // title typed above.
        QTest::keyClicks(split, QStringLiteral("5+1"));
        child<QPushButton>(packed, "ImportButton")->click();
        QCOMPARE(packed.result()->game.rules().title, QStringLiteral("Powerball"));
    }

    // A game a .LTO cannot hold is refused whole with the reason, until a
    // game file is chosen to keep it.
    void aDatabaseRefusesWhatItCannotHold()
    {
        const Game empty;
        // The same kind of history as before, but with the .LTO format and its record limit, so
        // the refusal comes from the format and not from the bytes.
        CsvImportDialog dialog(empty, MaxRecords, FileFormat::Lto, powerballPacked(60),
                               QStringLiteral("pb.csv"));
        QVERIFY(!child<QPushButton>(dialog, "ImportButton")->isEnabled());
        QCOMPARE(child<QLabel>(dialog, "Summary")->text(),
                 QStringLiteral("Refused: The game does not fit a .LTO database"));
        // The whole reason heads the lines below.
        const QString reason =
            child<QPlainTextEdit>(dialog, "RefusedLines")->toPlainText().section(u'\n', 0, 0);
        QVERIFY2(reason.startsWith(QStringLiteral("The game does not fit a .LTO database: it has "
                                                  "a second pool (Powerball); its numbers run "
                                                  "to 69")),
                 qPrintable(reason));
        QVERIFY2(reason.contains(QStringLiteral("game file to keep it whole")), qPrintable(reason));
        auto* format = child<QComboBox>(dialog, "NewFormat");
        // The format box is indexed by the FileFormat values, as the kind box is by SecondPool.
        format->setCurrentIndex(int(FileFormat::GameFile));
        emit format->activated(int(FileFormat::GameFile));
        QVERIFY(child<QPushButton>(dialog, "ImportButton")->isEnabled());
        child<QPushButton>(dialog, "ImportButton")->click();
        QCOMPARE(dialog.result()->format, FileFormat::GameFile);
        // All 60 draws come through once the format can hold them; the earlier refusal loses none.
        QCOMPARE(dialog.result()->game.drawCount(), 60);
    }

    // Appending adds the dates the game lacks; another shape starts a new
    // game.
    void appendsOnlyNewDraws()
    {
        Game current = threeFromNine();
        // A false return means the draw was accepted; the count of 4 further down includes both of
        // these.
        QVERIFY(!current.addDraw(QDate(2026, 1, 2), std::vector<int>{1, 2, 3}));
        QVERIFY(!current.addDraw(QDate(2026, 1, 7), std::vector<int>{1, 2, 3}));
        // The four lines cover the cases in turn: 2 January repeats a known draw, 5 and 9 January
        // are new, and 7 January disagrees with the game. Two are added, giving 2 + 2 = 4 draws,
        // and the disagreement is reported while the game keeps its own numbers.
        CsvImportDialog dialog(current, MaxRecords, FileFormat::Lto,
                               QByteArray("2026-01-02,1,2,3\n2026-01-05,4,5,6\n2026-01-07,1,2,4\n"
                                          "2026-01-09,7,8,9\n"),
                               QStringLiteral("more.csv"));
        // Both the game and the history draw 3/9, so appending is already chosen when the dialog
        // opens.
        QVERIFY(child<QRadioButton>(dialog, "AppendDatabase")->isChecked());
        QCOMPARE(dialog.appended().added, 2);
        QCOMPARE(child<QPlainTextEdit>(dialog, "RefusedLines")->toPlainText(),
                 QStringLiteral("2026-01-07 reads 1 2 4; the game has 1 2 3 (kept)"));
        child<QPushButton>(dialog, "ImportButton")->click();
        QVERIFY(dialog.result()->appended);
        QCOMPARE(dialog.result()->game.drawCount(), 4);

        // Each line has four numbers and the highest is 8, so the history reads as 4/8. The dialog
        // opens on a new game, and choosing to append by hand is refused with both shapes named.
        CsvImportDialog other(current, MaxRecords, FileFormat::Lto,
                              QByteArray("2026-01-05,4,5,6,7\n2026-01-09,1,2,3,8\n"),
                              QStringLiteral("four.csv"));
        QVERIFY(child<QRadioButton>(other, "NewDatabase")->isChecked());
        child<QRadioButton>(other, "AppendDatabase")->click();
        QCOMPARE(other.refusal(), QStringLiteral("The game draws 3/9; the history draws 4/8."));
        QVERIFY(!child<QPushButton>(other, "ImportButton")->isEnabled());
    }

    void cannotImportNothing_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("refusal");
        // Each row gives a part of the refusal and not its full wording; the check below ignores
        // case.
        QTest::newRow("no numbers") << QByteArray("a,b\nc,d\n") << u"holds a number"_qs;
        QTest::newRow("neither CSV nor JSON")
            << QByteArray("<html><body>draws</body></html>\n") << u"web page"_qs;
    }
    void cannotImportNothing()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, refusal);
        const Game empty;
        CsvImportDialog dialog(empty, MaxRecords, FileFormat::GameFile, bytes,
                               QStringLiteral("x.csv"));
        QVERIFY(!child<QPushButton>(dialog, "ImportButton")->isEnabled());
        QVERIFY2(dialog.refusal().contains(refusal, Qt::CaseInsensitive),
                 qPrintable(dialog.refusal()));
        // Closing without importing must leave the result empty.
        dialog.reject();
        QVERIFY(!dialog.result());
    }

    void previewModel()
    {
        CsvPreviewModel model;
        QAbstractItemModelTester tester(&model);
        const QByteArray bytes = powerballPacked(30);
        const HistoryImport import = importHistory(bytes);
        model.show(readHistoryTable(bytes).value(), import);
        // The preview is capped: 25 rows are shown for a history of 30 draws.
        QCOMPARE(model.rowCount(), 25);
        QCOMPARE(model.headerData(0, Qt::Vertical, Qt::DisplayRole).toInt(), 2);
        QCOMPARE(model.headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(),
                 QStringLiteral("2 numbers\nWinning Numbers"));
        // Column 2 is the multiplier, which the import does not use. A valid foreground means the
        // model gives it a colour of its own, while the numbers column is marked in bold.
        QVERIFY(model.data(model.index(0, 2), Qt::ForegroundRole).isValid()); // left out
        QVERIFY(model.data(model.index(0, 1), Qt::FontRole).value<QFont>().bold());
    }
};

QTEST_MAIN(TestCsvImportDialog)
#include "tst_csvimportdialog.moc"
