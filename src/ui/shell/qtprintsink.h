#pragma once

#include "shell/printsink.h"

class QWidget;

// Prints through Qt's printing system: the system's default printer (CUPS),
// or a PDF file in the program's directory when no printer is installed.
class QtPrintSink final : public PrintSink {
public:
    explicit QtPrintSink(QString pdfFallbackDir);

    std::optional<QString> print(const Printout& printout) override;
    std::optional<QString> printPicture(const std::function<void(QPainter&, QRect)>& paint,
                                        bool colour) override;

    // Where the last job went: a printer name or a PDF path.
    QString lastDestination() const { return m_lastDestination; }

private:
    QString m_pdfDir;
    QString m_lastDestination;
};

// Renders text pages in DejaVu Sans Mono at character columns; a page longer
// than the sheet continues on the next sheet. Shared by the printer and tests.
class QPagedPaintDevice;
std::optional<QString> renderPrintout(const Printout& printout, QPagedPaintDevice& device);
