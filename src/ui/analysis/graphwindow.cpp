#include "ui/analysis/graphwindow.h"

#include "core/analysis/graphseries.h"
#include "core/common/appstate.h"
#include "core/common/messages.h"
#include "core/common/prompter.h"
#include "ui/analysis/analysischoice.h"
#include "ui/frame/services.h"
#include "ui/printing/printsink.h"
#include "ui/widgets/look.h"
#include "ui/widgets/periodchooser.h"

#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace {

const QString sinceCaption = QStringLiteral("Since &Last Drawn");
const QString timesCaption = QStringLiteral("Times &Drawn");
const QString sortedCaption = QStringLiteral("&Show Sorted");
const QString unsortedCaption = QStringLiteral("&Show Unsorted");
const QString threeDCaption = QStringLiteral("&ThreeD Graph");
const QString twoDCaption = QStringLiteral("&TwoD Graph");

// A button that swaps between two captions keeps the width of the wider, so
// the row does not shift when it is clicked.
void fitBothCaptions(QPushButton* button, const QString& other)
{
    const QString shown = button->text();
    const int first = button->sizeHint().width();
    button->setText(other);
    const int second = button->sizeHint().width();
    button->setText(shown);
    button->setMinimumWidth(std::max(first, second));
}

} // namespace

GraphWindow::GraphWindow(AppState& state, Services& services, WindowHost& host, QWidget* parent)
    : ChildWindow(WindowId::Graph, state, services, host, parent), m_chart(new BarChart(this))
{
    setObjectName(QStringLiteral("LGraph"));
    setWindowTitle(QStringLiteral("Lottery Graph"));
    m_chart->setObjectName(QStringLiteral("LotoGraph"));
    // Made first, so Tab reaches what is counted before the buttons.
    QWidget* choices = buildChoices();

    // The buttons left to right, in tab order.
    const struct {
        QPushButton** member;
        const char* name;
        QString caption;
        QString otherCaption;
        void (GraphWindow::*clicked)();
    } buttons[] = {
        {&m_countModeButton, "GWhichCnt", sinceCaption, timesCaption,
         &GraphWindow::onCountModeClicked},
        {&m_sortButton, "ChngView", sortedCaption, unsortedCaption, &GraphWindow::onSortClicked},
        {&m_dimensionsButton, "TwoDBut", threeDCaption, twoDCaption,
         &GraphWindow::onDimensionsClicked},
        {nullptr, "Printer3", QStringLiteral("To &Printer"), {}, &GraphWindow::onPrintClicked},
        {nullptr, "ExitGrp", QStringLiteral("E&xit to Menu"), {}, &GraphWindow::onExitClicked},
    };
    auto* band = new QFrame(this);
    band->setObjectName(QStringLiteral("Label1"));
    setLookRole(band, LookRole::Panel);
    auto* row = new QHBoxLayout(band);
    row->addStretch();
    for (const auto& b : buttons) {
        auto* button = new QPushButton(b.caption, band);
        button->setObjectName(QLatin1String(b.name));
        if (!b.otherCaption.isEmpty())
            fitBothCaptions(button, b.otherCaption);
        if (b.member)
            *b.member = button;
        connect(button, &QPushButton::clicked, this, b.clicked);
        row->addWidget(button);
    }
    row->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(choices);
    layout->addWidget(m_chart, 1);
    layout->addWidget(band);
    // The choices of what is counted come first, then the buttons.
    setTabOrder(m_periodChooser->findChild<QWidget*>(QStringLiteral("PeriodTo")), m_poolChoice);
    setTabOrder(m_poolChoice, m_countModeButton);

    m_host.setFrameCaption(QStringLiteral("Lottery Graph"));
    m_state.countMode = CountMode::TimesDrawn;
    m_state.sortNumberOrder = true;
    recountShown();
    sortFigures();
    redraw();
    connect(m_periodChooser, &PeriodChooser::periodChanged, this, &GraphWindow::onChoiceChanged);
    connect(m_poolChoice, &QComboBox::currentIndexChanged, this, &GraphWindow::onChoiceChanged);
}

QWidget* GraphWindow::buildChoices()
{
    auto* band = new QFrame(this);
    band->setObjectName(QStringLiteral("GraphChoices"));
    setLookRole(band, LookRole::Panel);
    auto* periodLabel = new QLabel(QStringLiteral("P&eriod"), band);
    periodLabel->setObjectName(QStringLiteral("PeriodLabel"));
    m_periodChooser = makePeriodChooser(band, periodLabel, m_state);
    auto* poolLabel = new QLabel(QStringLiteral("P&ool"), band);
    poolLabel->setObjectName(QStringLiteral("PoolLabel"));
    m_poolChoice = makePoolChoice(band, poolLabel, m_state.game.rules());
    periodAndPoolRow(band, periodLabel, m_periodChooser, poolLabel, m_poolChoice);
    return band;
}

Pool GraphWindow::pool() const
{
    return chosenPool(*m_poolChoice);
}

void GraphWindow::recountShown()
{
    recount(m_state, pool());
}

void GraphWindow::onChoiceChanged()
{
    keepAnalysisPeriod(*m_periodChooser, m_state);
    recountShown();
    sortFigures();
    redraw();
}

QSize GraphWindow::printDesign()
{
    // The chart's size in the window of the first releases.
    return {634, 424};
}

QPushButton* GraphWindow::button(const char* name) const
{
    return findChild<QPushButton*>(QLatin1String(name));
}

void GraphWindow::sortFigures()
{
    m_state.sortedFigures[std::size_t(pool())] =
        sortPool(sharedFigures(m_state, pool()), m_state.sortNumberOrder);
}

void GraphWindow::redraw()
{
    const GameRules& rules = m_state.game.rules();
    const QString title =
        graphTitle(m_state.countMode, sharedFigures(m_state, pool()).draws, rules.title,
                   poolHeading(rules, pool()), m_periodChooser->periodText());
    m_chart->setSeries(graphSeries(m_state.sortedFigures[std::size_t(pool())], title));
    m_chart->setChartStyle({m_dimensionsButton->text() == twoDCaption, true});
}

void GraphWindow::onCountModeClicked()
{
    if (m_countModeButton->text() == timesCaption) {
        m_countModeButton->setText(sinceCaption);
        m_state.countMode = CountMode::TimesDrawn;
    } else {
        m_countModeButton->setText(timesCaption);
        m_state.countMode = CountMode::DrawsSince;
    }
    recountShown();
    m_state.sortNumberOrder = m_sortButton->text() == sortedCaption;
    sortFigures();
    redraw();
}

void GraphWindow::onSortClicked()
{
    const bool toSorted = m_sortButton->text() == sortedCaption;
    m_sortButton->setText(toSorted ? unsortedCaption : sortedCaption);
    m_state.sortNumberOrder = !toSorted;
    sortFigures();
    redraw();
}

void GraphWindow::onDimensionsClicked()
{
    const bool toThreeD = m_dimensionsButton->text() == threeDCaption;
    m_dimensionsButton->setText(toThreeD ? twoDCaption : threeDCaption);
    m_chart->setChartStyle({toThreeD, true});
}

void GraphWindow::onPrintClicked()
{
    Prompter& prompter = m_services.prompter;
    if (!prompter.ask(Question::ContinueWithPrintout))
        return;
    m_printInColour = prompter.ask(Question::PrintInColour);
    const BarSeries series = m_chart->series();
    const ChartStyle style{m_chart->chartStyle().threeD, m_printInColour};
    const QSizeF design = printDesign();
    // The window keeps its size and buttons: the chart is painted straight
    // onto the page, at its design size, instead of grabbing the window.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const Status error = m_services.printer.printPicture(
        [&](QPainter& painter, QRect page) {
            paintBarChartFitted(painter, QRectF(page), design, series, style);
        },
        m_printInColour);
    QApplication::restoreOverrideCursor();
    if (error && !error->isCancellation())
        prompter.showPlain(QStringLiteral("The printout could not be printed: ") + error->reason);
}

void GraphWindow::onExitClicked()
{
    m_state.sortNumberOrder = false;
    m_host.setFrameCaption(QStringLiteral("Database"));
    const bool toEditor = m_state.graphCaller == GraphCaller::Editor;
    if (!toEditor)
        m_host.setFrameCaption(QStringLiteral("Drawwise Menu"));
    WindowHost& host = m_host;
    emit closeRequested();
    host.showWindow(toEditor ? WindowId::Database : WindowId::Menu);
}
