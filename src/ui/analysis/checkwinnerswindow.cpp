#include "ui/analysis/checkwinnerswindow.h"

#include "core/common/appstate.h"
#include "core/common/helptexts.h"
#include "core/common/prompter.h"
#include "core/common/textformat.h"
#include "ui/analysis/analysischoice.h"
#include "ui/analysis/checkhitsmodel.h"
#include "ui/frame/services.h"
#include "ui/frame/waitcursor.h"
#include "ui/printing/printing.h"
#include "ui/widgets/elidedlabel.h"
#include "ui/widgets/look.h"
#include "ui/widgets/numberbox.h"
#include "ui/widgets/periodchooser.h"

#include <QApplication>
#include <QBoxLayout>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableView>

namespace {

// The help text is read-only: typing into it only beeps.
class BeepOnKeys final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (!key->text().isEmpty() && key->text().at(0).isPrint()) {
                QApplication::beep();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

const QString quickHelpCaption = QStringLiteral("Quick &Help");
const QString closeHelpCaption = QStringLiteral("Close &Help");

QLabel* captionLabel(QWidget* parent, const char* name, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::PlainText);
    return label;
}

// The most numbers of a separate drum a draw of the game holds: the boxes to
// type them in. A same-drum bonus is not chosen, so it has none.
int secondPicks(const GameRules& rules)
{
    if (rules.second != SecondPool::SeparateDrum)
        return 0;
    int most = 0;
    for (const Era& era : rules.eras)
        most = std::max(most, era.secondCount);
    return std::clamp(most, 0, MaxSecondCount);
}

} // namespace

CheckWinnersWindow::CheckWinnersWindow(AppState& state, Services& services, WindowHost& host,
                                       QWidget* parent)
    : ChildWindow(WindowId::CheckWinners, state, services, host, parent),
      m_pickCount(qBound(1, state.game.rules().currentEra().mainCount, MaxPicks)),
      m_secondPicks(secondPicks(state.game.rules())), m_hitsGrid(new QTableView(this)),
      m_model(new CheckHitsModel(m_pickCount, state.game.rules().hasSecondPool(), this)),
      m_helpText(new QPlainTextEdit(this))
{
    setObjectName(QStringLiteral("LCheckWin"));
    setWindowTitle(QStringLiteral("Check Winners"));

    auto* top = new QHBoxLayout;
    top->addWidget(buildSearchSetup());
    top->addWidget(buildTitle(), 1);

    buildHitsGrid();
    m_helpText->setObjectName(QStringLiteral("CTextBox"));
    m_helpText->setReadOnly(true);
    m_helpText->installEventFilter(new BeepOnKeys(m_helpText));
    m_helpText->hide();

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buildPeriod());
    layout->addLayout(buildNumberBoxes());
    // The help takes the lower part of the grid's room: the first matches
    // stay in sight above it.
    layout->addWidget(m_hitsGrid, 1);
    layout->addWidget(m_helpText, 2);
    layout->addWidget(buildButtons());

    m_minimumMatches->setNextFocus(m_numberBoxes[0]);
    m_secondMinimum->setNextFocus(m_numberBoxes[0]);
    // Enter moves through the main boxes, then the second pool's, then to
    // the check button.
    QList<NumberBox*> typed;
    for (int i = 0; i < m_pickCount; ++i)
        typed << m_numberBoxes[std::size_t(i)];
    for (int i = 0; i < m_secondPicks; ++i)
        typed << m_secondBoxes[std::size_t(i)];
    for (qsizetype i = 0; i < typed.size(); ++i)
        typed[i]->setNextFocus(i + 1 < typed.size() ? static_cast<QWidget*>(typed[i + 1])
                                                    : m_checkButton);
    // Pasted text counts as typing, so it is checked on leaving too.
    connect(m_minimumMatches, &QLineEdit::textEdited, this,
            [this] { m_minimumMatches->setFieldCleared(true); });
    connect(m_minimumMatches, &NumberBox::left, this, &CheckWinnersWindow::onMinimumLeft);

    // Top to bottom as the window reads: the minimums, the period, the
    // numbers, the grid (and the help under it), then the buttons left to
    // right.
    QList<QWidget*> order{m_minimumMatches, m_secondMinimum};
    for (const char* name : {"PeriodChoice", "PeriodFrom", "PeriodTo"})
        order << m_periodChooser->findChild<QWidget*>(QLatin1String(name));
    for (NumberBox* box : m_numberBoxes)
        order << box;
    for (NumberBox* box : m_secondBoxes)
        order << box;
    order << m_hitsGrid << m_helpText;
    for (const char* name : {"CExit", "CPrinter", "CClearAll", "CHelp", "CCalc"})
        order << findChild<QPushButton*>(QLatin1String(name));
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);

    m_host.setFrameCaption(QStringLiteral("Check Numbers"));
    clearGrid();
}

CheckWinnersWindow::~CheckWinnersWindow() = default;

QWidget* CheckWinnersWindow::buildSearchSetup()
{
    auto* frame = new QGroupBox(QStringLiteral("Search Database Setup"), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    m_minimumMatches = new NumberBox(2, frame);
    m_minimumMatches->setObjectName(QStringLiteral("MatchNum"));
    m_minimumMatches->setAlignment(Qt::AlignCenter);
    m_minimumMatches->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_minimumMatches->setText(m_pickCount < 4 ? QStringLiteral(" 1") : QStringLiteral(" 3"));
    QLabel* label =
        captionLabel(frame, "Label1", QStringLiteral(" Search each record for minimum matches of"));
    label->setBuddy(m_minimumMatches);

    // The second pool's minimum, on a line of its own, for games that have one.
    const GameRules& rules = m_state.game.rules();
    m_secondMinimum = new NumberBox(1, frame);
    m_secondMinimum->setObjectName(QStringLiteral("SecondMatchNum"));
    m_secondMinimum->setAlignment(Qt::AlignCenter);
    m_secondMinimum->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_secondMinimum->setToolTip(QStringLiteral("Leave blank to accept any number of matches"));
    QLabel* secondLabel =
        captionLabel(frame, "SecondMinLabel",
                     QStringLiteral(" and of the %1 (blank: any)").arg(secondPoolName(rules)));
    secondLabel->setBuddy(m_secondMinimum);
    const bool second = rules.hasSecondPool();
    m_secondMinimum->setVisible(second);
    secondLabel->setVisible(second);

    auto* grid = new QGridLayout(frame);
    grid->addWidget(label, 0, 0);
    grid->addWidget(m_minimumMatches, 0, 1);
    grid->addWidget(secondLabel, 1, 0, Qt::AlignRight);
    grid->addWidget(m_secondMinimum, 1, 1);
    return frame;
}

QWidget* CheckWinnersWindow::buildTitle()
{
    auto* frame = new QGroupBox(QStringLiteral("Title"), this);
    frame->setObjectName(QStringLiteral("Frame2"));
    m_title = new ElidedLabel(frame);
    m_title->setObjectName(QStringLiteral("TitleCheck"));
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setFullText(m_state.game.rules().title);
    auto* row = new QHBoxLayout(frame);
    row->addWidget(m_title);
    return frame;
}

QLayout* CheckWinnersWindow::buildPeriod()
{
    QLabel* label = captionLabel(this, "PeriodLabel", QStringLiteral("  P&eriod"));
    m_periodChooser = makePeriodChooser(this, label, m_state);
    connect(m_periodChooser, &PeriodChooser::periodChanged, this, [this] {
        keepAnalysisPeriod(*m_periodChooser, m_state);
        clearGrid();
    });
    auto* row = new QHBoxLayout;
    row->addWidget(label);
    row->addWidget(m_periodChooser);
    row->addStretch();
    return row;
}

QLayout* CheckWinnersWindow::buildNumberBoxes()
{
    auto* row = new QHBoxLayout;
    row->setSpacing(2);
    QLabel* label = captionLabel(this, "Label4", QStringLiteral("  Enter all numbers to check"));
    row->addWidget(label);
    row->addSpacing(4);
    for (int i = 0; i < MaxPicks; ++i) {
        auto* box = new NumberBox(2, this);
        box->setObjectName(QStringLiteral("CInYourNum%1").arg(i));
        box->setAlignment(Qt::AlignCenter);
        box->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        box->setVisible(i < m_pickCount);
        // Each visit from the keyboard starts with a fresh first key.
        connect(box, &NumberBox::left, box, [box] { box->setFieldCleared(false); });
        m_numberBoxes[std::size_t(i)] = box;
        row->addWidget(box);
    }
    label->setBuddy(m_numberBoxes[0]);

    // A separate drum's numbers follow the main ones, after its name.
    QLabel* secondLabel = captionLabel(
        this, "SecondNumLabel", QStringLiteral("  + ") + secondPoolName(m_state.game.rules()));
    secondLabel->setVisible(m_secondPicks > 0);
    row->addWidget(secondLabel);
    row->addSpacing(4);
    for (int i = 0; i < MaxSecondCount; ++i) {
        auto* box = new NumberBox(2, this);
        box->setObjectName(QStringLiteral("CInSecondNum%1").arg(i));
        box->setAlignment(Qt::AlignCenter);
        box->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        box->setVisible(i < m_secondPicks);
        connect(box, &NumberBox::left, box, [box] { box->setFieldCleared(false); });
        m_secondBoxes[std::size_t(i)] = box;
        row->addWidget(box);
    }
    row->addStretch();
    return row;
}

void CheckWinnersWindow::buildHitsGrid()
{
    m_hitsGrid->setObjectName(QStringLiteral("CGrid"));
    m_hitsGrid->setModel(m_model);
    m_hitsGrid->verticalHeader()->hide();
    m_hitsGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_hitsGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_hitsGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_hitsGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    QHeaderView* columns = m_hitsGrid->horizontalHeader();
    columns->setDefaultAlignment(Qt::AlignCenter);
    columns->setHighlightSections(false);

    // Each column as wide as its heading or its widest figure; the number
    // columns share the room that is left.
    const QFontMetrics metrics = m_hitsGrid->fontMetrics();
    const int padding = metrics.averageCharWidth() * 2;
    const auto widthFor = [&](int column, const QString& widest) {
        return std::max(columns->sectionSizeHint(column),
                        metrics.horizontalAdvance(widest) + padding);
    };
    const int numberWidth = widthFor(m_model->columnCount() - 1, QStringLiteral(" 00"));
    columns->setMinimumSectionSize(numberWidth);
    int total = 0;
    for (int c = 0; c < m_model->columnCount(); ++c) {
        int width = numberWidth;
        if (c < FirstNumberColumn || c == m_model->matchesColumn()) {
            width = widthFor(c, c == 0                          ? QStringLiteral("0000")
                                : c == m_model->matchesColumn() ? QStringLiteral("00 + 0")
                                                                : QStringLiteral("00/00/0000"));
            columns->setSectionResizeMode(c, QHeaderView::Fixed);
            columns->resizeSection(c, width);
        } else {
            columns->setSectionResizeMode(c, QHeaderView::Stretch);
        }
        total += width;
    }
    const int rowHeight = metrics.height() + 4;
    m_hitsGrid->verticalHeader()->setMinimumSectionSize(rowHeight);
    m_hitsGrid->verticalHeader()->setDefaultSectionSize(rowHeight);
    const int frame = 2 * m_hitsGrid->frameWidth();
    const int scrollBar = m_hitsGrid->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    m_hitsGrid->setMinimumSize(total + scrollBar + frame,
                               columns->sizeHint().height() + 4 * rowHeight + frame);
}

QWidget* CheckWinnersWindow::buildButtons()
{
    auto* strip = new QFrame(this);
    strip->setObjectName(QStringLiteral("Label3"));
    setLookRole(strip, LookRole::Panel);
    const struct {
        const char* name;
        QString caption;
        void (CheckWinnersWindow::*clicked)();
        QPushButton** member;
    } buttons[] = {
        {"CExit", QStringLiteral("E&xit to Menu"), &CheckWinnersWindow::onExitClicked, nullptr},
        {"CPrinter", QStringLiteral("To &Printer"), &CheckWinnersWindow::onPrintClicked, nullptr},
        {"CClearAll", QStringLiteral("&Clear All"), &CheckWinnersWindow::onClearAllClicked,
         nullptr},
        {"CHelp", quickHelpCaption, &CheckWinnersWindow::onHelpClicked, &m_helpButton},
        {"CCalc", QStringLiteral("Check &Numbers"), &CheckWinnersWindow::onCheckClicked,
         &m_checkButton},
    };
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(0, 0, 0, 0);
    row->addStretch();
    for (const auto& b : buttons) {
        auto* button = new QPushButton(b.caption, strip);
        button->setObjectName(QLatin1String(b.name));
        connect(button, &QPushButton::clicked, this, b.clicked);
        if (b.member)
            *b.member = button;
        row->addWidget(button);
    }
    row->addStretch();
    // The help button names both its jobs without changing width.
    const int quick = m_helpButton->sizeHint().width();
    m_helpButton->setText(closeHelpCaption);
    m_helpButton->setMinimumWidth(std::max(quick, m_helpButton->sizeHint().width()));
    m_helpButton->setText(quickHelpCaption);
    return strip;
}

void CheckWinnersWindow::clearGrid()
{
    m_model->clear();
    m_hitsGrid->setCurrentIndex(m_model->index(0, 1));
}

void CheckWinnersWindow::onMinimumLeft()
{
    if (!m_minimumMatches->fieldCleared())
        return;
    const int minimum = m_minimumMatches->value();
    m_minimumMatches->showValue(minimum);
    clearGrid();
    m_minimumMatches->setFieldCleared(false);
    if (minimum < 1 || minimum > m_pickCount) {
        m_services.prompter.showMessage(Message::MustBeFrom, numStr(m_pickCount),
                                        QStringLiteral("1"));
        m_minimumMatches->showValue(m_pickCount);
    }
}

void CheckWinnersWindow::onCheckClicked()
{
    NumberBox::commitFocused(this);
    clearGrid();
    m_lastSearch.reset();
    QStringList boxes;
    for (int i = 0; i < m_pickCount; ++i)
        boxes.append(m_numberBoxes[std::size_t(i)]->text());
    QStringList secondBoxes;
    for (int i = 0; i < m_secondPicks; ++i)
        secondBoxes.append(m_secondBoxes[std::size_t(i)]->text());
    const int secondMinimum = m_state.game.rules().hasSecondPool() ? m_secondMinimum->value() : 0;
    Result<CheckSearch> search = Failure{Message::ErrorInCalculation, {}, {}};
    try {
        const WaitCursor wait;
        search = searchWinners(m_state.game, boxes, m_minimumMatches->value(),
                               analysisPeriod(m_state), secondBoxes, secondMinimum);
    } catch (const std::exception&) {
        search = Failure{Message::ErrorInCalculation, {}, {}};
    }
    if (!search) {
        m_services.prompter.show(search.failure());
        return;
    }
    m_lastSearch = std::move(search).value();
    m_model->showHits(m_lastSearch->hits);
    m_hitsGrid->setCurrentIndex(m_model->index(0, 1));
    if (m_lastSearch->hits.empty())
        return;
    if (!m_helpText->isHidden())
        showHelp(false);
}

void CheckWinnersWindow::onClearAllClicked()
{
    for (int i = 0; i < m_pickCount; ++i)
        m_numberBoxes[std::size_t(i)]->clear();
    for (int i = 0; i < m_secondPicks; ++i)
        m_secondBoxes[std::size_t(i)]->clear();
    clearGrid();
}

void CheckWinnersWindow::onPrintClicked()
{
    NumberBox::commitFocused(this);
    if (!m_lastSearch || m_lastSearch->hits.empty()) {
        m_services.prompter.showMessage(Message::NoDataToPrint);
        return;
    }
    askAndPrint(m_services,
                [this] { return buildCheckPrintout(*m_lastSearch, m_state.game.rules().title); });
}

void CheckWinnersWindow::onHelpClicked()
{
    showHelp(m_helpText->isHidden());
}

void CheckWinnersWindow::showHelp(bool shown)
{
    m_helpButton->setText(shown ? closeHelpCaption : quickHelpCaption);
    if (shown)
        m_helpText->setPlainText(helpText(HelpText::CheckWinners));
    m_helpText->setVisible(shown);
}

void CheckWinnersWindow::onExitClicked()
{
    m_minimumMatches->setFieldCleared(false);
    m_lastSearch.reset();
    m_host.setFrameCaption(QStringLiteral("Drawwise Menu"));
    emit closeRequested();
}
