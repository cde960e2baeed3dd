#pragma once

#include <QWidget>

struct AppState;
class ElidedLabel;
class QLineEdit;
class QTableWidget;

// The exact odds of every tier of the game's current era, of winning
// anything, and what one set returns on average with the jackpot typed in.
class OddsPage final : public QWidget {
    Q_OBJECT
public:
    explicit OddsPage(AppState& state, QWidget* parent = nullptr);

    void refresh();
    QTableWidget* table() const { return m_table; }

private:
    void showValue();

    AppState& m_state;
    QTableWidget* m_table;
    ElidedLabel* m_anyPrize;
    QLineEdit* m_jackpot;
    QLineEdit* m_coWinners;
    ElidedLabel* m_value;
};
