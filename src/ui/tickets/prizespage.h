#pragma once

#include "core/common/result.h"
#include "core/game/prizetiers.h"

#include <QWidget>

struct AppState;
struct Services;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QTableWidget;

// The prize tiers of the game in memory: a table typed into (matches, name,
// fixed or shared, amount), a well-known game's standard layout one choice
// away, and what a shared tier paid on one draw.
class PrizesPage final : public QWidget {
    Q_OBJECT
public:
    PrizesPage(AppState& state, Services& services, QWidget* parent = nullptr);

    // Shows the game's tiers, dropping what was typed and not applied.
    void refresh();
    QTableWidget* table() const { return m_table; }
    // The tiers as typed, or the row at fault.
    Result<PrizeTable> typedTable() const;

signals:
    void tiersChanged();

private:
    QWidget* buildButtons();
    QWidget* buildPayout();
    void showTable(const PrizeTable& table);
    void addRow(const PrizeTier& tier);

    void onAddTierClicked();
    void onRemoveTierClicked();
    void onUseLayoutClicked();
    void onApplyClicked();
    void onSetPayoutClicked();

    AppState& m_state;
    Services& m_services;
    QTableWidget* m_table;
    QComboBox* m_layouts = nullptr;
    QDateEdit* m_payoutDate = nullptr;
    QLineEdit* m_payoutAmount = nullptr;
};
