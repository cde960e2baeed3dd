#include "ui/picking/wheelwindow.h"

#include "ui/picking/textroom.h"
#include "ui/picking/wheelmodel.h"

#include "core/common/appstate.h"
#include "core/common/filepicker.h"
#include "core/common/numberlist.h"
#include "core/common/prompter.h"
#include "core/common/randomengine.h"
#include "core/common/textformat.h"
#include "core/database/numbercounts.h"
#include "core/picking/wheelbestknown.h"
#include "core/picking/wheelbounds.h"
#include "core/picking/wheeltext.h"
#include "core/tickets/ticketedit.h"
#include "ui/frame/services.h"
#include "ui/picking/keepticketdialog.h"
#include "ui/printing/printing.h"
#include "ui/widgets/look.h"
#include "ui/widgets/numberbox.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QtConcurrent/QtConcurrentRun>
#include <QTimer>

#include <optional>

namespace {

constexpr int BuildThreads = 2;
// Sets the grid shows at the window's smallest; more as it grows.
constexpr int SmallestGridRows = 5;

const QString Verified = QStringLiteral("Guarantee verified");
const QString Stale = QStringLiteral("Built for earlier settings");

// The rows of the wheel setup: a caption and its box; the guarantee has a
// box and a second caption between them ("match [t] if [m]").
struct SetupRow {
    const char* labelName;
    const char* caption;
    const char* boxName;
    int digits;
    const char* middleLabelName = nullptr;
    const char* middleCaption = nullptr;
    const char* middleBoxName = nullptr;
};
constexpr SetupRow SetupRows[] = {
    {"Label1", " Picks in each set", "InPicks", 2},
    {"Label2", " Guarantee: match", "InDrawn", 2, "Label3", "if", "InMatch"},
    {"Label4", " Maximum sets (blank: no limit)", "InMaxSets", 4},
    {"Label5", " Seconds to search", "InSeconds", 3},
};

// The figures of the wheel on show, beside the grid, with the widest text
// each will hold.
struct ResultLabel {
    const char* name;
    const char* widest;
};
constexpr ResultLabel ResultLabels[] = {
    {"WSets", " Sets: 99999"},
    {"WBound", " Lower bound: 99999999"},
    {"BestKnownLabel", " best known: 99999"},
    {"WCoverage", " Coverage: 99.99%"},
};

// The buttons along the bottom, left to right; the last two apart.
struct StripButton {
    const char* name;
    const char* caption;
};
constexpr StripButton StripButtons[] = {
    {"WExit", "E&xit"},        {"WPrinter", "To &Printer"},  {"WSaveText", "Save &Text"},
    {"WSaveCsv", "Save C&SV"}, {"WKeep", "&Keep as ticket"}, {"WCancel", "&Cancel"},
    {"WBuild", "&Build"},
};

NumberBox* numberBox(QWidget* parent, const char* name, int digits)
{
    auto* b = new NumberBox(digits, parent);
    b->setObjectName(QLatin1String(name));
    b->setInput(true);
    return b;
}

QLabel* caption(QWidget* parent, const char* name, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::PlainText);
    return label;
}

// The builder works with masks of 64 positions: a wheel of a range to 99
// takes a part of it.
constexpr int MaxWheelNumbers = 64;

} // namespace

WheelWindow::WheelWindow(AppState& state, Services& services, WindowHost& host, QWidget* parent)
    : ChildWindow(WindowId::Wheel, state, services, host, parent), m_model(new WheelModel(this)),
      m_clock(new QTimer(this))
{
    setObjectName(QStringLiteral("LWheel"));
    setWindowTitle(QStringLiteral("Wheels"));
    const bool hasRecords = !m_state.game.isEmpty();
    const int picks =
        hasRecords ? m_state.game.rules().currentEra().mainCount : m_state.settings.defaultPicks;
    const int top = topNumber();

    auto* groups = new QHBoxLayout;
    groups->addWidget(buildSetupGroup(), 1);
    groups->addWidget(buildSourceGroup(hasRecords), 1);

    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("WProgress"));
    m_progress->setRange(0, 1000);
    m_progress->setValue(0);
    m_status = caption(this, "WStatus", QString());
    makeRoomFor(m_status, {QStringLiteral(" Time 999.9 s, best so far: 99999 sets"),
                           QStringLiteral(" Time 999.9 s, cancelled")});
    auto* progress = new QHBoxLayout;
    progress->addWidget(m_progress, 1);
    progress->addWidget(m_status, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(groups);
    layout->addLayout(progress);
    layout->addLayout(buildResults(), 1);
    layout->addWidget(buildButtonStrip());
    connectControls();

    m_inPicks->showValue(picks);
    m_inMatch->showValue(std::min(3, picks));
    m_inDrawn->showValue(picks);
    m_inSeconds->showValue(20);
    m_inStartNo->showValue(1);
    m_inEndNo->showValue((top + 1) / 2);
    QStringList first;
    for (int n = 1; n <= std::min(top, picks + 4); ++n)
        first.append(QString::number(n));
    m_inNumbers->setText(first.join(QStringLiteral(",")));
    m_optTyped->setChecked(true);
    m_optSorted->setEnabled(hasRecords);
    showSource();
    // The grid's heading shows the picks before the first wheel.
    m_model->setSets({}, picks);

    m_host.setFrameCaption(QStringLiteral("Wheels"));
}

QWidget* WheelWindow::buildSetupGroup()
{
    auto* setup = new QGroupBox(QStringLiteral("  Wheel setup  "), this);
    setup->setObjectName(QStringLiteral("Frame1"));
    auto* rows = new QGridLayout(setup);
    for (int r = 0; r < int(std::size(SetupRows)); ++r) {
        const SetupRow& row = SetupRows[std::size_t(r)];
        NumberBox* box = numberBox(setup, row.boxName, row.digits);
        if (row.middleBoxName) {
            rows->addWidget(caption(setup, row.labelName, QString::fromUtf8(row.caption)), r, 0);
            rows->addWidget(numberBox(setup, row.middleBoxName, 2), r, 1);
            rows->addWidget(
                caption(setup, row.middleLabelName, QString::fromUtf8(row.middleCaption)), r, 2,
                Qt::AlignCenter);
        } else {
            rows->addWidget(caption(setup, row.labelName, QString::fromUtf8(row.caption)), r, 0, 1,
                            3);
        }
        rows->addWidget(box, r, 3, Qt::AlignRight);
    }
    rows->setColumnStretch(0, 1);
    const auto find = [setup](const char* name) {
        return setup->findChild<NumberBox*>(QLatin1String(name));
    };
    m_inPicks = find("InPicks");
    m_inMatch = find("InMatch");
    m_inDrawn = find("InDrawn");
    m_inMaxSets = find("InMaxSets");
    m_inSeconds = find("InSeconds");
    return setup;
}

QWidget* WheelWindow::buildSourceGroup(bool hasRecords)
{
    auto* source = new QGroupBox(QStringLiteral(" Numbers to wheel: "), this);
    source->setObjectName(QStringLiteral("Frame2"));
    m_optTyped = new QRadioButton(QStringLiteral(" Chosen numbers"), source);
    m_optTyped->setObjectName(QStringLiteral("OptTyped"));
    m_inNumbers = new QLineEdit(source);
    m_inNumbers->setObjectName(QStringLiteral("InNumbers"));
    setLookRole(m_inNumbers, LookRole::Input);
    m_optSorted = new QRadioButton(QStringLiteral(" Sorted position:   Left"), source);
    m_optSorted->setObjectName(QStringLiteral("OptSorted"));
    m_inStartNo = numberBox(source, "InStartNo", 2);
    QLabel* toRight = caption(source, "Label6", QStringLiteral("to  Right"));
    m_inEndNo = numberBox(source, "InEndNo", 2);
    QLabel* note =
        caption(source, "Label7",
                hasRecords ? QStringLiteral(" Positions as Pick-a-Winner sorts them.")
                           : QStringLiteral("Must have database to use sorted positions."));

    auto* rows = new QGridLayout(source);
    rows->addWidget(m_optTyped, 0, 0, 1, 5);
    rows->addWidget(m_inNumbers, 1, 0, 1, 5);
    rows->addWidget(m_optSorted, 2, 0);
    rows->addWidget(m_inStartNo, 2, 1);
    rows->addWidget(toRight, 2, 2);
    rows->addWidget(m_inEndNo, 2, 3);
    rows->addWidget(note, 3, 0, 1, 5);
    rows->setColumnStretch(4, 1);
    return source;
}

QLayout* WheelWindow::buildResults()
{
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("WGrid"));
    m_grid->setModel(m_model);
    m_grid->verticalHeader()->hide();
    m_grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Rows as close as the text allows: more sets in view.
    m_grid->verticalHeader()->setMinimumSectionSize(fontMetrics().height());
    m_grid->verticalHeader()->setDefaultSectionSize(fontMetrics().height() * 3 / 2);
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setMinimumHeight(m_grid->horizontalHeader()->sizeHint().height() +
                             SmallestGridRows * m_grid->verticalHeader()->defaultSectionSize() +
                             2 * m_grid->frameWidth());
    // The picks share the width; the set numbers keep to theirs. A reset of
    // the model makes the header's sections anew.
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        m_grid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    });

    auto* figures = new QVBoxLayout;
    QLabel** labels[] = {&m_setsLabel, &m_boundLabel, &m_bestKnownLabel, &m_coverageLabel};
    for (std::size_t i = 0; i < std::size(ResultLabels); ++i) {
        QLabel* label = caption(this, ResultLabels[i].name, QString());
        makeRoomFor(label, {QString::fromUtf8(ResultLabels[i].widest)});
        figures->addWidget(label);
        *labels[i] = label;
    }
    // Shown for the shapes the table of best known sizes has.
    m_bestKnownLabel->hide();
    m_verifiedLabel = caption(this, "WVerified", Verified);
    m_staleLabel = caption(this, "WStale", Stale);
    for (QLabel* mark : {m_verifiedLabel, m_staleLabel}) {
        QFont bold = mark->font();
        bold.setBold(true);
        mark->setFont(bold);
        setLookRole(mark, LookRole::Display);
        mark->setAlignment(Qt::AlignCenter);
        mark->setFrameShape(QFrame::StyledPanel);
        mark->setMargin(4);
        mark->hide();
        figures->addSpacing(mark->fontMetrics().height() / 2);
        figures->addWidget(mark);
    }
    figures->addStretch();

    auto* results = new QHBoxLayout;
    results->addWidget(m_grid, 1);
    results->addLayout(figures);
    return results;
}

QWidget* WheelWindow::buildButtonStrip()
{
    auto* strip = new QFrame(this);
    strip->setObjectName(QStringLiteral("Label8"));
    setLookRole(strip, LookRole::Panel);
    auto* row = new QHBoxLayout(strip);
    for (const StripButton& b : StripButtons) {
        if (&b != StripButtons)
            row->addStretch(qstrcmp(b.name, "WCancel") == 0 ? 3 : 1);
        auto* button = new QPushButton(QString::fromUtf8(b.caption), strip);
        button->setObjectName(QLatin1String(b.name));
        row->addWidget(button);
    }
    m_cancel = strip->findChild<QPushButton*>(QStringLiteral("WCancel"));
    m_build = strip->findChild<QPushButton*>(QStringLiteral("WBuild"));
    m_cancel->setEnabled(false);
    return strip;
}

void WheelWindow::connectControls()
{
    m_inPicks->setNextFocus(m_inMatch);
    m_inMatch->setNextFocus(m_inDrawn);
    m_inDrawn->setNextFocus(m_inMaxSets);
    m_inMaxSets->setNextFocus(m_inSeconds);
    m_inSeconds->setNextFocus(m_build);
    m_inStartNo->setNextFocus(m_inEndNo);
    m_inEndNo->setNextFocus(m_build);
    const auto button = [this](const char* name) {
        return findChild<QPushButton*>(QLatin1String(name));
    };
    QWidget* const order[] = {m_inPicks,
                              m_inMatch,
                              m_inDrawn,
                              m_inMaxSets,
                              m_inSeconds,
                              m_optTyped,
                              m_inNumbers,
                              m_optSorted,
                              m_inStartNo,
                              m_inEndNo,
                              m_grid,
                              button("WExit"),
                              button("WPrinter"),
                              button("WSaveText"),
                              button("WSaveCsv"),
                              button("WKeep"),
                              m_cancel,
                              m_build};
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    connect(m_inPicks, &NumberBox::left, this, [this] {
        if (m_inPicks->value() < 1 || m_inPicks->value() > MaxWheelPicks) {
            m_services.prompter.showMessage(Message::PicksRange);
            m_inPicks->showValue(m_state.game.isEmpty()
                                     ? m_state.settings.defaultPicks
                                     : m_state.game.rules().currentEra().mainCount);
        }
    });
    connect(m_optTyped, &QRadioButton::toggled, this, &WheelWindow::showSource);
    // What the wheel guarantees and for which numbers; the limits of the
    // search do not change that.
    for (QLineEdit* box :
         {static_cast<QLineEdit*>(m_inPicks), static_cast<QLineEdit*>(m_inMatch),
          static_cast<QLineEdit*>(m_inDrawn), m_inNumbers, static_cast<QLineEdit*>(m_inStartNo),
          static_cast<QLineEdit*>(m_inEndNo)})
        connect(box, &QLineEdit::textChanged, this, &WheelWindow::markResult);
    connect(m_optTyped, &QRadioButton::toggled, this, &WheelWindow::markResult);
    connect(m_build, &QPushButton::clicked, this, &WheelWindow::startBuild);
    connect(m_cancel, &QPushButton::clicked, this, &WheelWindow::cancelBuild);
    connect(button("WPrinter"), &QPushButton::clicked, this, &WheelWindow::print);
    connect(button("WSaveText"), &QPushButton::clicked, this, [this] { save(false); });
    connect(button("WKeep"), &QPushButton::clicked, this, &WheelWindow::keepAsTicket);
    connect(button("WSaveCsv"), &QPushButton::clicked, this, [this] { save(true); });
    connect(button("WExit"), &QPushButton::clicked, this, &WheelWindow::exitToPick);
    connect(&m_watcher, &QFutureWatcher<std::shared_ptr<Job>>::finished, this,
            &WheelWindow::onBuildFinished);
    connect(m_clock, &QTimer::timeout, this, [this] {
        m_status->setText(QStringLiteral(" Time %1 s, best so far: %2")
                              .arg(double(m_elapsed.elapsed()) / 1000.0, 0, 'f', 1)
                              .arg(m_bestSoFar
                                       ? QString::number(m_bestSoFar) + QStringLiteral(" sets")
                                       : QStringLiteral("-")));
    });
}

WheelWindow::~WheelWindow()
{
    m_cancelFlag = true;
    m_watcher.waitForFinished();
}

void WheelWindow::waitForBuild()
{
    m_watcher.waitForFinished();
    onBuildFinished();
}

bool WheelWindow::mayClose()
{
    m_cancelFlag = true;
    m_watcher.waitForFinished();
    return true;
}

void WheelWindow::reactivated()
{
    m_host.setFrameCaption(QStringLiteral("Wheels"));
}

int WheelWindow::topNumber() const
{
    return m_state.game.isEmpty() ? m_state.settings.defaultTop
                                  : m_state.game.rules().currentEra().mainTop;
}

void WheelWindow::showSource()
{
    const bool typed = m_optTyped->isChecked();
    m_inNumbers->setEnabled(typed);
    m_inStartNo->setEnabled(!typed);
    m_inEndNo->setEnabled(!typed);
}

Result<std::vector<int>> WheelWindow::readNumbers() const
{
    const int top = topNumber();
    std::vector<int> numbers;
    if (m_optTyped->isChecked()) {
        Result<std::vector<int>> typed = parseNumberList(m_inNumbers->text(), 1, top);
        if (!typed)
            return typed;
        numbers = std::move(typed.value());
        std::sort(numbers.begin(), numbers.end());
        return numbers;
    }
    if (m_state.game.isEmpty())
        return Failure{Message::DatabaseEmpty};
    const int left = m_inStartNo->value();
    const int right = m_inEndNo->value();
    if (left < 1 || left > top || right < left || right > top)
        return Failure{Message::MustBeFrom, numStr(top), numStr(1)};
    // Sorted as Pick-a-Winner sorts them: highest figure first.
    const std::vector<NumberFigure> sorted = sharedRanking(m_state, Pool::Main);
    if (right > int(sorted.size()))
        return Failure{Message::MustBeFrom, numStr(int(sorted.size())), numStr(1)};
    for (int p = left; p <= right; ++p)
        numbers.push_back(sorted[std::size_t(p - 1)].number);
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

std::vector<int> WheelWindow::chosenNumbers()
{
    Result<std::vector<int>> numbers = readNumbers();
    if (!numbers) {
        m_services.prompter.show(numbers.failure());
        return {};
    }
    return std::move(numbers).value();
}

void WheelWindow::markResult()
{
    bool current = false;
    if (m_result) {
        const WheelShape& built = m_result->shape;
        const Result<std::vector<int>> numbers = readNumbers();
        current = numbers && numbers.value() == m_result->numbers &&
                  m_inPicks->value() == built.k && m_inMatch->value() == built.t &&
                  m_inDrawn->value() == built.m;
    }
    m_verifiedLabel->setVisible(current && m_result->check.verified());
    m_staleLabel->setVisible(m_result && !current);
    m_staleLabel->setToolTip(m_result ? guaranteeText() : QString());
}

void WheelWindow::showEvent(QShowEvent* event)
{
    // Pick-a-Winner may have counted the draws anew meanwhile.
    markResult();
    ChildWindow::showEvent(event);
}

void WheelWindow::startBuild()
{
    NumberBox::commitFocused(this);
    if (building())
        return;
    const int k = m_inPicks->value();
    if (k < 1 || k > MaxWheelPicks) {
        m_services.prompter.showMessage(Message::PicksRange);
        return;
    }
    const std::vector<int> numbers = chosenNumbers();
    if (numbers.empty())
        return;
    const int top = topNumber();
    const WheelShape shape{int(numbers.size()), k, m_inMatch->value(), m_inDrawn->value()};
    if (const Status refused = checkWheelShape(shape, top)) {
        m_services.prompter.show(*refused);
        return;
    }
    if (shape.v > MaxWheelNumbers) {
        m_services.prompter.showPlain(
            QStringLiteral("A wheel holds at most %1 numbers; %2 are chosen.")
                .arg(MaxWheelNumbers)
                .arg(shape.v),
            MessageKind::Warning);
        return;
    }
    if (!wheelShapeWorkable(shape)) {
        m_services.prompter.showMessage(Message::ErrorInCalculation);
        return;
    }
    WheelOptions options;
    options.maxSets = m_inMaxSets->value();
    options.seconds = std::max(1, m_inSeconds->value());
    options.threads = BuildThreads;
    options.seed = m_services.random.next();

    m_result.reset();
    m_model->setSets({}, k);
    m_setsLabel->clear();
    m_coverageLabel->clear();
    markResult();
    m_bestSoFar = 0;
    m_bound = wheelLowerBound(shape);
    // What the wheel may come to, in view while it is built.
    m_boundLabel->setText(QStringLiteral(" Lower bound: %1").arg(m_bound));
    const std::optional<int> best = bestKnownWheelSize(shape);
    m_bestKnownLabel->setText(best ? QStringLiteral(" best known: %1").arg(*best) : QString());
    m_bestKnownLabel->setVisible(best.has_value());
    m_cancelFlag = false;
    setBuilding(true);

    auto progress = [this](const WheelProgress& p) {
        QMetaObject::invokeMethod(
            this, [this, p] { onProgress(p); }, Qt::QueuedConnection);
    };
    std::atomic<bool>* cancel = &m_cancelFlag;
    m_watcher.setFuture(QtConcurrent::run([shape, options, numbers, cancel, progress] {
        auto job = std::make_shared<Job>();
        job->shape = shape;
        job->numbers = numbers;
        Result<WheelBuild> built = buildWheel(shape, options, cancel, progress);
        if (!built) {
            job->failure = built.failure();
            return job;
        }
        job->ok = true;
        job->build = std::move(built).value();
        // The proof: every m-subset of the chosen numbers, by the checker
        // that shares nothing with the builder.
        job->check = checkNumberWheel(wheelNumbers(job->build.sets, numbers), numbers, shape.k,
                                      shape.t, shape.m, BuildThreads);
        return job;
    }));
}

void WheelWindow::onProgress(const WheelProgress& p)
{
    if (!building())
        return;
    m_bestSoFar = p.bestSize;
    m_progress->setValue(int(p.fraction * 1000));
}

void WheelWindow::setBuilding(bool on)
{
    m_build->setEnabled(!on);
    m_cancel->setEnabled(on);
    if (on) {
        m_progress->setValue(0);
        m_elapsed.start();
        m_clock->start(200);
        m_status->setText(QStringLiteral(" Building..."));
    } else {
        m_clock->stop();
    }
}

void WheelWindow::cancelBuild()
{
    m_cancelFlag = true;
}

void WheelWindow::onBuildFinished()
{
    // Reached from the watcher and from waitForBuild(); the job is shown once.
    if (!m_watcher.future().isValid() || !m_watcher.future().isFinished())
        return;
    std::shared_ptr<Job> job = m_watcher.future().result();
    if (!job || job == m_handled)
        return;
    m_handled = job;
    setBuilding(false);
    m_progress->setValue(1000);
    m_status->setText(QStringLiteral(" Time %1 s%2")
                          .arg(double(m_elapsed.elapsed()) / 1000.0, 0, 'f', 1)
                          .arg(job->build.cancelled ? QStringLiteral(", cancelled") : QString()));
    if (!job->ok) {
        m_services.prompter.show(job->failure.message != Message::None
                                     ? job->failure
                                     : Failure{Message::ErrorInCalculation});
        return;
    }
    m_result = job;
    m_model->setSets(wheelNumbers(job->build.sets, job->numbers), job->shape.k);
    m_setsLabel->setText(QStringLiteral(" Sets: %1").arg(job->build.sets.size()));
    m_boundLabel->setText(QStringLiteral(" Lower bound: %1").arg(m_bound));
    m_coverageLabel->setText(QStringLiteral(" Coverage: %1%").arg(wheelCoverageText(job->check)));
    // The boxes may have been changed while it was built.
    markResult();
}

QString WheelWindow::guaranteeText() const
{
    if (!m_result)
        return {};
    const WheelShape& s = m_result->shape;
    return QStringLiteral("Wheel of %1 numbers, %2 in each set, %3 if %4")
        .arg(s.v)
        .arg(s.k)
        .arg(s.t)
        .arg(s.m);
}

QString WheelWindow::summaryLine() const
{
    return m_result ? wheelSummary(m_result->build.sets.size(), m_bound, m_result->check)
                    : QString();
}

void WheelWindow::print()
{
    NumberBox::commitFocused(this);
    if (!m_result || m_model->sets().empty()) {
        m_services.prompter.showMessage(Message::NoDataToPrint);
        return;
    }
    QStringList numbers;
    for (int n : m_result->numbers)
        numbers.append(QString::number(n));
    askAndPrint(m_services, [&] {
        return wheelPrintout(guaranteeText(), QStringLiteral("Numbers: ") + numbers.join(u' '),
                             m_model->sets(), summaryLine(), m_state.linesPerPage);
    });
}

void WheelWindow::save(bool csv)
{
    NumberBox::commitFocused(this);
    if (!m_result || m_model->sets().empty()) {
        m_services.prompter.showMessage(Message::NoDataToPrint);
        return;
    }
    const QString name =
        csv ? m_services.files.choosePath(FileAction::Save, QStringLiteral("Save wheel as CSV"),
                                          m_state.programDir, QStringLiteral("CSV (*.csv)"))
            : m_services.files.choosePath(FileAction::Save, QStringLiteral("Save wheel as text"),
                                          m_state.programDir, QStringLiteral("Text (*.txt)"));
    if (name.isEmpty())
        return;
    const Status failed = csv ? saveWheelCsv(name, m_model->sets())
                              : saveWheelText(name, m_model->sets(), summaryLine());
    if (failed)
        m_services.prompter.show(*failed);
}

void WheelWindow::keepAsTicket()
{
    NumberBox::commitFocused(this);
    if (!m_result || m_model->sets().empty()) {
        m_services.prompter.showMessage(Message::NoDataToPrint);
        return;
    }
    keepSetsAsTicket(m_state, m_services, ticketSetsOf(m_model->sets()), this);
}

void WheelWindow::exitToPick()
{
    m_cancelFlag = true;
    m_watcher.waitForFinished();
    m_host.showWindow(WindowId::Pick);
    emit closeRequested();
}
