/*
 * Runs the Pick-a-Winner window: it gathers box values and chosen modes, hands them to the picking
 * functions and shows the sets that come back. The result lands in m_last, which printing and
 * ticket keeping read, while m_model holds what the grid shows; the two are cleared separately.
 * calculate and selectAll follow one path: commit the focused box, pick, show messages and
 * repairs, shape the grid, roll the balls, fill the grid. Before Hot/Cold/Due opens, the window's
 * state goes into m_state.pickSheet, and the next constructor takes it up as its last step.
 */
#include "ui/picking/pickwindow.h"

#include "core/common/appstate.h"
#include "core/common/helptexts.h"
#include "core/common/pauser.h"
#include "core/common/prompter.h"
#include "core/common/textformat.h"
#include "core/game/gamepick.h"
#include "core/game/gamerules.h"
#include "core/picking/pickprintout.h"
#include "core/picking/picksheet.h"
#include "core/tickets/ticketedit.h"
#include "ui/frame/services.h"
#include "ui/frame/waitcursor.h"
#include "ui/picking/ballsurface.h"
#include "ui/picking/filterdialog.h"
#include "ui/picking/keepticketdialog.h"
#include "ui/picking/pickgridmodel.h"
#include "ui/picking/textroom.h"
#include "ui/printing/printing.h"
#include "ui/widgets/elidedlabel.h"
#include "ui/widgets/look.h"
#include "ui/widgets/numberbox.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>
#include <optional>

namespace {

// These two captions also record whether the help is open: toggleHelp and closeHelp compare the
// button's text with them.
const QString QuickHelp = QStringLiteral("Quick &Help");
const QString CloseHelp = QStringLiteral("Close &Help");
const QString PickedFromNumbers = QStringLiteral(" Picked from numbers ");
const QString TimesDrawnCaption = QStringLiteral(" Database: Times numbers were drawn");
const QString DrawsSinceCaption = QStringLiteral(" Database: No. draws since last drawn");
const QString Shuffling = QStringLiteral("Shuffling");
const QString Picking = QStringLiteral("Picking");
// A single pick shows its numbers in red.
const QColor SinglePickColour(255, 0, 0);

// Resting colours of the six balls.
const std::array<QColor, 6> BallColours{QColor(255, 0, 0),     QColor(255, 255, 0),
                                        QColor(0, 255, 255),   QColor(0, 255, 0),
                                        QColor(255, 255, 255), QColor(255, 0, 255)};

constexpr int GridRows = 10;
// A coverage of the whole range can need more rows than the usual ten, and selectAll goes beyond
// even this when the result has more entry forms.
constexpr int SelectAllGridRows = MaxSelectAllSets;
// Sets the grid shows at the window's smallest; more as it grows.
constexpr int SmallestGridRows = 5;

// The boxes of the lottery setup, top to bottom.
struct SetupBox {
    // The names become Qt object names; the order of the table decides which member box each entry
    // turns into in buildSetupGroups.
    const char* labelName;
    const char* caption;
    const char* boxName;
};
constexpr SetupBox SetupBoxes[] = {
    {"Label5", " Number of Picks to select in the lottery", "InColNum"},
    {"Label6", " Numbers in the lottery Range from 1 to", "InHighNum"},
    {"Label7", " Number of entry forms being played", "InNumRows"},
};

// The buttons along the bottom, left to right.
struct StripButton {
    const char* name;
    const char* caption;
};
// button() finds these by name, so a renamed entry must be renamed in connectControls and in the
// takeFocus calls too. The PHelp caption has to equal QuickHelp: with any other text the first
// press would go to closeHelp and the help would not open.
constexpr StripButton StripButtons[] = {
    {"PExit", "E&xit to Menu"},    {"PPrinter", "To &Printer"}, {"PClearAll", "Clear &All"},
    {"CalcAllNum", "&Select All"}, {"PHelp", "Quick &Help"},    {"PCalc", "&Calculate"},
};

// Swallows clicks and keys meant for `window` while the balls roll: the
// pauses keep repainting, but the click that started them has not ended.
// A click in the window or Esc asks for the rest to be skipped.
class AnimationInput final : public QObject {
public:
    // Installed on the application, the filter sees events on their way to any widget, including
    // the window's children. The destructor takes it out again, so an instance should live just as
    // long as the animation.
    explicit AnimationInput(QWidget* window) : m_window(window) { qApp->installEventFilter(this); }
    ~AnimationInput() override { qApp->removeEventFilter(this); }

    bool skipped() const { return m_skipped; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* widget = qobject_cast<QWidget*>(watched);
        // Other windows, and objects that are not widgets, keep their events.
        if (!widget || (widget != m_window && !m_window->isAncestorOf(widget)))
            return false;
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            m_skipped = true;
            return true;
        case QEvent::KeyPress:
            // Keys are swallowed whichever they are, but Esc alone sets the skip flag.
            if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
                m_skipped = true;
            return true;
        case QEvent::MouseButtonRelease:
        case QEvent::KeyRelease:
        case QEvent::Shortcut:
        case QEvent::Wheel:
            return true;
        // Paint and timer events pass through here, which lets the balls repaint while input is
        // held back.
        default:
            return false;
        }
    }

private:
    QWidget* m_window;
    bool m_skipped = false;
};

// Three lines of twenty candidates, as a band of sixty shows them.
QString widestCandidates()
{
    // One number with a shorter lead plus 19 more make the twenty of a line.
    QString line = QStringLiteral("   00") + QStringLiteral("    00").repeated(19);
    return line + QLatin1Char('\n') + line + QLatin1Char('\n') + line;
}

} // namespace

// The widgets are built first, because connectControls looks buttons up by name and the defaults
// below write into boxes and grid. The defaults come next, and restoreSheet last, so that a saved
// sheet overrides them.
PickWindow::PickWindow(AppState& state, Services& services, WindowHost& host, QWidget* parent)
    : ChildWindow(WindowId::Pick, state, services, host, parent)
{
    setObjectName(QStringLiteral("Lottery"));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buildSetupGroups());
    layout->addLayout(buildPoolCaptions());
    layout->addLayout(buildSetsArea(), 1);
    layout->addWidget(buildButtonStrip());
    connectControls();
    m_host.setFrameCaption(QStringLiteral("Pick-a-Winner"));

    m_last = {};
    // setChecked does not emit clicked, the signal the handlers are connected to. Setting a
    // control from code therefore needs the matching handler or member set beside it, here and in
    // the lines that follow.
    selectFullRange();
    m_allowFewer->setChecked(false);
    m_allowFewerPicks = false;
    m_countMode->setChecked(true);
    setCountMode(true);
    m_state.countMode = CountMode::TimesDrawn;

    const bool hasRecords = !m_state.game.isEmpty();
    if (hasRecords)
        m_fileInfo->setText(QStringLiteral(" File in Memory \n  ") + m_state.game.rules().title +
                            QStringLiteral("  "));
    else
        m_state.resetLotteryShape();
    m_fileInfo->setVisible(hasRecords);
    m_countMode->setVisible(hasRecords);
    m_needsDatabase->setVisible(!hasRecords);
    m_entryFormsBox->setText(fmt2(m_state.settings.entryForms));

    const int picks = m_state.game.rules().currentEra().mainCount;
    const int top = m_state.game.rules().currentEra().mainTop;
    setupGrid(picks, GridRows);
    m_picksBox->setText(fmt2(picks));
    m_highestBox->setText(fmt2(top));
    // The band starts as the lower half of the sorted positions, rounded up: a top of 49 gives 25,
    // a top of 50 also 25.
    m_rightBox->setText(fmt2((top + 1) / 2));
    drawBalls();
    showFilterSummary();
    // Has to stay last: the calls above blank the grid and write default texts that would wipe out
    // a restored sheet.
    restoreSheet();
}

// The boxes are child widgets, deleted by the QWidget base after this class's own members are
// gone. A signal or event arriving then would run onBoxLeft or eventFilter on a half-destroyed
// window, so both ties are cut here.
PickWindow::~PickWindow()
{
    // A box losing the focus while the window goes must not run its check.
    for (NumberBox* box : {m_picksBox, m_highestBox, m_entryFormsBox, m_leftBox, m_rightBox}) {
        box->disconnect(this);
        box->removeEventFilter(this);
    }
}

// Builds the top row: setup boxes, the Hot/Cold/Due button and the source of the numbers. It runs
// before the grid model exists, so nothing called from here may touch the grid.
QLayout* PickWindow::buildSetupGroups()
{
    auto* setup = new QGroupBox(QStringLiteral("  Lottery setup  "), this);
    setup->setObjectName(QStringLiteral("Frame2"));
    auto* setupRows = new QGridLayout(setup);
    std::array<NumberBox*, std::size(SetupBoxes)> boxes{};
    for (std::size_t i = 0; i < std::size(SetupBoxes); ++i) {
        const SetupBox& b = SetupBoxes[i];
        auto* caption = new QLabel(QString::fromUtf8(b.caption), setup);
        caption->setObjectName(QLatin1String(b.labelName));
        caption->setTextFormat(Qt::PlainText);
        boxes[i] = new NumberBox(2, setup);
        boxes[i]->setObjectName(QLatin1String(b.boxName));
        setupRows->addWidget(caption, int(i), 0);
        setupRows->addWidget(boxes[i], int(i), 1);
    }
    setupRows->setColumnStretch(0, 1);
    // The indexes follow the order of SetupBoxes; reordering that table would swap the meaning of
    // the boxes.
    m_picksBox = boxes[0];
    m_highestBox = boxes[1];
    m_entryFormsBox = boxes[2];
    m_entryFormsBox->setText(QStringLiteral(" 1"));

    auto* statistics = new QGroupBox(QStringLiteral("Pick from:"), this);
    statistics->setObjectName(QStringLiteral("Frame3"));
    auto* hotColdDue = new QLabel(QStringLiteral("Hot\nCold\nDue"), statistics);
    hotColdDue->setObjectName(QStringLiteral("Label2"));
    hotColdDue->setTextFormat(Qt::PlainText);
    hotColdDue->setAlignment(Qt::AlignCenter);
    auto* showData = new QPushButton(QStringLiteral("&Data"), statistics);
    showData->setObjectName(QStringLiteral("ShowHCD"));
    // Buttons in m_buttons are switched off while the balls roll, so a new push button that must
    // not act then belongs in the list too.
    m_buttons.append(showData);
    auto* statisticsColumn = new QVBoxLayout(statistics);
    statisticsColumn->addWidget(hotColdDue, 1);
    statisticsColumn->addWidget(showData, 0, Qt::AlignHCenter);

    auto* source = new QGroupBox(QStringLiteral(" Pick random numbers from : "), this);
    source->setObjectName(QStringLiteral("Frame1"));
    m_fullRange = new QRadioButton(QStringLiteral(" Full Range of Numbers in the Lottery"), source);
    m_fullRange->setObjectName(QStringLiteral("Option1"));
    m_needsDatabase =
        new QLabel(QStringLiteral("Must have database to show this selector."), source);
    m_needsDatabase->setObjectName(QStringLiteral("Label1"));
    m_countMode = new QCheckBox(TimesDrawnCaption, source);
    m_countMode->setObjectName(QStringLiteral("PWhichCnt"));
    // setCountMode switches between these two captions, so both are given when the room is worked
    // out.
    makeRoomFor(m_countMode, {TimesDrawnCaption, DrawsSinceCaption});
    m_sortedBand = new QRadioButton(QStringLiteral(" Sorted position:   Left"), source);
    m_sortedBand->setObjectName(QStringLiteral("Option2"));
    m_leftBox = new NumberBox(2, source);
    m_leftBox->setObjectName(QStringLiteral("InStartNo"));
    m_leftBox->setAlignment(Qt::AlignCenter);
    m_leftBox->setText(QStringLiteral(" 1"));
    auto* toRight = new QLabel(QStringLiteral("to  Right"), source);
    toRight->setObjectName(QStringLiteral("ToRight"));
    m_rightBox = new NumberBox(2, source);
    m_rightBox->setObjectName(QStringLiteral("InEndNo"));
    m_rightBox->setAlignment(Qt::AlignCenter);
    m_allowFewer = new QCheckBox(QStringLiteral(" Allows less than normal database picks"), source);
    m_allowFewer->setObjectName(QStringLiteral("ChkDBPicks"));
    const GameRules& rules = m_state.game.rules();
    m_secondBand = new QCheckBox(
        QStringLiteral(" %1: sorted position   Left").arg(secondPoolName(rules)), source);
    m_secondBand->setObjectName(QStringLiteral("SecondBand"));
    m_secondLeftBox = new NumberBox(2, source);
    m_secondLeftBox->setObjectName(QStringLiteral("InSecondStart"));
    m_secondLeftBox->setAlignment(Qt::AlignCenter);
    m_secondLeftBox->setText(QStringLiteral(" 1"));
    m_secondToRight = new QLabel(QStringLiteral("to  Right"), source);
    m_secondToRight->setObjectName(QStringLiteral("SecondToRight"));
    m_secondRightBox = new NumberBox(2, source);
    m_secondRightBox->setObjectName(QStringLiteral("InSecondEnd"));
    m_secondRightBox->setAlignment(Qt::AlignCenter);
    const int secondSize = poolRange(rules, rules.currentEra(), Pool::Second).size();
    // A second pool of 26 numbers starts with 13 as its right end. An empty one would give 0,
    // which the maximum raises to 1.
    m_secondRightBox->setText(fmt2(std::max((secondSize + 1) / 2, 1)));

    auto* sourceRows = new QGridLayout(source);
    sourceRows->addWidget(m_fullRange, 0, 0, 1, 5);
    // Only one of the two shows: the selector needs a database.
    sourceRows->addWidget(m_needsDatabase, 1, 0, 1, 5);
    sourceRows->addWidget(m_countMode, 1, 0, 1, 5);
    sourceRows->addWidget(m_sortedBand, 2, 0);
    sourceRows->addWidget(m_leftBox, 2, 1);
    sourceRows->addWidget(toRight, 2, 2);
    sourceRows->addWidget(m_rightBox, 2, 3);
    sourceRows->addWidget(m_allowFewer, 3, 0, 1, 5);
    sourceRows->addWidget(m_secondBand, 4, 0);
    sourceRows->addWidget(m_secondLeftBox, 4, 1);
    sourceRows->addWidget(m_secondToRight, 4, 2);
    sourceRows->addWidget(m_secondRightBox, 4, 3);
    // A same-drum bonus is not picked, so only a drum of its own has a band.
    for (QWidget* w :
         {static_cast<QWidget*>(m_secondBand), static_cast<QWidget*>(m_secondLeftBox),
          static_cast<QWidget*>(m_secondToRight), static_cast<QWidget*>(m_secondRightBox)})
        w->setVisible(picksSecondPool(rules));
    // Passing false matters here: true could lead to clearGrid, and m_model is not built until
    // buildSetsArea.
    useSecondBand(false);
    sourceRows->setColumnStretch(4, 1);

    auto* row = new QHBoxLayout;
    row->addWidget(setup, 1);
    row->addWidget(statistics);
    row->addWidget(source, 1);
    return row;
}

QLayout* PickWindow::buildPoolCaptions()
{
    m_poolTitle = new QLabel(PickedFromNumbers, this);
    m_poolTitle->setObjectName(QStringLiteral("PickFrom"));
    m_poolTitle->setTextFormat(Qt::PlainText);
    m_poolTitle->setAlignment(Qt::AlignCenter);
    // The titles for both statistics are made with two-digit positions, 99 and 99, so the room is
    // measured on long samples of the texts shown later.
    makeRoomFor(m_poolTitle,
                {PickedFromNumbers, sortedPositions({}, 99, 99, CountMode::TimesDrawn).title,
                 sortedPositions({}, 99, 99, CountMode::DrawsSince).title});
    m_poolNumbers = new QLabel(this);
    m_poolNumbers->setObjectName(QStringLiteral("FromNums"));
    m_poolNumbers->setTextFormat(Qt::PlainText);
    m_poolNumbers->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    makeRoomFor(m_poolNumbers,
                {widestCandidates(),
                 QStringLiteral(" has randomly put the lottery numbers 1 to 99 into 20 entry "
                                "forms. \n ") +
                     repeatsNote()});

    auto* column = new QVBoxLayout;
    column->setSpacing(2);
    column->addWidget(m_poolTitle, 0, Qt::AlignHCenter);
    column->addWidget(m_poolNumbers, 0, Qt::AlignHCenter);
    return column;
}

// Builds the balls with their status field, the file label, the grid with the help page behind it,
// and the side buttons. The grid and the help text share a stacked widget, so opening the help
// does not move the rest of the layout.
QGridLayout* PickWindow::buildSetsArea()
{
    auto* balls = new QHBoxLayout;
    // Six is also the size of BallColours and the modulus in rollBalls; the three have to change
    // together.
    for (int i = 0; i < 6; ++i) {
        auto* ball = new BallSurface(this);
        ball->setObjectName(QStringLiteral("Balls%1").arg(i));
        balls->addWidget(ball);
        m_balls[std::size_t(i)] = ball;
    }
    m_animationStatus = new QLineEdit(this);
    m_animationStatus->setObjectName(QStringLiteral("Text1"));
    m_animationStatus->setReadOnly(true);
    m_animationStatus->setFocusPolicy(Qt::NoFocus);
    // The field is as wide as the longer of its two words plus two line heights of margin, so it
    // does not change size when the word does.
    const int statusWidth = std::max(m_animationStatus->fontMetrics().horizontalAdvance(Shuffling),
                                     m_animationStatus->fontMetrics().horizontalAdvance(Picking));
    m_animationStatus->setFixedWidth(statusWidth + 2 * m_animationStatus->fontMetrics().height());
    balls->addSpacing(m_animationStatus->fontMetrics().height());
    balls->addWidget(m_animationStatus);
    balls->addStretch();

    m_fileInfo = new QLabel(this);
    m_fileInfo->setObjectName(QStringLiteral("InfoLabel1"));
    m_fileInfo->setTextFormat(Qt::PlainText);
    m_fileInfo->setAlignment(Qt::AlignCenter);
    m_fileInfo->setFrameShape(QFrame::StyledPanel);
    m_fileInfo->setMargin(2);
    setLookRole(m_fileInfo, LookRole::Display);

    // The help text takes the grid's place while it is open.
    m_gridPages = new QStackedWidget(this);
    m_model = new PickGridModel(this);
    m_grid = new QTableView(m_gridPages);
    m_grid->setObjectName(QStringLiteral("PGrid"));
    m_grid->setModel(m_model);
    m_grid->verticalHeader()->hide();
    m_grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Rows as close as the text allows: more sets in view.
    m_grid->verticalHeader()->setMinimumSectionSize(fontMetrics().height());
    // One and a half text heights per row: a font 16 pixels high gives rows of 24.
    m_grid->verticalHeader()->setDefaultSectionSize(fontMetrics().height() * 3 / 2);
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_grid->horizontalHeader()->setHighlightSections(false);
    m_grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    m_grid->setWordWrap(false);
    // The numbers share the width; the set numbers keep to theirs. A reset
    // of the model makes the header's sections anew.
    const auto fitColumns = [this] {
        m_grid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    };
    // Connected after setModel, so the view handles the reset first and section 0 exists again
    // when its mode is set. Without this the set-number column would stretch like the others after
    // a reset.
    connect(m_model, &QAbstractItemModel::modelReset, this, fitColumns);
    // Heading, five rows and the frame at top and bottom: the smallest height that still shows
    // SmallestGridRows sets.
    m_grid->setMinimumHeight(m_grid->horizontalHeader()->sizeHint().height() +
                             SmallestGridRows * m_grid->verticalHeader()->defaultSectionSize() +
                             2 * m_grid->frameWidth());
    m_gridPages->addWidget(m_grid);
    m_helpText = new QPlainTextEdit(m_gridPages);
    m_helpText->setObjectName(QStringLiteral("PTextBox"));
    m_helpText->setReadOnly(true);
    m_helpText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_gridPages->addWidget(m_helpText);

    auto* wheel = new QPushButton(QStringLiteral("&Wheel"), this);
    wheel->setObjectName(QStringLiteral("PWheel"));
    m_buttons.append(wheel);
    auto* filters = new QPushButton(QStringLiteral("Filte&rs..."), this);
    filters->setObjectName(QStringLiteral("PFilters"));
    filters->setToolTip(QStringLiteral("Rules every set must meet: they change which sets are "
                                       "played, not the odds of any one"));
    m_buttons.append(filters);
    auto* keep = new QPushButton(QStringLiteral("&Keep as ticket"), this);
    keep->setObjectName(QStringLiteral("PKeep"));
    m_buttons.append(keep);
    auto* side = new QVBoxLayout;
    side->addWidget(wheel);
    side->addWidget(filters);
    side->addWidget(keep);
    side->addStretch();
    m_filterSummary = new ElidedLabel(this);
    m_filterSummary->setObjectName(QStringLiteral("PFilterSummary"));

    auto* area = new QGridLayout;
    area->addLayout(balls, 0, 0);
    area->addWidget(m_fileInfo, 0, 1, Qt::AlignCenter);
    area->addWidget(m_gridPages, 1, 0);
    area->addLayout(side, 1, 1);
    area->addWidget(m_filterSummary, 2, 0, 1, 2);
    area->setColumnStretch(0, 1);
    area->setRowStretch(1, 1);
    return area;
}

QWidget* PickWindow::buildButtonStrip()
{
    auto* strip = new QFrame(this);
    strip->setObjectName(QStringLiteral("Label4"));
    setLookRole(strip, LookRole::Panel);
    auto* row = new QHBoxLayout(strip);
    for (const StripButton& b : StripButtons) {
        // Comparing addresses finds the first entry; the others get a stretch before them, which
        // spreads the buttons over the width.
        if (&b != StripButtons)
            row->addStretch();
        auto* button = new QPushButton(QString::fromUtf8(b.caption), strip);
        button->setObjectName(QLatin1String(b.name));
        m_buttons.append(button);
        row->addWidget(button);
        // The check box goes in right after its button, before the next stretch, so the two stay
        // together when the strip widens.
        if (qstrcmp(b.name, "CalcAllNum") == 0) {
            // Select All's offer to fill a short last set, beside it.
            m_completeLastSet = new QCheckBox(QStringLiteral("Complete &last set"), strip);
            m_completeLastSet->setObjectName(QStringLiteral("CompleteLastSet"));
            m_completeLastSet->setToolTip(repeatsNote());
            row->addWidget(m_completeLastSet);
        }
    }
    m_helpButton = button("PHelp");
    makeRoomFor(m_helpButton, {QuickHelp, CloseHelp});
    return strip;
}

// Wires boxes, buttons and selectors to their handlers. It needs the finished widgets, since
// button() returns null for a name that has not been created yet.
void PickWindow::connectControls()
{
    m_picksBox->setNextFocus(m_highestBox);
    m_highestBox->setNextFocus(m_entryFormsBox);
    m_entryFormsBox->setNextFocus(button("PCalc"));
    m_leftBox->setNextFocus(m_rightBox);
    m_rightBox->setNextFocus(button("PCalc"));
    const std::pair<NumberBox*, PickBox> boxes[] = {{m_picksBox, PickBox::Picks},
                                                    {m_highestBox, PickBox::Highest},
                                                    {m_entryFormsBox, PickBox::EntryForms},
                                                    {m_leftBox, PickBox::Left},
                                                    {m_rightBox, PickBox::Right}};
    // These five boxes get a check on leaving and an event filter that notes their value on entry.
    // The second pool's boxes get neither; their values are read when a calculation starts.
    for (const auto& [box, which] : boxes) {
        connect(box, &NumberBox::left, this, [this, box, which] { onBoxLeft(box, which); });
        box->installEventFilter(this);
    }

    // A new push button needs its entry here to do anything; the name must match its object name
    // exactly.
    const std::pair<const char*, void (PickWindow::*)()> actions[] = {
        {"ShowHCD", &PickWindow::showHotColdDue}, {"PExit", &PickWindow::exitToMenu},
        {"PPrinter", &PickWindow::print},         {"PClearAll", &PickWindow::clearAll},
        {"CalcAllNum", &PickWindow::selectAll},   {"PHelp", &PickWindow::toggleHelp},
        {"PCalc", &PickWindow::calculate},        {"PWheel", &PickWindow::showWheel},
        {"PFilters", &PickWindow::chooseFilters}, {"PKeep", &PickWindow::keepAsTicket}};
    for (const auto& [name, action] : actions)
        connect(button(name), &QPushButton::clicked, this, action);
    // clicked is used rather than toggled, so that setChecked from code does not run these
    // handlers a second time or during a restore.
    connect(m_fullRange, &QRadioButton::clicked, this, &PickWindow::useFullRange);
    connect(m_sortedBand, &QRadioButton::clicked, this, &PickWindow::useSortedBand);
    connect(m_countMode, &QCheckBox::clicked, this, &PickWindow::setCountMode);
    connect(m_allowFewer, &QCheckBox::clicked, this,
            [this](bool checked) { m_allowFewerPicks = checked; });
    connect(m_secondBand, &QCheckBox::clicked, this, &PickWindow::useSecondBand);
    m_secondLeftBox->setNextFocus(m_secondRightBox);
    m_secondRightBox->setNextFocus(button("PCalc"));

    // The order the window had before it was laid out anew.
    QWidget* const order[] = {m_picksBox,          m_highestBox,
                              m_entryFormsBox,     button("ShowHCD"),
                              m_fullRange,         m_countMode,
                              m_sortedBand,        m_leftBox,
                              m_rightBox,          m_allowFewer,
                              m_secondBand,        m_secondLeftBox,
                              m_secondRightBox,    m_grid,
                              button("PExit"),     button("PPrinter"),
                              button("PClearAll"), button("CalcAllNum"),
                              m_completeLastSet,   m_helpButton,
                              button("PCalc"),     button("PWheel"),
                              button("PFilters"),  button("PKeep"),
                              m_helpText};
    // setTabOrder links two widgets at a time, so the pairs have to be set from front to back to
    // form one chain.
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
}

// Searches child widgets at any depth, so buttons inside group boxes are found as well. The result
// is null when no push button has the name.
QPushButton* PickWindow::button(const char* name) const
{
    return findChild<QPushButton*>(QLatin1String(name));
}

// Notes a box's value as the focus enters it, so that onBoxLeft can tell an edit from a mere
// visit. The event is passed on, so the box still handles its focus as usual.
bool PickWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn)
        if (auto* box = qobject_cast<NumberBox*>(watched))
            m_enteredValues.insert(box, box->value());
    return ChildWindow::eventFilter(watched, event);
}

// Other windows, and this one on its way out, set the frame caption to their own text, so it is
// set again on return.
void PickWindow::reactivated()
{
    m_host.setFrameCaption(QStringLiteral("Pick-a-Winner"));
}

// Called first by the button handlers. A button pressed through its Alt key need not take the
// focus from a box, so a half-typed value would otherwise be used without its check.
void PickWindow::takeFocus(QPushButton* target)
{
    NumberBox::commitFocused(this);
    // Read after the commit, since the check may have shown a message and the focus may have
    // moved. Null or a widget outside this window leaves the focus alone.
    QWidget* focus = QApplication::focusWidget();
    if (qobject_cast<NumberBox*>(focus) && isAncestorOf(focus)) {
        // Its check has just run; leaving it now must not run it again.
        const QSignalBlocker blocker(focus);
        target->setFocus(Qt::OtherFocusReason);
    }
}

PickBoxes PickWindow::boxValues() const
{
    PickBoxes boxes{m_picksBox->value(), m_highestBox->value(), m_entryFormsBox->value(),
                    m_leftBox->value(), m_rightBox->value()};
    // A ticked band counts only when the game has a second pool to pick from, even though the
    // hidden check box could still be ticked.
    boxes.secondBand = m_secondBand->isChecked() && picksSecondPool(m_state.game.rules());
    boxes.secondLeft = m_secondLeftBox->value();
    boxes.secondRight = m_secondRightBox->value();
    return boxes;
}

// Writes back the values the picking functions corrected. A field without a value leaves its box
// as typed, and the left box is not among them.
void PickWindow::applyRepairs(const BoxRepairs& repairs)
{
    if (repairs.picks)
        m_picksBox->setText(fmt2(*repairs.picks));
    if (repairs.highest)
        m_highestBox->setText(fmt2(*repairs.highest));
    if (repairs.entryForms)
        m_entryFormsBox->setText(fmt2(*repairs.entryForms));
    if (repairs.right)
        m_rightBox->setText(fmt2(*repairs.right));
}

void PickWindow::showMessages(const QList<Failure>& messages)
{
    // A filter's refusal has its reason and no catalogue number.
    for (const Failure& f : messages)
        m_services.prompter.show(f);
}

// Draws sets by the chosen mode. The steps depend on each other: old results go first, messages
// come before the wait cursor, and the grid gets its shape before its sets.
void PickWindow::calculate()
{
    takeFocus(button("PCalc"));
    std::optional<WaitCursor> wait;
    try {
        // Emptied before anything can fail, so that a refused calculation does not leave the
        // previous sets to be printed or kept.
        m_last = {};
        for (NumberBox* box : {m_picksBox, m_highestBox, m_entryFormsBox, m_leftBox, m_rightBox})
            box->setFieldCleared(false);
        clearGrid();
        // The figures counted when the statistic was chosen, as the
        // program's shared ones.
        const PickContext context{m_state.game,
                                  m_state.countMode,
                                  analysisPeriod(m_state),
                                  m_state.settings.entryForms,
                                  &sharedFigures(m_state, Pool::Main),
                                  &m_filters};
        const PickOutcome out =
            calculateSets(boxValues(), m_pickMode, m_allowFewerPicks, context, m_services.random);
        showMessages(out.messages);
        applyRepairs(out.boxes);
        if (out.secondRight)
            m_secondRightBox->setText(fmt2(*out.secondRight));
        // An aborted pick puts the source back to the full range, which also switches the left and
        // right boxes off.
        if (out.end == PickEnd::Aborted)
            selectFullRange();
        if (out.end == PickEnd::Drawn) {
            m_last = out.result;
            // When the pick had to sort the figures, the sorted list becomes the shared one, and
            // the flag is cleared to say it is no longer in number order.
            if (out.sorted) {
                m_state.sortedFigures[std::size_t(Pool::Main)] = *out.sorted;
                m_state.sortNumberOrder = false;
            }
            // setShape empties the model and sets the row limit showSets cuts to, so it has to
            // come before showSets.
            setupGrid(m_last.picks, GridRows);
            // An invalid QColor means the palette's colour, so a normal pick also removes the red
            // of an earlier single pick.
            m_model->setTextColour(m_last.picks == 1 ? SinglePickColour : QColor());
            showCandidates(m_last.poolTitle, m_last.poolText);
            // Started only now, so that the messages above were not shown under a wait cursor.
            wait.emplace();
            rollBalls();
            showSets();
        }
    } catch (const std::exception&) {
        // The cursor goes back to normal before the message box opens, as the user has to click in
        // it.
        wait.reset();
        m_services.prompter.showMessage(Message::ErrorInCalculation);
    }
    wait.reset();
    m_animationStatus->clear();
    // Brings the grid back in front of the help text, so the new sets are visible.
    closeHelp();
}

// Deals the whole range into sets. Unlike calculate, it keeps copies of the grid, result and
// captions, because a failure has to leave the earlier sets on show.
void PickWindow::selectAll()
{
    takeFocus(button("CalcAllNum"));
    // contents() returns a reference into the model, so this must be a copy; a reference would
    // change along with the grid.
    const PickGridModel::Contents gridBefore = m_model->contents();
    const PickResult lastBefore = m_last;
    const QString titleBefore = m_poolTitle->text();
    const QString textBefore = m_poolNumbers->text();
    std::optional<WaitCursor> wait;
    try {
        m_model->setTextColour(QColor());
        selectFullRange();
        const PickOutcome out =
            selectAllSets(boxValues(), m_state.game, m_filters, m_services.random,
                          m_completeLastSet->isChecked() ? LastSet::Completed : LastSet::AsDealt);
        // Picks and highest number are corrected whatever the outcome. The number of entry forms
        // and the right end wait until a coverage has really been drawn.
        applyRepairs({out.boxes.picks, out.boxes.highest, {}, {}});
        // Taken over even when nothing was drawn, so print and keepAsTicket then work from this
        // result and not from the one before.
        m_last = out.result;
        if (out.clearsGrid)
            clearGrid();
        showMessages(out.messages);
        if (out.end == PickEnd::Drawn) {
            // A separate drum may need more sets than the main numbers fill.
            setupGrid(m_last.picks, std::max(SelectAllGridRows, m_last.entryForms));
            applyRepairs(out.boxes);
            showCandidates(m_last.poolTitle, m_last.poolText);
            wait.emplace();
            rollBalls();
            showSets();
        }
    } catch (const std::exception&) {
        // Put everything back rather than leave half a coverage behind.
        wait.reset();
        m_model->restore(gridBefore);
        // The model reset in restore drops the current cell, so it is set again.
        m_grid->setCurrentIndex(m_model->index(0, std::min(1, m_model->columnCount() - 1)));
        m_last = lastBefore;
        m_poolTitle->setText(titleBefore);
        m_poolNumbers->setText(textBefore);
        m_services.prompter.showMessage(Message::ErrorInCalculation);
    }
    wait.reset();
    m_animationStatus->clear();
    closeHelp();
}

// Prints from m_last rather than from the grid, so the sheet does not depend on what the view
// shows or on whether the help is open.
void PickWindow::print()
{
    takeFocus(button("PPrinter"));
    if (!m_last.hasSets()) {
        m_services.prompter.showMessage(Message::NoDataToPrint);
        return;
    }
    askAndPrint(m_services, [this] { return buildPickPrintout(m_last); });
}

// clearGrid blanks the view and leaves m_last alone, so its sets and marks are emptied here as
// well. The rest of m_last, such as the picks and the pool text, stays.
void PickWindow::clearAll()
{
    takeFocus(button("PClearAll"));
    clearGrid();
    m_last.sets = {};
    m_last.repeats = {};
}

// The button's caption is the state: any text but QuickHelp means the help is open, and the press
// closes it.
void PickWindow::toggleHelp()
{
    takeFocus(m_helpButton);
    if (m_helpButton->text() != QuickHelp) {
        closeHelp();
        return;
    }
    m_helpButton->setText(CloseHelp);
    m_helpText->setPlainText(helpText(HelpText::Pick));
    m_gridPages->setCurrentWidget(m_helpText);
    m_helpText->setFocus();
}

// Does nothing when the help is already closed, so calculate and selectAll can call it without
// asking first.
void PickWindow::closeHelp()
{
    if (m_helpButton->text() != CloseHelp)
        return;
    m_gridPages->setCurrentWidget(m_grid);
    m_helpButton->setText(QuickHelp);
}

void PickWindow::exitToMenu()
{
    m_host.setFrameCaption(QStringLiteral("Drawwise Menu"));
    emit closeRequested();
}

// Opens Hot/Cold/Due when there are at least ten draws: none gives one message, 1 to 9 another,
// and 10 goes ahead.
void PickWindow::showHotColdDue()
{
    takeFocus(button("ShowHCD"));
    const int records = m_state.game.drawCount();
    if (records == 0) {
        m_services.prompter.showMessage(Message::NoRecordsToWorkWith);
        return;
    }
    if (records <= 9) {
        m_services.prompter.showMessage(Message::TenRecordsNeeded);
        return;
    }
    // The window closes while Hot/Cold/Due is open; its successor takes
    // up what the user left here.
    m_state.pickSheet = sheet();
    m_host.setFrameCaption(QStringLiteral("Drawwise Menu"));
    // The next line still uses m_host, a member, so whoever handles this signal must not delete
    // the window before the call returns.
    emit closeRequested();
    m_host.showWindow(WindowId::HotCold);
}

// Here the window asks for no closing of its own and saves no sheet, unlike showHotColdDue.
void PickWindow::showWheel()
{
    takeFocus(button("PWheel"));
    m_host.showWindow(WindowId::Wheel);
}

SetShape PickWindow::filterShape() const
{
    return {m_picksBox->value(), m_highestBox->value()};
}

void PickWindow::chooseFilters()
{
    takeFocus(button("PFilters"));
    const SetShape shape = filterShape();
    // Empty filters cannot be at fault themselves, so this tests the shape alone and refuses
    // before the dialog opens on picks and a highest number that do not fit.
    if (Status bad = checkFilters({}, shape)) {
        m_services.prompter.show(*bad);
        return;
    }
    // No value means the dialog gave no choice, and the present filters stay.
    if (const std::optional<SetFilters> chosen =
            FilterDialog::ask(m_filters, shape, pastSets(m_state.game, shape), this))
        setFilters(*chosen);
}

void PickWindow::setFilters(const SetFilters& filters)
{
    // Choosing the same filters again keeps the sets on show.
    if (filters == m_filters)
        return;
    m_filters = filters;
    // Sets on show no longer answer to the filters.
    clearGrid();
    showFilterSummary();
}

QString PickWindow::filterSummary() const
{
    return m_filterSummary->text();
}

// Describes the filters and how many sets pass them for the present picks and highest number. It
// has to run again whenever one of those two boxes or m_filters changes.
void PickWindow::showFilterSummary()
{
    if (!m_filters.any()) {
        m_filterSummary->setFullText(QStringLiteral("Filters: none; every set can be picked."));
        return;
    }
    const SetShape shape = filterShape();
    // The past sets are gathered only when the filters exclude them; otherwise an empty list will
    // do.
    const Result<FilterShare> share = countKeptSets(
        m_filters, shape, m_filters.notPast ? pastSets(m_state.game, shape) : PastSets{});
    // If the count fails, its reason takes the place of the share, so the line still says which
    // filters are on.
    m_filterSummary->setFullText(QStringLiteral("Filters: ") + filtersText(m_filters) +
                                 QStringLiteral(". ") +
                                 (share ? filterShareText(share.value()) : share.failure().reason));
}

// Offers the sets of m_last as a ticket, without those that are too short. With six picks, a last
// set of one number is taken out and reported as one left out.
void PickWindow::keepAsTicket()
{
    takeFocus(button("PKeep"));
    if (!m_last.hasSets()) {
        m_services.prompter.showMessage(Message::NoDataToPrint);
        return;
    }
    // Select All's last set may hold fewer numbers than a set is played with.
    std::vector<GameSet> sets = gameSetsOf(m_last);
    // remove_if keeps the full sets in their order at the front and returns where the leftovers
    // begin; the vector is not shorter until the erase.
    const auto shortSets = std::remove_if(sets.begin(), sets.end(), [this](const GameSet& set) {
        return set.main.size() < m_last.picks;
    });
    // Counted before the erase, which makes this iterator invalid.
    const int leftOut = int(std::distance(shortSets, sets.end()));
    sets.erase(shortSets, sets.end());
    keepSetsAsTicket(m_state, m_services, ticketSetsOf(sets), this, leftOut);
}

// Switches the second pool's band. Without records it refuses with a message and takes the tick
// off again, since the click has already set it. Switching off leaves the grid as it is, which the
// call in buildSetupGroups depends on.
void PickWindow::useSecondBand(bool on)
{
    if (on && m_state.game.isEmpty()) {
        m_services.prompter.showMessage(Message::NoRecordsToWorkWith);
        on = false;
    }
    m_secondBand->setChecked(on);
    m_secondLeftBox->setEnabled(on);
    m_secondRightBox->setEnabled(on);
    if (on)
        clearGrid();
}

// Needed where code, not a click, chooses the full range: the button is checked and its handler
// called by hand.
void PickWindow::selectFullRange()
{
    m_fullRange->setChecked(true);
    useFullRange();
}

void PickWindow::useFullRange()
{
    m_leftBox->setEnabled(false);
    m_rightBox->setEnabled(false);
    m_pickMode = PickMode::FullRange;
}

void PickWindow::useSortedBand()
{
    // By now the click has already selected this button, so the refusal has to move the choice
    // back as well as leave the mode unchanged.
    if (m_state.game.isEmpty()) {
        m_services.prompter.showMessage(Message::NoRecordsToWorkWith);
        selectFullRange();
        return;
    }
    m_leftBox->setEnabled(true);
    m_rightBox->setEnabled(true);
    m_pickMode = PickMode::SortedPositions;
    clearGrid();
}

// Sets the shared statistic, not just this window's: the mode is stored in m_state first, because
// recount works from that state.
void PickWindow::setCountMode(bool timesDrawn)
{
    m_state.countMode = timesDrawn ? CountMode::TimesDrawn : CountMode::DrawsSince;
    m_countMode->setText(timesDrawn ? TimesDrawnCaption : DrawsSinceCaption);
    clearGrid();
    recount(m_state, Pool::Main);
}

// Checks a box once it is left, puts corrected text in place and blanks the grid if the value
// really changed. The corrections come before the comparison, so a bad entry put back to its old
// value counts as unchanged.
void PickWindow::onBoxLeft(NumberBox* box, PickBox which)
{
    const Era& era = m_state.game.rules().currentEra();
    // The fields are filled by position, so their order must match BoxLimits. The third is two
    // above the game's main count: 8 for a game of 6.
    const BoxLimits limits{era.mainTop, m_state.settings.defaultPicks, era.mainCount + 2,
                           m_state.settings.entryForms, numberLimit(m_state)};
    // The left box's text goes along for any box, because the check can answer with a new text for
    // it too.
    const BoxCheck check = checkBox(which, box->text(), m_leftBox->text(), limits);
    if (check.message)
        m_services.prompter.showMessage(check.message->message, check.message->param1,
                                        check.message->param2);
    if (check.text)
        box->setText(*check.text);
    if (check.leftText)
        m_leftBox->setText(*check.leftText);
    // A box marked as cleared gets its numeric value written back in two-digit form, so it does
    // not stay blank.
    if (box->fieldCleared()) {
        box->setText(fmt2(box->value()));
        box->setFieldCleared(false);
    }
    // Passing through a box without changing it keeps the sets.
    const auto entered = m_enteredValues.constFind(box);
    const bool unchanged = entered != m_enteredValues.cend() && *entered == box->value();
    // The new value becomes the one to compare with, so a second check without another focus
    // change finds nothing new and keeps the sets.
    m_enteredValues.insert(box, box->value());
    if (unchanged)
        return;
    // The share of sets that pass the filters depends on these two boxes alone.
    if (which == PickBox::Picks || which == PickBox::Highest)
        showFilterSummary();
    if (which == PickBox::Picks) {
        // The box takes two digits and so can hold more than the grid has columns for; 99 is cut
        // to MaxPicks.
        const int picks = std::min(box->value(), MaxPicks);
        // One pick leaves the colour as it is; calculate turns it red when the set is drawn.
        if (picks != 1)
            m_model->setTextColour(QColor());
        // setupGrid would empty the cells too, but not the title and candidates above the grid,
        // which clearGrid resets.
        clearGrid();
        setupGrid(picks, GridRows);
        return;
    }
    clearGrid();
}

void PickWindow::setupGrid(int picks, int rows)
{
    m_model->setShape(picks, rows);
    // Puts the cursor on the first number of set 1, column 1. With no picks just column 0 exists,
    // and the minimum falls back to it.
    m_grid->setCurrentIndex(m_model->index(0, std::min(1, m_model->columnCount() - 1)));
}

void PickWindow::showSets()
{
    m_model->showSets(m_last);
    m_grid->setCurrentIndex(m_model->index(0, std::min(1, m_model->columnCount() - 1)));
}

// Blanks the cells and the candidates above them but keeps the grid's shape. m_last is not
// touched; clearAll is the one that empties its sets.
void PickWindow::clearGrid()
{
    m_model->clear();
    m_grid->setCurrentIndex(m_model->index(0, std::min(1, m_model->columnCount() - 1)));
    showCandidates(PickedFromNumbers, QString());
}

void PickWindow::showCandidates(const QString& title, const QString& candidates)
{
    m_poolTitle->setText(title);
    // The text may come with carriage returns; the label gets plain line feeds. A copy is changed
    // because the argument is const.
    m_poolNumbers->setText(
        QString(candidates).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

// Indexes BallColours by ball, so there must be at least as many colours as balls.
void PickWindow::drawBalls()
{
    for (std::size_t i = 0; i < m_balls.size(); ++i)
        m_balls[i]->setColour(BallColours[i]);
}

// Plays the shuffle before the sets appear. The pauses let events run, so the buttons are switched
// off and input is caught until the end. With the animation turned off it returns at once and
// changes nothing.
void PickWindow::rollBalls()
{
    if (!m_state.preferences.ballAnimation)
        return;
    m_animating = true;
    QWidget* focus = QApplication::focusWidget();
    // Disabling a focused button makes Qt move the focus elsewhere, so it is parked on the grid
    // and given back afterwards.
    const bool parkFocus = m_buttons.contains(focus);
    if (parkFocus)
        m_grid->setFocus(Qt::OtherFocusReason);
    for (QPushButton* button : std::as_const(m_buttons))
        button->setEnabled(false);
    // Runs on every way out, also when a pause throws. The buttons come on first, because a
    // disabled button cannot take the focus.
    const auto restore = qScopeGuard([&] {
        for (QPushButton* button : std::as_const(m_buttons))
            button->setEnabled(true);
        if (parkFocus)
            focus->setFocus(Qt::OtherFocusReason);
        m_animating = false;
    });
    {
        // Lives in the inner block, so the filter is removed before the guard above enables the
        // buttons.
        AnimationInput input(this);
        // False once the user asked to skip the rest.
        const auto pause = [&] {
            if (!input.skipped())
                m_services.pauser.pause(100);
            return !input.skipped();
        };
        bool rolling = true;
        // Without a skip there are five pauses in each of six rounds and one at the end, 31 in
        // all. A skip ends both loops at their next test.
        for (int round = 0; round < 6 && rolling; ++round) {
            drawBalls();
            m_animationStatus->setText(Shuffling);
            rolling = pause();
            for (int frame = 1; frame <= 5 && rolling; ++frame) {
                if (frame == 3)
                    m_animationStatus->setText(Picking);
                // The colours move one ball to the right per frame.
                for (int i = 0; i < 6; ++i)
                    m_balls[std::size_t(i)]->setColour(
                        BallColours[std::size_t((i - frame + 6) % 6)]);
                // The fifth frame has no pause of its own; after the last round the one below
                // holds it.
                if (frame < 5)
                    rolling = pause();
            }
        }
        if (rolling)
            pause();
        // Needed after a skip too, which can stop the colours in the middle of a turn.
        drawBalls();
        // Clicks and keys held back during the pauses end here, while the
        // buttons are still off.
        QCoreApplication::processEvents();
    }
}

// Copies what the window holds so that a later one can look the same. Boxes are kept as text, not
// as values, so they come back just as they were typed.
PickSheet PickWindow::sheet() const
{
    PickSheet s;
    // Stamps the sheet with the file and game, which restoreSheet tests through fits before using
    // it.
    s.madeFor(m_state.fileName, m_state.game);
    s.boxes = {m_picksBox->text(), m_highestBox->text(), m_entryFormsBox->text(), m_leftBox->text(),
               m_rightBox->text()};
    s.mode = m_pickMode;
    s.timesDrawn = m_countMode->isChecked();
    s.allowFewerPicks = m_allowFewerPicks;
    s.completeLastSet = m_completeLastSet->isChecked();
    s.secondBand = m_secondBand->isChecked();
    s.secondBoxes = {m_secondLeftBox->text(), m_secondRightBox->text()};
    s.filters = m_filters;
    s.gridPicks = m_model->picks();
    s.gridRows = m_model->rowCount();
    s.shownSets = m_model->contents().shownSets;
    // The colour is reduced to a flag, as red for a single pick is the one special colour used
    // here.
    s.singlePickMark = m_model->contents().textColour == SinglePickColour;
    s.last = m_last;
    s.poolTitle = m_poolTitle->text();
    s.poolNumbers = m_poolNumbers->text();
    return s;
}

// Puts a saved sheet back. Steps that blank the grid, such as setCountMode and useSecondBand, come
// first; the shape, sets and captions follow, or they would be wiped again.
void PickWindow::restoreSheet()
{
    // A sheet is taken up once, by the first window to open after it.
    const std::optional<PickSheet> saved = std::exchange(m_state.pickSheet, std::nullopt);
    if (!saved || !saved->fits(m_state.fileName, m_state.game))
        return;
    const PickSheet& s = *saved;
    m_countMode->setChecked(s.timesDrawn);
    setCountMode(s.timesDrawn);
    m_allowFewer->setChecked(s.allowFewerPicks);
    m_allowFewerPicks = s.allowFewerPicks;
    m_completeLastSet->setChecked(s.completeLastSet);
    // Must list the boxes in the order in which sheet() stored their texts.
    NumberBox* const boxes[] = {m_picksBox, m_highestBox, m_entryFormsBox, m_leftBox, m_rightBox};
    for (std::size_t i = 0; i < std::size(boxes); ++i)
        boxes[i]->setText(s.boxes[i]);
    m_secondLeftBox->setText(s.secondBoxes[0]);
    m_secondRightBox->setText(s.secondBoxes[1]);
    useSecondBand(s.secondBand);
    // Set directly and after the boxes: the summary reads picks and highest number from them, and
    // setFilters would return early for equal filters.
    m_filters = s.filters;
    showFilterSummary();
    // Done by hand because setChecked does not run useSortedBand. The full range needs no branch,
    // as the constructor has already selected it.
    if (s.mode == PickMode::SortedPositions) {
        m_sortedBand->setChecked(true);
        m_leftBox->setEnabled(true);
        m_rightBox->setEnabled(true);
        m_pickMode = PickMode::SortedPositions;
    }
    setupGrid(s.gridPicks, s.gridRows);
    m_model->setTextColour(s.singlePickMark ? SinglePickColour : QColor());
    m_last = s.last;
    // The grid may have been blank while m_last still held sets; then m_last is restored but the
    // grid stays blank.
    if (s.shownSets > 0)
        showSets();
    // Last, because the earlier steps put the default title back and emptied the candidates.
    showCandidates(s.poolTitle, s.poolNumbers);
}
