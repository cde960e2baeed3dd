#pragma once

#include <QString>

class QTextStream;
struct HistoryImport;

// What `drawwise import` tells of a history before its summary: the layout
// read, the pools and their kind, the eras and what they stand on, the
// columns left out.
void printHistoryReport(QTextStream& err, const HistoryImport& history);

// The lines refused and the warnings, by line.
void printHistoryIssues(QTextStream& err, const HistoryImport& history);

// "column 2 (Winning Numbers)", or "key \"Lottozahl\"" in a JSON history.
QString historyColumnLabel(const HistoryImport& history, int column);
