#include "ui/analysis/analysischoice.h"

#include "core/common/appstate.h"
#include "ui/widgets/periodchooser.h"

#include <QComboBox>
#include <QLabel>

void showAnalysisPeriod(PeriodChooser& chooser, const AppState& state)
{
    chooser.setGame(state.game);
    if (!state.period)
        chooser.setChoice(PeriodChooser::Choice::CurrentEra);
    else if (*state.period == Period::allDraws())
        chooser.setChoice(PeriodChooser::Choice::AllDraws);
    else
        chooser.setBetween(state.period->from, state.period->to);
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
