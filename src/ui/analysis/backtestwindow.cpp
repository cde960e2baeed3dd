#include "ui/analysis/backtestwindow.h"

#include "core/common/appstate.h"
#include "core/common/messages.h"
#include "core/common/prompter.h"
#include "core/common/randomengine.h"
#include "core/common/textformat.h"
#include "core/game/gamerules.h"
#include "ui/analysis/reporttablemodel.h"
#include "ui/analysis/runningmeanchart.h"
#include "ui/frame/services.h"
#include "ui/printing/printing.h"
#include "ui/widgets/buttonrow.h"
#include "ui/widgets/characterfilter.h"
#include "ui/widgets/elidedlabel.h"
#include "ui/widgets/look.h"
#include "ui/widgets/periodchooser.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QtConcurrent/QtConcurrentRun>
#include <QTimer>

#include <algorithm>

namespace {

const struct {
    StrategyKind kind;
    const char* caption;
} Strategies[] = {
    {StrategyKind::Random, "Random sets"},
    {StrategyKind::Hot, "Hot numbers"},
    {StrategyKind::Cold, "Cold numbers"},
    {StrategyKind::Due, "Due numbers"},
    {StrategyKind::Band, "Band of sorted positions"},
    {StrategyKind::Fixed, "A set of my own"},
};

QLabel* caption(QWidget* parent, const char* name, const char* text, QWidget* buddy = nullptr)
{
    auto* label = new QLabel(QString::fromUtf8(text), parent);
    label->setObjectName(QLatin1String(name));
    if (buddy)
        label->setBuddy(buddy);
    return label;
}

QSpinBox* spinBox(QWidget* parent, const char* name, int low, int high, int value)
{
    auto* box = new QSpinBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setRange(low, high);
    box->setValue(value);
    setLookRole(box, LookRole::Input);
    return box;
}

} // namespace

BacktestWindow::BacktestWindow(AppState& state, Services& services, WindowHost& host,
                               QWidget* parent)
    : ChildWindow(WindowId::Backtest, state, services, host, parent),
      m_period(new PeriodChooser(this)), m_summary(new ElidedLabel(this)),
      m_figures(new ReportTableModel(this)), m_tiers(new ReportTableModel(this)),
      m_chart(new RunningMeanChart(this)), m_progressTimer(new QTimer(this))
{
    setObjectName(QStringLiteral("LBacktest"));
    setWindowTitle(QStringLiteral(" Backtest a Strategy"));
    m_host.setFrameCaption(QStringLiteral(" Backtest a Strategy"));

    m_summary->setObjectName(QStringLiteral("BacktestSummary"));
    m_summary->setFrameShape(QFrame::StyledPanel);
    m_summary->setMargin(4);
    setLookRole(m_summary, LookRole::Display);
    m_summary->setFullText(QStringLiteral("Choose a strategy and Run it."));
    m_chart->setObjectName(QStringLiteral("RunningMeanChart"));

    auto* tables = new QVBoxLayout;
    tables->addWidget(makeReportView(this, "BacktestFigures", m_figures), 3);
    tables->addWidget(makeReportView(this, "BacktestTiers", m_tiers), 2);
    auto* results = new QHBoxLayout;
    results->addLayout(tables, 2);
    results->addWidget(m_chart, 3);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buildSetup());
    layout->addWidget(buildRunRow());
    layout->addWidget(m_summary);
    layout->addLayout(results, 1);
    layout->addWidget(buildButtons());

    m_period->setGame(m_state.game);
    connect(m_strategy, &QComboBox::currentIndexChanged, this, &BacktestWindow::followStrategy);
    connect(&m_watcher, &QFutureWatcher<Result<BacktestResult>>::finished, this,
            &BacktestWindow::onReplayFinished);
    connect(m_progressTimer, &QTimer::timeout, this, [this] {
        m_progress->setMaximum(std::max(1, m_total.load()));
        m_progress->setValue(m_done.load());
    });
    m_progressTimer->setInterval(100);
    onNewSeedClicked();
    followStrategy();
    setRunning(false);
}

BacktestWindow::~BacktestWindow()
{
    stopReplay();
}

QWidget* BacktestWindow::buildSetup()
{
    auto* box = new QGroupBox(QStringLiteral(" Strategy"), this);
    box->setObjectName(QStringLiteral("BacktestSetup"));
    const Era& era = m_state.game.rules().currentEra();
    const int top = std::max(1, poolRange(m_state.game.rules(), era, Pool::Main).size());

    m_strategy = new QComboBox(box);
    m_strategy->setObjectName(QStringLiteral("StrategyChoice"));
    for (const auto& s : Strategies)
        m_strategy->addItem(QString::fromUtf8(s.caption), int(s.kind));
    setLookRole(m_strategy, LookRole::Input);
    m_lookback = spinBox(box, "Lookback", 1, 9999, 52);
    m_bandFrom = spinBox(box, "BandFrom", 1, top, 1);
    m_bandTo = spinBox(box, "BandTo", 1, top, std::min(top, std::max(1, era.mainCount * 2)));
    m_fixedSet = new QLineEdit(box);
    m_fixedSet->setObjectName(QStringLiteral("FixedSet"));
    m_fixedSet->setPlaceholderText(m_state.game.rules().second == SecondPool::SeparateDrum
                                       ? QStringLiteral("3 7 12 25 33 + 9")
                                       : QStringLiteral("3 7 12 25 33 41"));
    setLookRole(m_fixedSet, LookRole::Input);
    m_sets = spinBox(box, "SetsPerDraw", 1, MaxBacktestSets, 1);
    m_seed = new QLineEdit(box);
    m_seed->setObjectName(QStringLiteral("Seed"));
    // Plain digits only: the seed is read as one unsigned number.
    m_seed->setValidator(new CharacterFilter(
        [](QStringView text) { return std::all_of(text.begin(), text.end(), isAsciiDigit); },
        m_seed));
    m_seed->setMaxLength(19);
    setLookRole(m_seed, LookRole::Input);
    auto* newSeed = new QPushButton(QStringLiteral("&New Seed"), box);
    newSeed->setObjectName(QStringLiteral("NewSeed"));
    connect(newSeed, &QPushButton::clicked, this, &BacktestWindow::onNewSeedClicked);

    // Each line of the setup: its captions and boxes left to right.
    auto* grid = new QGridLayout(box);
    const auto line = [&](int row, std::initializer_list<QWidget*> widgets) {
        auto* h = new QHBoxLayout;
        for (QWidget* w : widgets)
            h->addWidget(w);
        h->addStretch();
        grid->addLayout(h, row, 1);
    };
    grid->addWidget(caption(box, "StrategyLabel", "&Strategy:", m_strategy), 0, 0);
    line(0, {m_strategy, caption(box, "LookbackLabel", "o&ver the last", m_lookback), m_lookback,
             caption(box, "LookbackTail", "draws")});
    grid->addWidget(caption(box, "BandLabel", "&Band:", m_bandFrom), 1, 0);
    line(1, {caption(box, "BandFromLabel", "sorted positions"), m_bandFrom,
             caption(box, "BandToLabel", "to"), m_bandTo});
    grid->addWidget(caption(box, "FixedSetLabel", "Fi&xed set:", m_fixedSet), 2, 0);
    line(2, {m_fixedSet});
    grid->addWidget(caption(box, "SetsLabel", "Se&ts per draw:", m_sets), 3, 0);
    line(3, {m_sets, caption(box, "SeedLabel", "S&eed:", m_seed), m_seed, newSeed});
    auto* periodLabel = new QLabel(QStringLiteral("Peri&od:"), box);
    periodLabel->setObjectName(QStringLiteral("BacktestPeriodLabel"));
    periodLabel->setBuddy(m_period->findChild<QComboBox*>(QStringLiteral("PeriodChoice")));
    grid->addWidget(periodLabel, 4, 0);
    grid->addWidget(m_period, 4, 1);
    grid->setColumnStretch(1, 1);
    m_fixedSet->setMinimumWidth(m_fixedSet->fontMetrics().horizontalAdvance(
                                    QStringLiteral("00 00 00 00 00 00 00 + 00 00")) +
                                m_fixedSet->fontMetrics().averageCharWidth() * 2);
    m_seed->setMinimumWidth(m_seed->fontMetrics().horizontalAdvance(QStringLiteral("0000000000")) +
                            m_seed->fontMetrics().averageCharWidth() * 2);
    return box;
}

QWidget* BacktestWindow::buildRunRow()
{
    auto* row = new QFrame(this);
    row->setObjectName(QStringLiteral("BacktestRun"));
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    auto* run = new QPushButton(QStringLiteral("&Run"), row);
    run->setObjectName(QStringLiteral("RunBacktest"));
    auto* cancel = new QPushButton(QStringLiteral("C&ancel"), row);
    cancel->setObjectName(QStringLiteral("CancelBacktest"));
    m_progress = new QProgressBar(row);
    m_progress->setObjectName(QStringLiteral("BacktestProgress"));
    m_progress->setRange(0, 1);
    m_progress->setValue(0);
    connect(run, &QPushButton::clicked, this, &BacktestWindow::onRunClicked);
    connect(cancel, &QPushButton::clicked, this, [this] { m_cancel = true; });
    h->addWidget(run);
    h->addWidget(cancel);
    h->addWidget(m_progress, 1);
    return row;
}

QWidget* BacktestWindow::buildButtons()
{
    auto* strip = new QFrame(this);
    strip->setObjectName(QStringLiteral("BacktestButtons"));
    setLookRole(strip, LookRole::Panel);
    static const StripButton<BacktestWindow> buttons[] = {
        {"PrintBacktest", "To &Printer", &BacktestWindow::onPrintClicked},
        {"CsvBacktest", "Export &CSV", &BacktestWindow::onCsvClicked},
        {"CloseBacktest", "E&xit", nullptr},
    };
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(0, 0, 0, 0);
    row->addStretch();
    const QList<QPushButton*> made = addButtons<BacktestWindow>(row, this, buttons);
    connect(made.back(), &QPushButton::clicked, this, [this] {
        if (mayClose())
            emit closeRequested();
    });
    row->addStretch();
    return strip;
}

QPushButton* BacktestWindow::button(const char* name) const
{
    return findChild<QPushButton*>(QLatin1String(name));
}

QString BacktestWindow::summary() const
{
    return m_summary->text();
}

void BacktestWindow::followStrategy()
{
    const auto kind = StrategyKind(m_strategy->currentData().toInt());
    const bool looks =
        kind == StrategyKind::Hot || kind == StrategyKind::Cold || kind == StrategyKind::Due;
    m_lookback->setEnabled(looks);
    m_bandFrom->setEnabled(kind == StrategyKind::Band);
    m_bandTo->setEnabled(kind == StrategyKind::Band);
    m_fixedSet->setEnabled(kind == StrategyKind::Fixed);
}

Result<BacktestRequest> BacktestWindow::request() const
{
    BacktestRequest r;
    const auto kind = StrategyKind(m_strategy->currentData().toInt());
    if (kind == StrategyKind::Fixed) {
        const Result<Strategy> fixed = fixedStrategy(m_fixedSet->text());
        if (!fixed)
            return fixed.failure();
        r.strategy = fixed.value();
    } else {
        r.strategy.kind = kind;
        r.strategy.lookback = m_lookback->value();
        r.strategy.left = m_bandFrom->value();
        r.strategy.right = m_bandTo->value();
    }
    r.sets = m_sets->value();
    bool ok = false;
    r.seed = m_seed->text().toULongLong(&ok);
    if (!ok)
        return Failure::because(QStringLiteral("The seed is a whole number: type one or take a "
                                               "new one."));
    r.period = m_period->period();
    return r;
}

void BacktestWindow::setRunning(bool running)
{
    m_running = running;
    for (QWidget* w : std::initializer_list<QWidget*>{
             findChild<QWidget*>(QStringLiteral("BacktestSetup")), button("RunBacktest"),
             button("PrintBacktest"), button("CsvBacktest")})
        w->setEnabled(!running);
    button("CancelBacktest")->setEnabled(running);
    if (running)
        m_progressTimer->start();
    else
        m_progressTimer->stop();
}

void BacktestWindow::onRunClicked()
{
    if (m_running)
        return;
    const Result<BacktestRequest> asked = request();
    if (!asked) {
        m_services.prompter.show(asked.failure());
        return;
    }
    const GameRules& rules = m_state.game.rules();
    m_runContext = {rules.title.isEmpty() ? QStringLiteral("Untitled") : rules.title,
                    poolWord(rules, Pool::Main), m_period->periodText()};
    m_cancel = false;
    m_done = 0;
    m_total = 0;
    m_progress->setRange(0, 1);
    m_progress->setValue(0);
    setRunning(true);
    // The replay reads its own copy: the draws may be edited while it runs.
    m_watcher.setFuture(QtConcurrent::run(
        [this, game = m_state.game, request = asked.value()]() -> Result<BacktestResult> {
            return runBacktest(game, request, [this](int done, int total) {
                m_done = done;
                m_total = total;
                return !m_cancel.load();
            });
        }));
}

void BacktestWindow::onReplayFinished()
{
    setRunning(false);
    const Result<BacktestResult> result = m_watcher.result();
    m_progress->setValue(result ? m_progress->maximum() : 0);
    if (!result) {
        if (result.failure().isCancellation()) {
            m_summary->setFullText(QStringLiteral("Replay cancelled."));
        } else {
            m_summary->setFullText(failureText(result.failure()));
            m_services.prompter.show(result.failure());
        }
        emit replayEnded();
        return;
    }
    const BacktestResult& r = result.value();
    const bool second = m_state.game.rules().hasSecondPool();
    m_report = backtestReport(r, m_runContext, second);
    m_summary->setFullText(r.summary);
    m_figures->setTable(m_report->tables.at(0));
    m_tiers->setTable(m_report->tables.at(1));
    m_chart->setPoints(r.running);
    emit replayEnded();
}

void BacktestWindow::stopReplay()
{
    m_cancel = true;
    m_watcher.waitForFinished();
}

bool BacktestWindow::mayClose()
{
    stopReplay();
    return true;
}

void BacktestWindow::reactivated()
{
    // The draws may have been edited meanwhile.
    m_period->setGame(m_state.game);
}

void BacktestWindow::onNewSeedClicked()
{
    m_seed->setText(QString::number(m_services.random.below(1000000000u)));
}

void BacktestWindow::onPrintClicked()
{
    if (!m_report) {
        m_services.prompter.showMessage(Message::NoDataToPrint);
        return;
    }
    askAndPrint(m_services, [this] { return honestPrintout(*m_report, m_state.linesPerPage); });
}

void BacktestWindow::onCsvClicked()
{
    if (!m_report) {
        m_services.prompter.showMessage(Message::NoDataToPrint);
        return;
    }
    exportReportCsv(m_state, m_services, *m_report, QStringLiteral("backtest.csv"));
}
