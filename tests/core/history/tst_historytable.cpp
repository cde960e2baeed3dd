#include "core/history/historytable.h"
#include "core/history/packedfield.h"

#include <QTest>

#include "testlocale.h"

class TestHistoryTable : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { fixTestLocale(); }

    void packedFields_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QList<int>>("numbers");
        QTest::addColumn<int>("groupStart");
        QTest::newRow("spaces, zero padded")
            << u"20 36 07 48 67"_qs << true << QList<int>{20, 36, 7, 48, 67} << -1;
        QTest::newRow("a bracketed list")
            << u" [22, 31, 47, 52, 55, 59] "_qs << true << QList<int>{22, 31, 47, 52, 55, 59} << -1;
        QTest::newRow("hyphens") << u"04-11-23"_qs << true << QList<int>{4, 11, 23} << -1;
        QTest::newRow("a plus before the second pool")
            << u"5 9 14 33 42 + 4"_qs << true << QList<int>{5, 9, 14, 33, 42, 4} << 5;
        QTest::newRow("a bar before two")
            << u"(1 2 3|4 5)"_qs << true << QList<int>{1, 2, 3, 4, 5} << 3;
        QTest::newRow("one number") << u"7"_qs << true << QList<int>{7} << -1;
        QTest::newRow("nothing") << u" "_qs << false << QList<int>{} << -1;
        QTest::newRow("a word") << u"1 2 x"_qs << false << QList<int>{} << -1;
        QTest::newRow("a decimal") << u"1.5"_qs << false << QList<int>{} << -1;
        QTest::newRow("over 99") << u"1 100"_qs << false << QList<int>{} << -1;
        QTest::newRow("an amount") << u"1,000,000"_qs << false << QList<int>{} << -1;
        QTest::newRow("a negative") << u"-5"_qs << false << QList<int>{} << -1;
        QTest::newRow("an open bracket") << u"[1, 2"_qs << false << QList<int>{} << -1;
        QTest::newRow("two marks") << u"1 + 2 + 3"_qs << false << QList<int>{} << -1;
        QTest::newRow("a mark at the end") << u"1 2 +"_qs << false << QList<int>{} << -1;
    }
    void packedFields()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(QList<int>, numbers);
        QFETCH(int, groupStart);
        const PackedField f = splitPackedField(text);
        QCOMPARE(f.valid, valid);
        if (valid) {
            QCOMPARE(f.numbers, numbers);
            QCOMPARE(f.groupStart, groupStart);
        }
    }

    void neither_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("failure");
        QTest::newRow("empty") << QByteArray(" \n")
                               << u"The file is neither a CSV table nor JSON: it is empty."_qs;
        QTest::newRow("binary") << QByteArray("PK\x03\x04\0\0\x14", 7)
                                << u"The file is neither a CSV table nor JSON: it is not text (a "
                                   "spreadsheet, a PDF or an archive?)."_qs;
        QTest::newRow("a web page")
            << QByteArray("\n<!DOCTYPE html><html></html>")
            << u"The file is neither a CSV table nor JSON: it looks like a web page or XML."_qs;
        QTest::newRow("prose") << QByteArray("Draws are held\non Saturdays\n")
                               << u"The file is neither a CSV table nor JSON: its lines do not "
                                  "split into fields at commas, semicolons or tabs."_qs;
        QTest::newRow("broken JSON")
            << QByteArray("{\"data\": [\n{\"date\": 1},\n]}")
            << u"The file is not valid JSON: object is missing after a comma at line 3."_qs;
        QTest::newRow("JSON without draws")
            << QByteArray("{\"title\": \"Lotto\", \"count\": 3}")
            << u"The JSON file holds no list of draws (a list of objects or of lists)."_qs;
    }
    void neither()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, failure);
        const Result<HistoryTable> table = readHistoryTable(bytes);
        QVERIFY(!table);
        QCOMPARE(table.failure().reason, failure);
    }

    // Each draw of a JSON list is a record on the line it starts, its keys
    // the columns in order of their numbers, keys inside keys joined.
    void jsonRecords()
    {
        const QByteArray json =
            "{\"source\": \"x\",\n \"results\": {\"draws\": [\n"
            "  {\"date\": \"2026-01-03\", \"n10\": 5, \"n2\": [\"07\", 8],\n"
            "   \"extra\": {\"bonus\": 3}, \"won\": true},\n"
            "  {\"date\": \"2026-01-07\", \"n2\": [[1, 2], [3]], \"n10\": null}\n"
            "]}}";
        const Result<HistoryTable> table = readHistoryTable(json);
        QVERIFY(table);
        QCOMPARE(table->format, HistoryFormat::Json);
        QCOMPARE(table->listPath, u"results.draws"_qs);
        QCOMPARE(table->headings,
                 (QStringList{u"date"_qs, u"extra.bonus"_qs, u"n2"_qs, u"n10"_qs, u"won"_qs}));
        QCOMPARE(table->rows.size(), 2);
        QCOMPARE(table->rows[0].line, 3);
        QCOMPARE(table->rows[1].line, 5);
        QCOMPARE(table->rows[1].entry, 2);
        QCOMPARE(table->rows[0].fields,
                 (QStringList{u"2026-01-03"_qs, u"3"_qs, u"07 8"_qs, u"5"_qs, u"true"_qs}));
        QCOMPARE(table->rows[1].fields,
                 (QStringList{u"2026-01-07"_qs, QString(), u"1 2 + 3"_qs, QString()}));
    }

    // Open-data portals give lists of lists and name the columns apart.
    void jsonColumnsNamedApart()
    {
        const QByteArray json =
            "{\"meta\": {\"view\": {\"columns\": [{\"name\": \"sid\"}, {\"name\": \"Draw Date\"}, "
            "{\"name\": \"Winning Numbers\"}]}},\n \"data\": [[\"row-1\", "
            "\"2020-09-26T00:00:00\", \"11 21 27 36 62 24\"]]}";
        const Result<HistoryTable> table = readHistoryTable(json);
        QVERIFY(table);
        QCOMPARE(table->headings, (QStringList{u"sid"_qs, u"Draw Date"_qs, u"Winning Numbers"_qs}));
        QCOMPARE(table->rows[0].fields.value(2), u"11 21 27 36 62 24"_qs);
        QCOMPARE(table->rows[0].line, 2);
    }

    // A title above the headings, CRLF, blank and empty lines, the headings
    // again where two downloads were joined.
    void csvRecords()
    {
        const QByteArray csv = "Lotto results\r\nDate;A;B\r\n\r\n2026-01-03;1;2\r\n;;\r\n"
                               "Date;A;B\r\n2026-01-07;3;4";
        const Result<HistoryTable> table = readHistoryTable(csv);
        QVERIFY(table);
        QCOMPARE(table->delimiter, QLatin1Char(';'));
        QCOMPARE(table->headings, (QStringList{u"Date"_qs, u"A"_qs, u"B"_qs}));
        QCOMPARE(table->rows.size(), 2);
        QCOMPARE(table->rows[1].line, 7);
    }

    // JSON Lines: an object a line, each entry on its own line.
    void jsonLines()
    {
        const QByteArray json = "{\"date\": \"2026-01-03\", \"n\": [1, 2]}\n\n"
                                "{\"date\": \"2026-01-07\", \"n\": [3, 4]}\n";
        const Result<HistoryTable> table = readHistoryTable(json);
        QVERIFY(table);
        QCOMPARE(table->rows.size(), 2);
        QCOMPARE(table->rows[1].line, 3);
        QCOMPARE(table->rows[1].fields, (QStringList{u"2026-01-07"_qs, u"3 4"_qs}));
    }
};

QTEST_GUILESS_MAIN(TestHistoryTable)
#include "tst_historytable.moc"
