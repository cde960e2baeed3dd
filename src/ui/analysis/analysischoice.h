#pragma once

#include "core/game/gamerules.h"

class PeriodChooser;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QWidget;
struct AppState;

// The period and pool an analysis window looks at, shared by the graph,
// hot/cold and check windows: the period is the one all analyses keep in
// AppState, so a choice made in one window holds in the next.

// A period chooser showing the analysis period of `state`, at its natural
// width (what follows it on its line stays beside it), named by `label`.
PeriodChooser* makePeriodChooser(QWidget* parent, QLabel* label, const AppState& state);
// Keeps the period `chooser` shows as the analysis period; the current era
// is kept as "unset", so it follows the game's eras.
void keepAnalysisPeriod(const PeriodChooser& chooser, AppState& state);

// The pool chooser: "Main numbers" and the second pool by its name, hidden
// (with `label`) for a game of one pool.
QComboBox* makePoolChoice(QWidget* parent, QLabel* label, const GameRules& rules);
Pool chosenPool(const QComboBox& choice);

// The period and, beside it, the pool on one line of `band`, each after its
// label; what is left of the line stays empty.
QHBoxLayout* periodAndPoolRow(QWidget* band, QLabel* periodLabel, PeriodChooser* period,
                              QLabel* poolLabel, QComboBox* pool);
