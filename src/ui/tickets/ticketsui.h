#pragma once

#include <QString>
#include <QStringList>

struct AppState;
struct GameRules;
class Prompter;
class ElidedLabel;
class QTableWidget;
class QWidget;

// What the pages of the tickets window share: read-only tables filled
// cell by cell, and the refusal to change what a .LTO cannot keep.

// A table of `headings` that only shows; column `stretch` (-1: the last)
// takes the room.
QTableWidget* ticketsTable(QWidget* parent, const char* name, const QStringList& headings,
                           int stretch = -1);
// Puts `text` in a cell, right-aligned for figures.
void setTableCell(QTableWidget* table, int row, int column, const QString& text,
                  bool figure = false);
// A display-only line of results, cut with "…" where the window is narrow.
ElidedLabel* resultsLabel(QWidget* parent, const char* name);

// True when the game in memory is kept in a game file, so it can hold
// tickets and prize tiers; otherwise tells the user so and returns false.
bool mayKeepTickets(const AppState& state, Prompter& prompter);
// What a .LTO in memory is told.
QString needsGameFileText();

// "4 + 1" for a game with a second pool, "4" otherwise.
QString matchesText(const GameRules& rules, int main, int second);
