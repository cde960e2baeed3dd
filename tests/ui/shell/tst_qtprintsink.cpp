#include "shell/qtprintsink.h"

#include <QDir>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTest>

#include "pdftext.h"
#include "scriptedprompter.h"
#include "testlocale.h"

// Printing without any printer: the job becomes a PDF in the program's
// directory. The CUPS server is pointed at nothing, so the machine's own
// printers never take part.
class TestQtPrintSink : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        fixTestLocale();
        QVERIFY(m_dir.isValid());
        qputenv("CUPS_SERVER", QFile::encodeName(m_dir.filePath(QStringLiteral("no-cups.sock"))));
        qputenv("HOME", QFile::encodeName(m_dir.path()));
    }

    void noPrinterGivesAPdf()
    {
        QtPrintSink sink(m_dir.path());
        ScriptedPrompter prompter;
        sink.setPrompter(&prompter);
        QCOMPARE(sink.print(pdftext::twoPagePrintout()), std::nullopt);
        const QString pdf = sink.lastDestination();
        QCOMPARE(QFileInfo(pdf).absolutePath(), m_dir.path());
        QVERIFY(pdf.endsWith(QLatin1String(".pdf")));
        QCOMPARE(prompter.plain.size(), 1);
        QVERIFY(prompter.plain.first().endsWith(pdf));

        if (pdftext::pdftotext().isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
        const QStringList pages = pdftext::pages(pdf);
        QCOMPARE(pages.size(), 2); // no blank sheet at the end
        QVERIFY(pages.at(1).contains(QLatin1String("Page 2")));
        for (const QString& page : pages) {
            const auto ends = pdftext::numberEnds(page);
            QCOMPARE(ends.size(), 3);
            QCOMPARE(ends.at(0).size(), 5);
            QCOMPARE(ends.at(1), ends.at(0));
            QCOMPARE(ends.at(2), ends.at(0));
        }
    }

    void longLinesShrinkToFit()
    {
        PrintoutBuilder b;
        for (int i = 0; i < 90; ++i)
            b.at(1, QString::number(i)).at(150, QStringLiteral("end")).endLine();
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("long.pdf"));
        QPdfWriter writer(pdf);
        writer.setPageSize(QPageSize(QPageSize::A4));
        QCOMPARE(renderPrintout(b.finish(), writer), std::nullopt);
        if (pdftext::pdftotext().isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
        const QStringList pages = pdftext::pages(pdf);
        QCOMPARE(pages.size(), 1);
        QCOMPARE(pages.first().count(QLatin1String("end")), 90);
    }

    void failuresGiveTheReason()
    {
        QtPrintSink sink(m_dir.filePath(QStringLiteral("missing")));
        const std::optional<QString> error = sink.print(pdftext::twoPagePrintout());
        QVERIFY(error);
        QVERIFY(error->contains(QLatin1String("missing")));
        QVERIFY(QtPrintSink(m_dir.path()).print(Printout()).has_value());
    }

private:
    QTemporaryDir m_dir;
};

QTEST_MAIN(TestQtPrintSink)
#include "tst_qtprintsink.moc"
