#pragma once

#include "core/game/setfilter.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QSpinBox;

// The set filters of Pick-a-Winner and Select All, with the exact share of
// every possible set they keep beside them, counted again at each change.
class FilterDialog final : public QDialog {
    Q_OBJECT
public:
    // `past`: the main numbers of the game's draws, for "not a past winning
    // combination".
    FilterDialog(const SetFilters& filters, SetShape shape, PastSets past,
                 QWidget* parent = nullptr);

    // The filters as the controls set them; those left unticked ask nothing.
    SetFilters filters() const;
    // What the share line says now.
    QString shareText() const;

    // Opens the dialog; the filters chosen, or nothing when cancelled.
    static std::optional<SetFilters> ask(const SetFilters& filters, SetShape shape, PastSets past,
                                         QWidget* parent);

private:
    // A filter of one or two limits, its checkbox and boxes.
    struct Limit {
        QCheckBox* on = nullptr;
        QSpinBox* low = nullptr;
        QSpinBox* high = nullptr; // null for a limit of one value
    };

    void load(const SetFilters& filters);
    void recount();
    void clearAll();

    SetShape m_shape;
    PastSets m_past;
    Limit m_sum;
    Limit m_odd;
    Limit m_low;
    Limit m_run;
    Limit m_decade;
    QLineEdit* m_in = nullptr;
    QLineEdit* m_out = nullptr;
    QCheckBox* m_notPast = nullptr;
    QLabel* m_share = nullptr;
    QPushButton* m_ok = nullptr;
};
