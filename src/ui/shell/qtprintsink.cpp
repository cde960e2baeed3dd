#include "shell/qtprintsink.h"

#include "shell/printout.h"

#include <QDateTime>
#include <QDir>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

namespace {

QFont printFont()
{
    // A named fixed-pitch family: the generic "monospace" alias changes with
    // the fonts installed, and columns must line up.
    QFont font(QStringLiteral("DejaVu Sans Mono"));
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setPointSizeF(10);
    return font;
}

// Sets up the printer: the default printer when there is one, else a PDF.
std::optional<QString> preparePrinter(QPrinter& printer, const QString& pdfDir, QString& where)
{
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (!info.isNull()) {
        printer.setPrinterName(info.printerName());
        where = info.printerName();
        return std::nullopt;
    }
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    where = QDir(pdfDir).filePath(QStringLiteral("printout-%1.pdf").arg(stamp));
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(where);
    return std::nullopt;
}

} // namespace

std::optional<QString> renderPrintout(const Printout& printout, QPagedPaintDevice& device)
{
    QPainter painter;
    if (!painter.begin(&device))
        return QStringLiteral("The printer could not be started.");
    const QFont font = printFont();
    painter.setFont(font);
    const QFontMetricsF metrics(font, &device);
    const double lineHeight = metrics.lineSpacing();
    const double charWidth = metrics.horizontalAdvance(QLatin1Char('M'));
    const QRectF page = QRectF(QPointF(0, 0), device.pageLayout().paintRectPixels(device.logicalDpiX()).size());
    const int linesPerSheet = qMax(1, int(page.height() / lineHeight));

    bool firstSheet = true;
    for (const PrintPage& logical : printout.pages) {
        for (qsizetype start = 0; start < qMax<qsizetype>(1, logical.size()); start += linesPerSheet) {
            if (!firstSheet && !device.newPage())
                return QStringLiteral("The printer refused a new page.");
            firstSheet = false;
            const qsizetype end = qMin<qsizetype>(logical.size(), start + linesPerSheet);
            for (qsizetype i = start; i < end; ++i) {
                const double y = (i - start) * lineHeight + metrics.ascent();
                for (const PrintPiece& piece : logical.at(i).pieces)
                    painter.drawText(QPointF((piece.column - 1) * charWidth, y), piece.text);
            }
        }
    }
    if (!painter.end())
        return QStringLiteral("The printout could not be finished.");
    return std::nullopt;
}

QtPrintSink::QtPrintSink(QString pdfFallbackDir) : m_pdfDir(std::move(pdfFallbackDir)) {}

std::optional<QString> QtPrintSink::print(const Printout& printout)
{
    QPrinter printer(QPrinter::HighResolution);
    if (auto error = preparePrinter(printer, m_pdfDir, m_lastDestination))
        return error;
    return renderPrintout(printout, printer);
}

std::optional<QString> QtPrintSink::printPicture(const std::function<void(QPainter&, QRect)>& paint,
                                                 bool colour)
{
    QPrinter printer(QPrinter::HighResolution);
    if (auto error = preparePrinter(printer, m_pdfDir, m_lastDestination))
        return error;
    printer.setColorMode(colour ? QPrinter::Color : QPrinter::GrayScale);
    QPainter painter;
    if (!painter.begin(&printer))
        return QStringLiteral("The printer could not be started.");
    paint(painter, painter.viewport());
    if (!painter.end())
        return QStringLiteral("The printout could not be finished.");
    return std::nullopt;
}
