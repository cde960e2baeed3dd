#include "shell/qtprintsink.h"

#include "shell/printout.h"
#include "shell/prompter.h"

#include <QCursor>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryDir>

#include <cups/cups.h>

namespace {

constexpr double NormalPointSize = 10;
constexpr double SmallestPointSize = 6;

QFont printFont(double points)
{
    // A named fixed-pitch family: the generic "monospace" alias changes with
    // the fonts installed, and columns must line up.
    QFont font(QStringLiteral("DejaVu Sans Mono"));
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setPointSizeF(points);
    font.setKerning(false);
    return font;
}

QPageLayout layoutFor(const QPrinterInfo& info)
{
    QPageSize size = info.isNull() ? QPageSize() : info.defaultPageSize();
    if (!size.isValid())
        size =
            QPageSize(QLocale().measurementSystem() == QLocale::MetricSystem ? QPageSize::A4
                                                                             : QPageSize::Letter);
    return QPageLayout(size, QPageLayout::Portrait, QMarginsF(15, 15, 15, 15),
                       QPageLayout::Millimeter);
}

// A file name in `dir` that does not exist yet.
QString freshPdfName(const QString& dir)
{
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString path = QDir(dir).filePath(QStringLiteral("printout-%1.pdf").arg(stamp));
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = QDir(dir).filePath(QStringLiteral("printout-%1-%2.pdf").arg(stamp).arg(n));
    return path;
}

// Hands a finished PDF to CUPS; returns CUPS's reason when it refuses.
std::optional<QString> submit(const QString& printer, const QString& pdf, const QPageLayout& layout,
                              bool colour)
{
    const QByteArray media = layout.pageSize().key().toUtf8();
    cups_option_t* options = nullptr;
    int count = cupsAddOption("media", media.constData(), 0, &options);
    count = cupsAddOption("sides", "one-sided", count, &options);
    if (!colour)
        count = cupsAddOption("print-color-mode", "monochrome", count, &options);
    const int job = cupsPrintFile(printer.toUtf8().constData(), QFile::encodeName(pdf).constData(),
                                  "Drawwise", count, options);
    cupsFreeOptions(count, options);
    if (job == 0)
        return QStringLiteral("the printer %1 refused the job (%2)")
            .arg(printer, QString::fromUtf8(cupsLastErrorString()));
    return std::nullopt;
}

} // namespace

std::optional<QString> renderPrintout(const Printout& printout, QPagedPaintDevice& device)
{
    qsizetype longestLine = 1;
    qsizetype longestPage = 1;
    for (const PrintPage& page : printout.pages) {
        longestPage = qMax(longestPage, page.size());
        for (const PrintLine& line : page)
            longestLine = qMax(longestLine, line.text().size());
    }

    QPainter painter;
    if (!painter.begin(&device))
        return QStringLiteral("the printer could not be started");
    const QRectF area = painter.viewport();
    // The size at which the longest line and the longest page fit the sheet.
    double points = NormalPointSize;
    {
        const QFontMetricsF m(printFont(NormalPointSize), &device);
        const double across = area.width() / (longestLine * m.horizontalAdvance(QLatin1Char('M')));
        const double down = area.height() / (longestPage * m.lineSpacing());
        points = qBound(SmallestPointSize, NormalPointSize * qMin(1.0, qMin(across, down)) * 0.999,
                        NormalPointSize);
    }
    const QFont font = printFont(points);
    painter.setFont(font);
    const QFontMetricsF metrics(font, &device);
    const double lineHeight = metrics.lineSpacing();
    const double charWidth = metrics.horizontalAdvance(QLatin1Char('M'));
    const int linesPerSheet = qMax(1, int(area.height() / lineHeight));

    bool firstSheet = true;
    for (const PrintPage& page : printout.pages) {
        // Only a page longer than even the smallest font allows runs on.
        for (qsizetype start = 0; start < qMax<qsizetype>(1, page.size()); start += linesPerSheet) {
            if (!firstSheet && !device.newPage()) {
                painter.end();
                return QStringLiteral("the printer refused a new page");
            }
            firstSheet = false;
            const qsizetype end = qMin<qsizetype>(page.size(), start + linesPerSheet);
            for (qsizetype i = start; i < end; ++i) {
                const double y = (i - start) * lineHeight + metrics.ascent();
                for (const PrintPiece& piece : page.at(i).pieces)
                    painter.drawText(QPointF((piece.column - 1) * charWidth, y), piece.text);
            }
        }
    }
    if (!painter.end())
        return QStringLiteral("the printout could not be finished");
    return std::nullopt;
}

QtPrintSink::QtPrintSink(QString pdfFallbackDir) : m_pdfDir(std::move(pdfFallbackDir)) {}

std::optional<QString> QtPrintSink::run(const Painter& paint, bool colour)
{
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    const bool toPrinter = !info.isNull();
    const QPageLayout layout = layoutFor(info);

    QTemporaryDir spool;
    QString pdf;
    if (toPrinter) {
        if (!spool.isValid())
            return QStringLiteral("no temporary file could be made: ") + spool.errorString();
        pdf = spool.filePath(QStringLiteral("printout.pdf"));
    } else {
        if (!QFileInfo(m_pdfDir).isDir() || !QFileInfo(m_pdfDir).isWritable())
            return QStringLiteral("no printer is installed and no PDF file can be written in ") +
                   m_pdfDir;
        pdf = freshPdfName(m_pdfDir);
    }

    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        printer.setPageLayout(layout);
        printer.setDocName(QStringLiteral("Drawwise"));
        printer.setCreator(QStringLiteral("Drawwise"));
        printer.setColorMode(colour ? QPrinter::Color : QPrinter::GrayScale);
        if (const std::optional<QString> error = paint(printer)) {
            QFile::remove(pdf);
            return error;
        }
        if (printer.printerState() == QPrinter::Error) {
            QFile::remove(pdf);
            return QStringLiteral("the file %1 could not be written").arg(pdf);
        }
    }
    if (!QFileInfo(pdf).isFile() || QFileInfo(pdf).size() == 0)
        return QStringLiteral("the file %1 could not be written").arg(pdf);

    if (toPrinter) {
        // CUPS wants the queue's name without an lpoptions instance.
        const QString queue = info.printerName().section(QLatin1Char('/'), 0, 0);
        if (std::optional<QString> error = submit(queue, pdf, layout, colour))
            return error;
        m_lastDestination = info.printerName();
        return std::nullopt;
    }
    m_lastDestination = pdf;
    if (m_prompter) {
        // The caller may be showing the hourglass while the job runs.
        QGuiApplication::setOverrideCursor(QCursor(Qt::ArrowCursor));
        m_prompter->showPlain(QStringLiteral("No printer is installed, so the printout was saved "
                                             "as a PDF file:\n") +
                              pdf);
        QGuiApplication::restoreOverrideCursor();
    }
    return std::nullopt;
}

std::optional<QString> QtPrintSink::print(const Printout& printout)
{
    if (printout.lines().isEmpty())
        return QStringLiteral("there is nothing to print");
    return run([&printout](QPagedPaintDevice& device) { return renderPrintout(printout, device); },
               true);
}

std::optional<QString> QtPrintSink::printPicture(const std::function<void(QPainter&, QRect)>& paint,
                                                 bool colour)
{
    return run(
        [&paint](QPagedPaintDevice& device) -> std::optional<QString> {
            QPainter painter;
            if (!painter.begin(&device))
                return QStringLiteral("the printer could not be started");
            paint(painter, painter.viewport());
            if (!painter.end())
                return QStringLiteral("the printout could not be finished");
            return std::nullopt;
        },
        colour);
}
