#include "shell/printmodule.h"

#include "shell/qtprintsink.h"

extern "C" Q_DECL_EXPORT PrintSink* drawwiseCreatePrintSink(const QString& pdfFallbackDir,
                                                            Prompter* prompter)
{
    auto* sink = new QtPrintSink(pdfFallbackDir);
    sink->setPrompter(prompter);
    return sink;
}
