#include "shell/lazyprintsink.h"

#include "shell/printmodule.h"

#include <QCoreApplication>

LazyPrintSink::LazyPrintSink(QString pdfFallbackDir, QString moduleDir)
    : m_pdfDir(std::move(pdfFallbackDir)), m_moduleDir(std::move(moduleDir))
{}

// The printer goes before its module; the module stays loaded to the end.
LazyPrintSink::~LazyPrintSink() = default;

PrintSink* LazyPrintSink::sink(QString& failure)
{
    if (m_sink)
        return m_sink.get();
    const QString dir =
        m_moduleDir.isEmpty() ? QCoreApplication::applicationDirPath() : m_moduleDir;
    m_module.setFileName(dir + QLatin1Char('/') + QLatin1String(PrintModuleName));
    auto create = reinterpret_cast<CreatePrintSink>(m_module.resolve(CreatePrintSinkSymbol));
    if (!create) {
        failure =
            QStringLiteral("The printing module could not be loaded: ") + m_module.errorString();
        return nullptr;
    }
    m_sink.reset(create(m_pdfDir, m_prompter));
    return m_sink.get();
}

std::optional<QString> LazyPrintSink::print(const Printout& printout)
{
    QString failure;
    PrintSink* printer = sink(failure);
    return printer ? printer->print(printout) : std::optional<QString>(failure);
}

std::optional<QString>
LazyPrintSink::printPicture(const std::function<void(QPainter&, QRect)>& paint, bool colour)
{
    QString failure;
    PrintSink* printer = sink(failure);
    return printer ? printer->printPicture(paint, colour) : std::optional<QString>(failure);
}
