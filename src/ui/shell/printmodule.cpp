#include "shell/printmodule.h"

#include "shell/printchooser.h"
#include "shell/qtprintsink.h"

extern "C" Q_DECL_EXPORT PrintSink*
drawwiseCreatePrintSink(const QString& pdfFallbackDir, Prompter* prompter, QWidget* dialogParent)
{
    auto* sink = new QtPrintSink(pdfFallbackDir);
    sink->setPrompter(prompter);
    if (dialogParent)
        sink->setChooser(dialogPrintChooser(dialogParent, pdfFallbackDir));
    return sink;
}
