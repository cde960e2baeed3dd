#include "ui/analysis/hotcoldwindow.h"

#include "core/analysis/graphseries.h"
#include "core/common/appstate.h"
#include "core/common/helptexts.h"
#include "core/common/pauser.h"
#include "core/common/prompter.h"
#include "core/common/textformat.h"
#include "ui/analysis/analysischoice.h"
#include "ui/analysis/barchart.h"
#include "ui/analysis/setsmodel.h"
#include "ui/frame/services.h"
#include "ui/printing/printing.h"
#include "ui/widgets/look.h"
#include "ui/widgets/numberbox.h"
#include "ui/widgets/periodchooser.h"

#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>

namespace {

const QString quickHelpCaption = QStringLiteral("Quick &Help");
const QString closeHelpCaption = QStringLiteral("Close &Help");

// Swallows keyboard and mouse input while it lives, so clicks made during
// the status display do nothing, neither then nor after it.
class InputBlocker final : public QObject {
public:
    InputBlocker() { qApp->installEventFilter(this); }
    ~InputBlocker() override
    {
        // Input queued while the pause excluded it reaches the filter now.
        QCoreApplication::processEvents();
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::Wheel:
            return true;
        default:
            return false;
        }
    }
};

// The title of the database in memory, cut in its middle when it would make
// the window wider than a screen.
QString fileInfoText(const QFontMetrics& metrics, const QString& title)
{
    const QString shown =
        metrics.elidedText(title, Qt::ElideMiddle, metrics.averageCharWidth() * 30);
    return QStringLiteral(" File in Memory \n  ") + shown + QStringLiteral("  ");
}

QString totalText(int pickCount)
{
    return QStringLiteral(" Select any combination for a\n"
                          " total of not more than ") +
           numStr(pickCount);
}

QLabel* captionLabel(QWidget* parent, const char* name, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

HotColdWindow::HotColdWindow(AppState& state, Services& services, WindowHost& host, QWidget* parent)
    : ChildWindow(WindowId::HotCold, state, services, host, parent),
      m_pickCount(std::clamp(state.game.rules().currentEra().mainCount, 1, MaxPicks)),
      m_hotChart(new BarChart(this)), m_coldChart(new BarChart(this)),
      m_dueChart(new BarChart(this)), m_setsArea(new QStackedWidget(this)),
      m_setsGrid(new QTableView(m_setsArea)), m_model(new SetsModel(m_pickCount, this)),
      m_helpText(new QPlainTextEdit(m_setsArea)), m_fileInfo(new QLabel(this)),
      m_shuffleStatus(new QLabel(this))
{
    setObjectName(QStringLiteral("LHotCold"));
    setWindowTitle(QStringLiteral(" Hot, Cold and Due Data"));
    m_host.setFrameCaption(QStringLiteral(" Hot, Cold and Due Data"));

    auto* charts = new QHBoxLayout;
    const struct {
        BarChart* chart;
        const char* name;
        HotColdGroup group;
    } chartTable[] = {{m_hotChart, "HotGraph1", HotColdGroup::Hot},
                      {m_coldChart, "ColdGraph2", HotColdGroup::Cold},
                      {m_dueChart, "DueGraph3", HotColdGroup::Due}};
    for (const auto& c : chartTable) {
        c.chart->setObjectName(QLatin1String(c.name));
        c.chart->setChartStyle({true, true});
        c.chart->setSeries(groupSeries(m_groups, c.group));
        charts->addWidget(c.chart, 1);
    }

    buildSetsGrid();
    m_helpText->setObjectName(QStringLiteral("TextHCD"));
    m_helpText->setReadOnly(true);
    m_setsArea->addWidget(m_setsGrid);
    m_setsArea->addWidget(m_helpText);

    auto* middle = new QHBoxLayout;
    middle->addWidget(m_setsArea, 1);
    middle->addLayout(buildSide());

    QWidget* choices = buildChoices();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(choices);
    layout->addLayout(charts, 3);
    layout->addLayout(middle, 2);
    layout->addWidget(buildButtons());

    connectFields();

    m_setCountBox->setText(fmt2(m_state.settings.entryForms));
    const Combination start = defaultCombination(m_pickCount);
    m_hotBox->setText(QString::number(start.hot));
    m_coldBox->setText(QString::number(start.cold));
    m_dueBox->setText(QString::number(start.due));
    m_periodDraws = defaultPeriod(drawsInPeriod());
    m_periodBox->setText(numStr(m_periodDraws));
    computeGroups();
    connect(m_periodChooser, &PeriodChooser::periodChanged, this, &HotColdWindow::onPeriodChanged);
    connect(m_poolChoice, &QComboBox::currentIndexChanged, this, &HotColdWindow::onPoolChanged);
}

QWidget* HotColdWindow::buildChoices()
{
    auto* band = new QFrame(this);
    band->setObjectName(QStringLiteral("HotColdChoices"));
    auto* periodLabel = captionLabel(band, "PeriodLabel", QStringLiteral("P&eriod"));
    m_periodChooser = makePeriodChooser(band, periodLabel, m_state);
    auto* poolLabel = captionLabel(band, "PoolLabel", QStringLiteral("P&ool"));
    m_poolChoice = makePoolChoice(band, poolLabel, m_state.game.rules());
    periodAndPoolRow(band, periodLabel, m_periodChooser, poolLabel, m_poolChoice)
        ->setContentsMargins(0, 0, 0, 0);
    return band;
}

Pool HotColdWindow::pool() const
{
    return chosenPool(*m_poolChoice);
}

int HotColdWindow::drawsInPeriod() const
{
    return ::periodDraws(m_state.game, analysisPeriod(m_state)).size();
}

void HotColdWindow::onPeriodChanged()
{
    keepAnalysisPeriod(*m_periodChooser, m_state);
    // The count of last draws stays as typed while the period holds that many.
    const int draws = drawsInPeriod();
    if (m_periodDraws > draws || m_periodDraws < MinimumRecords)
        m_periodDraws = defaultPeriod(draws);
    m_periodBox->setText(numStr(m_periodDraws));
    computeGroups();
}

void HotColdWindow::onPoolChanged()
{
    // A set of the second pool has as many numbers as its draws hold.
    const GameRules& rules = m_state.game.rules();
    m_pickCount = std::clamp(poolCount(rules, rules.currentEra(), pool()), 1, MaxPicks);
    m_model->setPickCount(m_pickCount);
    fitSetNumberColumn();
    m_totalLabel->setText(totalText(m_pickCount));
    const Combination start = defaultCombination(m_pickCount);
    m_hotBox->setText(QString::number(start.hot));
    m_coldBox->setText(QString::number(start.cold));
    m_dueBox->setText(QString::number(start.due));
    m_picked = PickedSets{};
    computeGroups();
}

QLayout* HotColdWindow::buildSide()
{
    m_fileInfo->setObjectName(QStringLiteral("InfoLabel2"));
    m_fileInfo->setTextFormat(Qt::PlainText);
    m_fileInfo->setText(fileInfoText(m_fileInfo->fontMetrics(), m_state.game.rules().title));
    m_fileInfo->setToolTip(m_state.game.rules().title);
    m_fileInfo->setAlignment(Qt::AlignCenter);
    m_fileInfo->setFrameShape(QFrame::StyledPanel);
    setLookRole(m_fileInfo, LookRole::Display);

    m_shuffleStatus->setObjectName(QStringLiteral("Picture1"));
    m_shuffleStatus->setAlignment(Qt::AlignCenter);
    setLookRole(m_shuffleStatus, LookRole::Plain);
    // Room for the words of the shuffle, so nothing moves while they show.
    const QFontMetrics metrics = m_shuffleStatus->fontMetrics();
    m_shuffleStatus->setMinimumSize(std::max(metrics.horizontalAdvance(QStringLiteral("Shuffling")),
                                             metrics.horizontalAdvance(QStringLiteral("Picking"))) +
                                        metrics.averageCharWidth() * 2,
                                    metrics.height());

    auto* side = new QVBoxLayout;
    side->addWidget(m_fileInfo, 0, Qt::AlignRight);
    side->addWidget(m_shuffleStatus, 0, Qt::AlignHCenter);
    side->addWidget(buildDrawSetup());
    side->addStretch();
    return side;
}

void HotColdWindow::connectFields()
{
    m_hotBox->setNextFocus(m_coldBox);
    m_coldBox->setNextFocus(m_dueBox);
    for (NumberBox* box : {m_dueBox, m_setCountBox, m_periodBox})
        box->setNextFocus(m_calculateButton);
    for (NumberBox* box : {m_hotBox, m_coldBox, m_dueBox})
        connect(box, &NumberBox::left, this, [this, box] { onGroupFieldLeft(box); });
    connect(m_setCountBox, &NumberBox::left, this, &HotColdWindow::onSetCountLeft);
    connect(m_periodBox, &NumberBox::left, this, &HotColdWindow::onPeriodLeft);

    // The period and pool, the grid (or the help in its place), the draw
    // setup top to bottom, then the buttons left to right.
    const auto inChooser = [this](const char* name) {
        return m_periodChooser->findChild<QWidget*>(QLatin1String(name));
    };
    QWidget* order[] = {inChooser("PeriodChoice"),
                        inChooser("PeriodFrom"),
                        inChooser("PeriodTo"),
                        m_poolChoice,
                        m_setsGrid,
                        m_helpText,
                        m_periodBox,
                        m_setCountBox,
                        m_hotBox,
                        m_coldBox,
                        m_dueBox,
                        button("ExitHotCold"),
                        button("PrintHCD"),
                        button("HCDClrall"),
                        m_helpButton,
                        m_calculateButton};
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void HotColdWindow::buildSetsGrid()
{
    // A fixed heading row and the set-number column; the rows and columns
    // share out whatever room the grid has.
    m_setsGrid->setObjectName(QStringLiteral("HCDGrid"));
    m_setsGrid->setModel(m_model);
    m_setsGrid->verticalHeader()->hide();
    m_setsGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_setsGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_setsGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_setsGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    QHeaderView* columns = m_setsGrid->horizontalHeader();
    QHeaderView* rows = m_setsGrid->verticalHeader();
    columns->setHighlightSections(false);
    const QFontMetrics metrics = m_setsGrid->fontMetrics();
    const int columnWidth =
        std::max(columns->sectionSizeHint(0),
                 metrics.horizontalAdvance(QStringLiteral("00")) + metrics.averageCharWidth() * 2);
    const int rowHeight = metrics.height() + 4;
    columns->setMinimumSectionSize(columnWidth);
    columns->setSectionResizeMode(QHeaderView::Stretch);
    fitSetNumberColumn();
    rows->setMinimumSectionSize(rowHeight);
    rows->setDefaultSectionSize(rowHeight);
    rows->setSectionResizeMode(QHeaderView::Stretch);
    const int frame = 2 * m_setsGrid->frameWidth();
    m_setsGrid->setMinimumSize(columnWidth * m_model->columnCount() + frame,
                               columns->sizeHint().height() + rowHeight * MaxSets + frame);
    m_setsGrid->setCurrentIndex(m_model->index(0, 1));
}

void HotColdWindow::fitSetNumberColumn()
{
    // The set number keeps its own width; the picks share the rest, however
    // few a set of the pool shown has.
    QHeaderView* columns = m_setsGrid->horizontalHeader();
    columns->setSectionResizeMode(0, QHeaderView::Fixed);
    columns->resizeSection(0, columns->minimumSectionSize());
}

QWidget* HotColdWindow::buildDrawSetup()
{
    auto* frame = new QGroupBox(QStringLiteral(" Draw setup"), this);
    frame->setObjectName(QStringLiteral("Frame1"));

    // Each box follows the words it belongs to, one line of the setup each.
    const struct {
        NumberBox** box;
        const char* name;
        int maxLength;
        int line;
        const char* labelName;
        const char* caption;
        const char* tailName;
        const char* tail;
    } fields[] = {
        {&m_periodBox, "InLastDraw", 4, 0, "Label2", " Pick from last", "DrawsLabel", "draws"},
        {&m_setCountBox, "InNumPlays", 2, 1, "Label3", " Number of sets to play", nullptr, nullptr},
        {&m_hotBox, "InHot", 1, 3, "Label5", " Hot", nullptr, nullptr},
        {&m_coldBox, "InCold", 1, 3, "ColdLabel", "Cold", nullptr, nullptr},
        {&m_dueBox, "InDue", 1, 3, "DueLabel", "Due", nullptr, nullptr},
    };
    QHBoxLayout* lines[4] = {};
    for (QHBoxLayout*& line : lines)
        line = new QHBoxLayout;
    for (const auto& f : fields) {
        auto* box = new NumberBox(f.maxLength, frame);
        box->setObjectName(QLatin1String(f.name));
        box->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        QLabel* label = captionLabel(frame, f.labelName, QLatin1String(f.caption));
        label->setBuddy(box);
        lines[f.line]->addWidget(label);
        lines[f.line]->addWidget(box);
        if (f.tail)
            lines[f.line]->addWidget(captionLabel(frame, f.tailName, QLatin1String(f.tail)));
        *f.box = box;
    }
    m_totalLabel = captionLabel(frame, "Label6", totalText(m_pickCount));
    lines[2]->addWidget(m_totalLabel);
    auto* layout = new QVBoxLayout(frame);
    for (QHBoxLayout* line : lines) {
        line->addStretch();
        layout->addLayout(line);
    }
    return frame;
}

QWidget* HotColdWindow::buildButtons()
{
    auto* strip = new QFrame(this);
    strip->setObjectName(QStringLiteral("Label1"));
    setLookRole(strip, LookRole::Panel);
    const struct {
        const char* name;
        QString caption;
        void (HotColdWindow::*clicked)();
        QPushButton** member;
    } buttons[] = {
        {"ExitHotCold", QStringLiteral("E&xit to Pick-a-Winner"), &HotColdWindow::onExitClicked,
         nullptr},
        {"PrintHCD", QStringLiteral("To &Printer"), &HotColdWindow::onPrintClicked, nullptr},
        {"HCDClrall", QStringLiteral("Clear &All"), &HotColdWindow::onClearAllClicked, nullptr},
        {"HelpHCD", quickHelpCaption, &HotColdWindow::onHelpClicked, &m_helpButton},
        {"CalcHCD", QStringLiteral("&Calculate"), &HotColdWindow::onCalculateClicked,
         &m_calculateButton},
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

QPushButton* HotColdWindow::button(const char* name) const
{
    return findChild<QPushButton*>(QLatin1String(name));
}

NumberBox* HotColdWindow::field(const char* name) const
{
    return findChild<NumberBox*>(QLatin1String(name));
}

BarChart* HotColdWindow::chart(const char* name) const
{
    return findChild<BarChart*>(QLatin1String(name));
}

Combination HotColdWindow::combination() const
{
    return {m_hotBox->value(), m_coldBox->value(), m_dueBox->value()};
}

void HotColdWindow::clearSets()
{
    m_model->clearSets();
}

void HotColdWindow::computeGroups()
{
    clearSets();
    const Status status =
        ::computeGroups(m_state.game, m_periodDraws, analysisPeriod(m_state), m_groups, pool());
    const QString heading = poolHeading(m_state.game.rules(), pool());
    const auto seriesOf = [&](HotColdGroup group) {
        BarSeries series = groupSeries(m_groups, group);
        if (!heading.isEmpty())
            series.title = heading + QLatin1Char(' ') + series.title;
        return series;
    };
    m_hotChart->setSeries(seriesOf(HotColdGroup::Hot));
    m_dueChart->setSeries(seriesOf(HotColdGroup::Due));
    m_notEnoughData = status.has_value();
    if (status) {
        m_distinctText = status->param2;
        m_services.prompter.showMessage(status->message, status->param1, status->param2);
        return;
    }
    m_coldChart->setSeries(seriesOf(HotColdGroup::Cold));
}

void HotColdWindow::onGroupFieldLeft(NumberBox* box)
{
    const FieldCheck check = checkGroupField(box->text(), box->fieldCleared(), m_pickCount);
    box->setText(check.text);
    box->setFieldCleared(false);
    if (check.failure)
        m_services.prompter.showMessage(check.failure->message, check.failure->param1);
    clearSets();
}

void HotColdWindow::onSetCountLeft()
{
    const FieldCheck check = checkSetsField(m_setCountBox->text(), m_setCountBox->fieldCleared(),
                                            m_state.settings.entryForms);
    m_setCountBox->setText(check.text);
    m_setCountBox->setFieldCleared(false);
    if (check.failure)
        m_services.prompter.showMessage(check.failure->message);
    clearSets();
}

void HotColdWindow::onPeriodLeft()
{
    const FieldCheck check = checkPeriodField(m_periodBox->text(), m_periodBox->fieldCleared(),
                                              drawsInPeriod(), m_periodDraws);
    m_periodBox->setText(check.text);
    m_periodBox->setFieldCleared(false);
    if (check.failure)
        m_services.prompter.showMessage(check.failure->message, check.failure->param1);
    m_periodDraws = leadingValue(check.text);
    computeGroups();
}

void HotColdWindow::onCalculateClicked()
{
    NumberBox::commitFocused(this);
    m_picked = PickedSets{};
    clearSets();
    Prompter& prompter = m_services.prompter;
    if (m_notEnoughData) {
        prompter.showMessage(Message::TooFewDistinct, {}, m_distinctText);
        return;
    }
    const Combination chosen = combination();
    if (const Status refused = checkCombination(chosen, m_pickCount)) {
        prompter.showMessage(refused->message, refused->param1);
        return;
    }
    int sets = m_setCountBox->value();
    if (sets < 1 || sets > MaxSets) {
        sets = m_state.settings.entryForms;
        m_setCountBox->setText(fmt2(sets));
    }
    computeGroups();
    if (m_notEnoughData)
        return;
    const GeneratedSets generated =
        generateSets(m_groups, chosen, sets, m_pickCount, drawsInPeriod(), m_services.random);
    if (generated.failure)
        prompter.showMessage(generated.failure->message);
    m_picked = {m_periodDraws,
                chosen,
                m_groups,
                generated.sets,
                sets,
                poolHeading(m_state.game.rules(), pool()),
                m_periodChooser->periodText()};
    showShuffling();
    m_model->showSets(generated.sets, sets);
    if (m_helpButton->text() == closeHelpCaption)
        showHelp(false);
}

void HotColdWindow::showShuffling()
{
    const InputBlocker blocker;
    for (int i = 0; i < 4; ++i) {
        m_shuffleStatus->setText(QStringLiteral("Shuffling"));
        m_services.pauser.pause(200);
        m_shuffleStatus->setText(QStringLiteral("Picking"));
        m_services.pauser.pause(200);
    }
    m_shuffleStatus->clear();
}

void HotColdWindow::onClearAllClicked()
{
    NumberBox::commitFocused(this);
    clearSets();
}

void HotColdWindow::onPrintClicked()
{
    NumberBox::commitFocused(this);
    if (!m_picked.any()) {
        m_services.prompter.showMessage(Message::NoDataToPrint);
        return;
    }
    askAndPrint(m_services, [this] { return hotColdPrintout(m_picked, m_pickCount); });
}

void HotColdWindow::onHelpClicked()
{
    showHelp(m_helpButton->text() == quickHelpCaption);
}

void HotColdWindow::showHelp(bool shown)
{
    m_helpButton->setText(shown ? closeHelpCaption : quickHelpCaption);
    if (shown) {
        m_helpText->setPlainText(helpText(HelpText::HotCold));
        m_setsArea->setCurrentWidget(m_helpText);
        m_helpText->setFocus();
    } else {
        m_setsArea->setCurrentWidget(m_setsGrid);
    }
}

void HotColdWindow::onExitClicked()
{
    WindowHost& host = m_host;
    emit closeRequested();
    host.showWindow(WindowId::Pick);
}
