/*
 * Builds the window that tests one pool of the current game over a chosen period and shows the
 * result as summary lines, three tables and a heat map. The constructor lays out the widgets, and
 * a change of period or pool leads to analyse(), which fills the views from one analysis. That
 * function also keeps m_report, the copy that printing and CSV export work from. An empty m_report
 * means the last analysis failed, and both exports then answer with a message instead. The pool
 * box exists only for games with a second pool, so m_pool may be null.
 */
#include "ui/analysis/randomnesswindow.h"

#include "core/common/appstate.h"
#include "core/common/messages.h"
#include "core/common/prompter.h"
#include "core/game/gamerules.h"
#include "ui/analysis/pairheatmap.h"
#include "ui/analysis/reporttablemodel.h"
#include "ui/frame/services.h"
#include "ui/printing/printing.h"
#include "ui/widgets/buttonrow.h"
#include "ui/widgets/elidedlabel.h"
#include "ui/widgets/look.h"
#include "ui/widgets/periodchooser.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTabWidget>

RandomnessWindow::RandomnessWindow(AppState& state, Services& services, WindowHost& host,
                                   QWidget* parent)
    : ChildWindow(WindowId::Randomness, state, services, host, parent),
      m_period(new PeriodChooser(this)), m_summary(new ElidedLabel(this)),
      m_coverage(new ElidedLabel(this)), m_tables(new QTabWidget(this)),
      m_figures(new ReportTableModel(this)), m_gaps(new ReportTableModel(this)),
      m_pairs(new ReportTableModel(this)), m_heatMap(new PairHeatMap(this))
{
    setObjectName(QStringLiteral("LRandomness"));
    setWindowTitle(QStringLiteral(" Randomness of the Draws"));
    m_host.setFrameCaption(QStringLiteral(" Randomness of the Draws"));

    m_summary->setObjectName(QStringLiteral("RandomnessSummary"));
    setLookRole(m_summary, LookRole::Display);
    m_summary->setFrameShape(QFrame::StyledPanel);
    m_summary->setMargin(4);
    m_coverage->setObjectName(QStringLiteral("RandomnessCoverage"));

    m_tables->setObjectName(QStringLiteral("RandomnessTables"));
    const struct {
        ReportTableModel* model;
        const char* name;
        const char* caption;
    } tables[] = {{m_figures, "RandomnessFigures", "&Figures"},
                  {m_gaps, "RandomnessGaps", "&Gaps"},
                  {m_pairs, "RandomnessPairs", "P&airs"}};
    // Tab captions, labels and buttons share one set of Alt keys: F, G and A here, L and O in the
    // setup row, P, C and X on the buttons. A new caption needs a letter of its own.
    for (const auto& t : tables)
        m_tables->addTab(makeReportView(m_tables, t.name, t.model), QString::fromUtf8(t.caption));
    m_heatMap->setObjectName(QStringLiteral("PairHeatMap"));

    // Made without a parent; addLayout() below hands it to the window's layout, which then owns
    // it.
    auto* results = new QHBoxLayout;
    // The heat map stays square: the tables take the width it leaves.
    results->addWidget(m_tables, 3);
    results->addWidget(m_heatMap, 2);

    auto* layout = new QVBoxLayout(this);
    // buildSetup() creates m_pool where the game has two pools, so it has to run before the pool's
    // signal is connected below.
    layout->addWidget(buildSetup());
    layout->addWidget(m_summary);
    layout->addWidget(m_coverage);
    layout->addLayout(results, 1);
    layout->addWidget(buildButtons());

    // The game is set before the signal is connected, so a periodChanged raised by this call does
    // not start an analysis. The explicit analyse() at the end makes the first one.
    m_period->setGame(m_state.game);
    connect(m_period, &PeriodChooser::periodChanged, this, &RandomnessWindow::analyse);
    if (m_pool)
        connect(m_pool, &QComboBox::currentIndexChanged, this, &RandomnessWindow::analyse);
    analyse();
}

QWidget* RandomnessWindow::buildSetup()
{
    auto* box = new QGroupBox(QStringLiteral(" Draws tested"), this);
    box->setObjectName(QStringLiteral("RandomnessSetup"));
    auto* row = new QHBoxLayout(box);
    const GameRules& rules = m_state.game.rules();
    // A pool to choose only where there are two.
    if (rules.hasSecondPool()) {
        // Left null for a game with one pool; the constructor and chosenPool() both test for that.
        m_pool = new QComboBox(box);
        m_pool->setObjectName(QStringLiteral("RandomnessPool"));
        m_pool->addItem(QStringLiteral("Main numbers"), int(Pool::Main));
        m_pool->addItem(secondPoolName(rules), int(Pool::Second));
        setLookRole(m_pool, LookRole::Input);
        auto* poolLabel = new QLabel(QStringLiteral("Poo&l:"), box);
        poolLabel->setObjectName(QStringLiteral("RandomnessPoolLabel"));
        poolLabel->setBuddy(m_pool);
        row->addWidget(poolLabel);
        row->addWidget(m_pool);
        // Measured in characters so that the gap grows with the font.
        row->addSpacing(poolLabel->fontMetrics().averageCharWidth() * 2);
    }
    auto* periodLabel = new QLabel(QStringLiteral("Peri&od:"), box);
    periodLabel->setObjectName(QStringLiteral("RandomnessPeriodLabel"));
    // The label's Alt key should reach the combo box inside the chooser, not the chooser itself.
    // It is looked up by object name, so renaming that box would leave the label without a buddy.
    periodLabel->setBuddy(m_period->findChild<QComboBox*>(QStringLiteral("PeriodChoice")));
    row->addWidget(periodLabel);
    row->addWidget(m_period, 1);
    row->addStretch();
    return box;
}

QWidget* RandomnessWindow::buildButtons()
{
    auto* strip = new QFrame(this);
    strip->setObjectName(QStringLiteral("RandomnessButtons"));
    setLookRole(strip, LookRole::Panel);
    // The last entry has no handler of its own: made.back() is connected to closeRequested below,
    // so Exit must stay last.
    static const StripButton<RandomnessWindow> buttons[] = {
        {"PrintRandomness", "To &Printer", &RandomnessWindow::onPrintClicked},
        {"CsvRandomness", "Export &CSV", &RandomnessWindow::onCsvClicked},
        {"CloseRandomness", "E&xit", nullptr},
    };
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(0, 0, 0, 0);
    row->addStretch();
    const QList<QPushButton*> made = addButtons<RandomnessWindow>(row, this, buttons);
    connect(made.back(), &QPushButton::clicked, this, &RandomnessWindow::closeRequested);
    row->addStretch();
    return strip;
}

QPushButton* RandomnessWindow::button(const char* name) const
{
    // Matches the object name and gives null when no push button below this window bears it.
    return findChild<QPushButton*>(QLatin1String(name));
}

QString RandomnessWindow::summary() const
{
    return m_summary->text();
}

Pool RandomnessWindow::chosenPool() const
{
    // Each item carries its Pool as an int, so the choice does not depend on the order of the
    // items.
    return m_pool ? Pool(m_pool->currentData().toInt()) : Pool::Main;
}

void RandomnessWindow::reactivated()
{
    // The draws may have been edited meanwhile.
    m_period->setGame(m_state.game);
}

void RandomnessWindow::analyse()
{
    const Pool pool = chosenPool();
    const Result<RandomnessReport> result =
        analyseRandomness(m_state.game, pool, m_period->period());
    if (!result) {
        // Emptying the report is what makes printing and export refuse. The views are cleared as
        // well, so no figures of an earlier choice stay beside the failure text.
        m_report.reset();
        m_summary->setFullText(failureText(result.failure()));
        m_coverage->setFullText(QString());
        for (ReportTableModel* model : {m_figures, m_gaps, m_pairs})
            model->clearRows();
        m_heatMap->setPairs({});
        return;
    }
    // Refers into `result`, which lives until the function ends; whatever must outlast it goes
    // into m_report or the views.
    const RandomnessReport& r = result.value();
    const GameRules& rules = m_state.game.rules();
    m_report =
        randomnessReport(r, {rules.title.isEmpty() ? QStringLiteral("Untitled") : rules.title,
                             poolWord(rules, pool), m_period->periodText()});
    m_summary->setFullText(r.summary);
    // All three texts go in through one arg() call, so a pool name that happens to contain %3 is
    // not taken for a placeholder.
    m_coverage->setFullText(
        QStringLiteral("%1, %2: %3")
            .arg(pool == Pool::Main ? QStringLiteral("Main numbers") : secondPoolName(rules),
                 m_period->periodText(), r.coverage));
    // The tables are told apart by position alone: figures, gaps, pairs. A change of order in the
    // report has to be followed here.
    m_figures->setTable(m_report->tables.at(0));
    m_gaps->setTable(m_report->tables.at(1));
    m_pairs->setTable(m_report->tables.at(2));
    m_heatMap->setPairs(r.pairs);
}

void RandomnessWindow::onPrintClicked()
{
    if (!m_report) {
        m_services.prompter.showMessage(Message::NoDataToPrint);
        return;
    }
    // The printout is built when askAndPrint calls the lambda, from the report and page length of
    // that moment, so m_report must still hold a value then.
    askAndPrint(m_services, [this] { return honestPrintout(*m_report, m_state.linesPerPage); });
}

void RandomnessWindow::onCsvClicked()
{
    if (!m_report) {
        m_services.prompter.showMessage(Message::NoDataToPrint);
        return;
    }
    exportReportCsv(m_state, m_services, *m_report, QStringLiteral("randomness.csv"));
}
