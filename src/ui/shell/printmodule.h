#pragma once

#include <QString>

class Prompter;
class PrintSink;

// The entry point of the drawwise_print module: a new QtPrintSink writing
// its PDF fallbacks to `pdfFallbackDir` and telling `prompter` (may be null)
// where they went.
using CreatePrintSink = PrintSink* (*)(const QString& pdfFallbackDir, Prompter* prompter);

inline constexpr char PrintModuleName[] = "drawwise_print";
inline constexpr char CreatePrintSinkSymbol[] = "drawwiseCreatePrintSink";
