#pragma once

#include "core/game/period.h"

#include <QWidget>

class QComboBox;
class QDateEdit;
class QLabel;

// Which draws an analysis looks at: the current era (the default), all
// draws, or the draws between two dates — which also answers "how did the
// figures look as of a past date". One control, the same in every window.
class PeriodChooser final : public QWidget {
    Q_OBJECT
public:
    enum class Choice { CurrentEra, AllDraws, Between };

    explicit PeriodChooser(QWidget* parent = nullptr);

    // The game whose eras and dates the choice refers to; keeps the choice
    // where it still makes sense.
    void setGame(const Game& game);

    Period period() const;
    Choice choice() const;
    void setChoice(Choice choice);
    // Chooses the draws between two dates (either may be invalid: open).
    void setBetween(QDate from, QDate to);

    // "current era (from 2015-10-10)", "all draws", "2020-01-01 to 2020-12-31".
    QString periodText() const;

signals:
    void periodChanged(const Period& period);

private:
    void onChoiceChanged();

    QComboBox* m_choice;
    QDateEdit* m_from;
    QDateEdit* m_to;
    QLabel* m_dash;
    GameRules m_rules;
    QDate m_first;
    QDate m_last;
};
