#pragma once

#include "shell/printsink.h"

#include <QPageLayout>

class Prompter;
class QPagedPaintDevice;

// Prints through Qt and CUPS: the job is laid out as PDF by Qt and handed
// to the system's default printer, or kept as a PDF file in the program's
// directory when no printer is installed. Failures come back with CUPS's or
// the file system's reason, because Qt's own CUPS engine drops them.
class QtPrintSink final : public PrintSink {
public:
    explicit QtPrintSink(QString pdfFallbackDir);

    // Told where a printout went when it became a PDF file.
    void setPrompter(Prompter* prompter) { m_prompter = prompter; }

    std::optional<QString> print(const Printout& printout) override;
    std::optional<QString> printPicture(const std::function<void(QPainter&, QRect)>& paint,
                                        bool colour) override;

    // Where the last job went: a printer name or a PDF path.
    QString lastDestination() const { return m_lastDestination; }

private:
    using Painter = std::function<std::optional<QString>(QPagedPaintDevice&)>;
    std::optional<QString> run(const Painter& paint, bool colour);

    QString m_pdfDir;
    QString m_lastDestination;
    Prompter* m_prompter = nullptr;
};

// Renders text pages in DejaVu Sans Mono at character columns, one sheet per
// page; the font shrinks (down to 6 points) so the longest line and the
// longest page fit. Shared by the printer and tests.
std::optional<QString> renderPrintout(const Printout& printout, QPagedPaintDevice& device);
