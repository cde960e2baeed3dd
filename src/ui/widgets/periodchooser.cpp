#include "ui/widgets/periodchooser.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>

PeriodChooser::PeriodChooser(QWidget* parent)
    : QWidget(parent), m_choice(new QComboBox(this)), m_from(new QDateEdit(this)),
      m_to(new QDateEdit(this)), m_dash(new QLabel(QStringLiteral("to"), this))
{
    setObjectName(QStringLiteral("PeriodChooser"));
    m_choice->setObjectName(QStringLiteral("PeriodChoice"));
    m_choice->addItem(QStringLiteral("Current era"), int(Choice::CurrentEra));
    m_choice->addItem(QStringLiteral("All draws"), int(Choice::AllDraws));
    m_choice->addItem(QStringLiteral("Between dates"), int(Choice::Between));
    for (QDateEdit* edit : {m_from, m_to}) {
        edit->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        edit->setCalendarPopup(true);
    }
    m_from->setObjectName(QStringLiteral("PeriodFrom"));
    m_to->setObjectName(QStringLiteral("PeriodTo"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_choice);
    layout->addWidget(m_from);
    layout->addWidget(m_dash);
    layout->addWidget(m_to);
    layout->addStretch();
    connect(m_choice, &QComboBox::currentIndexChanged, this, &PeriodChooser::onChoiceChanged);
    connect(m_from, &QDateEdit::dateChanged, this, [this] { emit periodChanged(period()); });
    connect(m_to, &QDateEdit::dateChanged, this, [this] { emit periodChanged(period()); });
    onChoiceChanged();
}

void PeriodChooser::setGame(const Game& game)
{
    m_rules = game.rules();
    m_first = game.isEmpty() ? QDate() : game.date(0);
    m_last = game.isEmpty() ? QDate() : game.date(game.drawCount() - 1);
    const QSignalBlocker fromBlock(m_from);
    const QSignalBlocker toBlock(m_to);
    if (m_first.isValid()) {
        m_from->setDateRange(m_first, m_last);
        m_to->setDateRange(m_first, m_last);
        if (choice() != Choice::Between) {
            m_from->setDate(m_first);
            m_to->setDate(m_last);
        }
    }
    emit periodChanged(period());
}

PeriodChooser::Choice PeriodChooser::choice() const
{
    return Choice(m_choice->currentData().toInt());
}

void PeriodChooser::setChoice(Choice choice)
{
    m_choice->setCurrentIndex(m_choice->findData(int(choice)));
}

void PeriodChooser::setBetween(QDate from, QDate to)
{
    {
        const QSignalBlocker fromBlock(m_from);
        const QSignalBlocker toBlock(m_to);
        m_from->setDate(from.isValid() ? from : m_first);
        m_to->setDate(to.isValid() ? to : m_last);
    }
    if (choice() == Choice::Between)
        emit periodChanged(period());
    else
        setChoice(Choice::Between);
}

Period PeriodChooser::period() const
{
    switch (choice()) {
    case Choice::CurrentEra:
        return Period::currentEra(m_rules);
    case Choice::AllDraws:
        return Period::allDraws();
    case Choice::Between:
        break;
    }
    // An end at the first or last draw is open, so draws added later count.
    Period p{m_from->date(), m_to->date()};
    if (p.from == m_first)
        p.from = QDate();
    if (p.to == m_last)
        p.to = QDate();
    return p;
}

QString PeriodChooser::periodText() const
{
    return ::periodText(period(), m_rules);
}

void PeriodChooser::onChoiceChanged()
{
    const bool between = choice() == Choice::Between;
    m_from->setVisible(between);
    m_to->setVisible(between);
    m_dash->setVisible(between);
    emit periodChanged(period());
}
