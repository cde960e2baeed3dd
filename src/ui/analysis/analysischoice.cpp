#include "ui/analysis/analysischoice.h"

#include "core/common/appstate.h"
#include "ui/widgets/periodchooser.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>

PeriodChooser* makePeriodChooser(QWidget* parent, QLabel* label, const AppState& state)
{
    auto* chooser = new PeriodChooser(parent);
    chooser->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    if (label)
        label->setBuddy(chooser->findChild<QWidget*>(QStringLiteral("PeriodChoice")));
    chooser->setGame(state.game);
    if (!state.period)
        chooser->setChoice(PeriodChooser::Choice::CurrentEra);
    else if (*state.period == Period::allDraws())
        chooser->setChoice(PeriodChooser::Choice::AllDraws);
    else
        chooser->setBetween(state.period->from, state.period->to);
    return chooser;
}

void keepAnalysisPeriod(const PeriodChooser& chooser, AppState& state)
{
    if (chooser.choice() == PeriodChooser::Choice::CurrentEra)
        state.period.reset();
    else
        state.period = chooser.period();
}

QComboBox* makePoolChoice(QWidget* parent, QLabel* label, const GameRules& rules)
{
    auto* choice = new QComboBox(parent);
    choice->setObjectName(QStringLiteral("PoolChoice"));
    choice->addItem(QStringLiteral("Main numbers"), int(Pool::Main));
    if (rules.hasSecondPool())
        choice->addItem(secondPoolName(rules), int(Pool::Second));
    choice->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    if (label)
        label->setBuddy(choice);
    const bool shown = rules.hasSecondPool();
    choice->setVisible(shown);
    if (label)
        label->setVisible(shown);
    return choice;
}

Pool chosenPool(const QComboBox& choice)
{
    return Pool(choice.currentData().toInt());
}

QHBoxLayout* periodAndPoolRow(QWidget* band, QLabel* periodLabel, PeriodChooser* period,
                              QLabel* poolLabel, QComboBox* pool)
{
    auto* row = new QHBoxLayout(band);
    row->addWidget(periodLabel);
    row->addWidget(period);
    row->addSpacing(periodLabel->fontMetrics().averageCharWidth() * 2);
    row->addWidget(poolLabel);
    row->addWidget(pool);
    row->addStretch();
    return row;
}
