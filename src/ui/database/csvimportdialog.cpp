/*
 * Lets the user check and correct how a file of past draws is read, then hands back either a new
 * game or the current one with the draws added. m_choices holds what the user has fixed, and
 * m_import what the importer made of the bytes under those choices. Most handlers change a choice
 * and call reimport(), which reads the bytes afresh, writes the findings back into the controls
 * and works out whether the result can be accepted. m_filling and m_edited keep that writing back
 * from setting off handlers or disturbing the box being typed in. m_refusal, when not empty,
 * blocks the import.
 */
#include "ui/database/csvimportdialog.h"

#include "core/common/textformat.h"
#include "core/database/csvlayout.h"
#include "ui/database/csvpreviewmodel.h"
#include "ui/widgets/characterfilter.h"
#include "ui/widgets/look.h"
#include "ui/widgets/numberbox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSize>
#include <QSpinBox>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The entries of the Eras box.
enum class EraChoice { FromTheData, OneSet, FromDates };

// The buddy gives the label's Alt key a control to move the focus to.
QLabel* buddyLabel(const QString& text, QWidget* buddy, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setBuddy(buddy);
    return label;
}

// A reason up to its first colon or full stop: "The game does not fit a
// .LTO database".
QString firstClause(const QString& reason)
{
    // A full stop counts only before a space or at the end, so the one in ".LTO" does not cut the
    // sentence short; a colon needs a space after it.
    static const QRegularExpression end(QStringLiteral(":\\s|\\.(\\s|$)"));
    const qsizetype at = reason.indexOf(end);
    return at < 0 ? reason : reason.left(at);
}

QString splitText(const PackedSplit& split, int mainCount)
{
    // A split without a main count of its own borrows the one passed in: with mainCount 5 and one
    // second number the text is "5+1", with none it is "5".
    const int main = split.main > 0 ? split.main : mainCount;
    return split.second > 0 ? QStringLiteral("%1+%2").arg(main).arg(split.second)
                            : QString::number(main);
}

QString eraText(const GameRules& rules, const EraProposal& proposal)
{
    // An era without a valid start date is worded as beginning with the first draw.
    const QString from = proposal.era.from.isValid()
                             ? QStringLiteral("From ") + proposal.era.from.toString(Qt::ISODate)
                             : QStringLiteral("From the first draw");
    return QStringLiteral("%1: %2, %3 draws")
        .arg(from, eraShapeText(rules, proposal.era))
        .arg(proposal.draws);
}

} // namespace

std::optional<CsvImportDialog::Imported> CsvImportDialog::run(QWidget* parent, const Game& current,
                                                              int drawLimit, FileFormat format,
                                                              const QByteArray& bytes,
                                                              const QString& fileName)
{
    CsvImportDialog dialog(current, drawLimit, format, bytes, fileName, parent);
    // exec() blocks until the dialog closes. The outcome is taken from the result, which accept()
    // fills, and not from exec()'s return code.
    dialog.exec();
    return dialog.result();
}

CsvImportDialog::CsvImportDialog(const Game& current, int drawLimit, FileFormat format,
                                 QByteArray bytes, const QString& fileName, QWidget* parent)
    : QDialog(parent), m_current(current), m_drawLimit(drawLimit), m_bytes(std::move(bytes))
{
    setObjectName(QStringLiteral("CsvImportDialog"));
    setWindowTitle(QStringLiteral("Import History - ") + fileName);
    setModal(true);
    // Set before the first import so that the game starts out with this title. Only the last
    // suffix goes: "draws.main.csv" gives "draws.main".
    m_choices.title = QFileInfo(fileName).completeBaseName();
    buildControls(fileName);
    // Needs the box that buildControls() makes. The box reports only choices made by the user, so
    // this call triggers nothing; reimport() below takes the format into account.
    m_newFormat->setCurrentIndex(int(format));
    // Also fills m_append, by way of showOutcome(), so the test that follows has to come after it.
    reimport();
    // A file of another lottery than the one in memory starts a new game.
    if (m_appendButton->isChecked() && !m_append.ok())
        m_newDatabase->setChecked(true);
}

CsvImportDialog::~CsvImportDialog() = default;

QGroupBox* CsvImportDialog::buildReading(const QString& fileName)
{
    auto* reading = new QGroupBox(QStringLiteral("Reading ") + fileName, this);
    auto* form = new QFormLayout(reading);
    m_delimiter = new QComboBox(reading);
    m_delimiter->setObjectName(QStringLiteral("Delimiter"));
    m_delimiter->addItem(QStringLiteral("Comma ( , )"), QChar(u','));
    m_delimiter->addItem(QStringLiteral("Semicolon ( ; )"), QChar(u';'));
    m_delimiter->addItem(QStringLiteral("Tab"), QChar(u'\t'));
    // JSON carries a null character in place of a delimiter, and showDetected() finds the entry as
    // the last one. Keep it at the end of the list.
    m_delimiter->addItem(QStringLiteral("JSON"), QChar());
    form->addRow(buddyLabel(QStringLiteral("&Delimiter:"), m_delimiter, reading), m_delimiter);

    m_header = new QCheckBox(QStringLiteral("The file starts with &headings"), reading);
    m_header->setObjectName(QStringLiteral("Header"));
    form->addRow(QString(), m_header);

    m_dateColumn = new QComboBox(reading);
    m_dateColumn->setObjectName(QStringLiteral("DateColumn"));
    form->addRow(buddyLabel(QStringLiteral("Date &column:"), m_dateColumn, reading), m_dateColumn);

    m_dateFormat = new QComboBox(reading);
    m_dateFormat->setObjectName(QStringLiteral("DateFormat"));
    // Forms outside the list may be typed; NoInsert keeps the typed ones from being added to it.
    m_dateFormat->setEditable(true);
    m_dateFormat->setInsertPolicy(QComboBox::NoInsert);
    m_dateFormat->addItems(csvDateFormats());
    m_dateFormat->setToolTip(QStringLiteral("A date form such as dd.MM.yyyy, MM/dd/yyyy or "
                                            "d MMM yyyy"));
    form->addRow(buddyLabel(QStringLiteral("Date &form:"), m_dateFormat, reading), m_dateFormat);

    // Shown by showDetected() only while the dates leave both readings open.
    m_dayMonth =
        new QGroupBox(QStringLiteral("Every date can be read day first or month first:"), reading);
    m_dayMonth->setObjectName(QStringLiteral("DayMonth"));
    auto* dayMonthLayout = new QHBoxLayout(m_dayMonth);
    m_dayFirst = new QRadioButton(m_dayMonth);
    m_dayFirst->setObjectName(QStringLiteral("DayFirst"));
    m_monthFirst = new QRadioButton(m_dayMonth);
    m_monthFirst->setObjectName(QStringLiteral("MonthFirst"));
    dayMonthLayout->addWidget(m_dayFirst);
    dayMonthLayout->addWidget(m_monthFirst);
    dayMonthLayout->addStretch();
    form->addRow(m_dayMonth);

    m_numberColumns = new QLineEdit(reading);
    m_numberColumns->setObjectName(QStringLiteral("NumberColumns"));
    m_numberColumns->setToolTip(
        QStringLiteral("Columns of the main numbers in the order drawn, such as 3-8 or 2,4,6; "
                       "one column when they stand in one field"));
    form->addRow(buddyLabel(QStringLiteral("&Numbers in drawn order:"), m_numberColumns, reading),
                 m_numberColumns);
    m_numbersHint = new QLabel(reading);
    m_numbersHint->setObjectName(QStringLiteral("NumbersHint"));
    // The hint repeats headings from the file, and plain text keeps any markup in them from being
    // rendered.
    m_numbersHint->setTextFormat(Qt::PlainText);
    form->addRow(QString(), m_numbersHint);
    return reading;
}

QGroupBox* CsvImportDialog::buildPools()
{
    auto* pools = new QGroupBox(QStringLiteral("Pools and eras"), this);
    pools->setObjectName(QStringLiteral("PoolsBox"));
    auto* form = new QFormLayout(pools);
    m_split = new QLineEdit(pools);
    m_split->setObjectName(QStringLiteral("Split"));
    m_split->setToolTip(QStringLiteral("How the numbers of one field divide: 5+1 reads six numbers "
                                       "as five main numbers and one of the second pool"));
    // Lets unfinished input such as "5+" through so that it can be typed at all; onSplitEdited()
    // decides what counts as a split.
    m_split->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("\\d{0,2}(\\+\\d?)?")), m_split));
    form->addRow(buddyLabel(QStringLiteral("Sp&lit of the field:"), m_split, pools), m_split);

    m_secondKind = new QComboBox(pools);
    m_secondKind->setObjectName(QStringLiteral("SecondKind"));
    // In the order of SecondPool.
    m_secondKind->addItems({QStringLiteral("None"), QStringLiteral("Separate drum"),
                            QStringLiteral("Bonus from the same drum")});
    form->addRow(buddyLabel(QStringLiteral("Second &pool:"), m_secondKind, pools), m_secondKind);

    m_secondName = new QLineEdit(pools);
    m_secondName->setObjectName(QStringLiteral("SecondName"));
    m_secondName->setMaxLength(int(MaxPoolNameLength));
    refuseQuotes(m_secondName);
    form->addRow(buddyLabel(QStringLiteral("Second pool's na&me:"), m_secondName, pools),
                 m_secondName);

    m_eras = new QComboBox(pools);
    m_eras->setObjectName(QStringLiteral("Eras"));
    // In the order of EraChoice.
    m_eras->addItems({QStringLiteral("From the data"), QStringLiteral("One set of rules"),
                      QStringLiteral("From these dates")});
    form->addRow(buddyLabel(QStringLiteral("&Eras:"), m_eras, pools), m_eras);

    // A rule change the draws show only later (the first number above the
    // old range may come a few draws after it) can be dated by hand.
    m_eraDates = new QLineEdit(pools);
    m_eraDates->setObjectName(QStringLiteral("EraDates"));
    m_eraDates->setPlaceholderText(QStringLiteral("yyyy-mm-dd, yyyy-mm-dd, ..."));
    // Filters characters only. Whether the text forms dates is settled by eraStartsFromText() when
    // it changes.
    m_eraDates->setValidator(new CharacterFilter(
        [](QStringView text) {
            return std::all_of(text.begin(), text.end(), [](QChar c) {
                return isAsciiDigit(c) || c == u'-' || c == u',' || c == u' ';
            });
        },
        m_eraDates));
    form->addRow(buddyLabel(QStringLiteral("Eras &start on:"), m_eraDates, pools), m_eraDates);

    m_findings = new QPlainTextEdit(pools);
    m_findings->setObjectName(QStringLiteral("Findings"));
    m_findings->setReadOnly(true);
    // Tab moves on to the next control, so keyboard users are not held in a box they cannot edit.
    m_findings->setTabChangesFocus(true);
    m_findings->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setLookRole(m_findings, LookRole::Display);
    m_findings->setMinimumHeight(4 * m_findings->fontMetrics().height());
    form->addRow(buddyLabel(QStringLiteral("Found:"), m_findings, pools));
    form->addRow(m_findings);
    return pools;
}

QGroupBox* CsvImportDialog::buildTarget(const QString& fileName)
{
    auto* target = new QGroupBox(QStringLiteral("Import into"), this);
    auto* targetLayout = new QFormLayout(target);
    m_newDatabase = new QRadioButton(QStringLiteral("a ne&w database"), target);
    m_newDatabase->setObjectName(QStringLiteral("NewDatabase"));
    m_appendButton = new QRadioButton(QStringLiteral("the current database (&append)"), target);
    m_appendButton->setObjectName(QStringLiteral("AppendDatabase"));
    auto* targetChoice = new QHBoxLayout;
    targetChoice->addWidget(m_newDatabase);
    targetChoice->addWidget(m_appendButton);
    targetChoice->addStretch();
    targetLayout->addRow(targetChoice);
    m_newFormat = new QComboBox(target);
    m_newFormat->setObjectName(QStringLiteral("NewFormat"));
    // In the order of FileFormat.
    m_newFormat->addItems(
        {QStringLiteral(".LTO database"), QStringLiteral(".drawwise game file (any game)")});
    targetLayout->addRow(buddyLabel(QStringLiteral("&Kept as:"), m_newFormat, target), m_newFormat);
    m_title = new QLineEdit(QFileInfo(fileName).completeBaseName(), target);
    m_title->setObjectName(QStringLiteral("Title"));
    // As long as the editor's title box allows.
    m_title->setMaxLength(32);
    refuseQuotes(m_title);
    targetLayout->addRow(buddyLabel(QStringLiteral("&Title:"), m_title, target), m_title);
    m_topNumber = new QSpinBox(target);
    m_topNumber->setObjectName(QStringLiteral("TopNumber"));
    // Zero is the lowest value and shows as the special text; onTopNumberChanged() takes it to
    // mean that no top number is set.
    m_topNumber->setRange(0, MaxMainTop);
    m_topNumber->setSpecialValueText(QStringLiteral("the highest found"));
    targetLayout->addRow(buddyLabel(QStringLiteral("Highest n&umber:"), m_topNumber, target),
                         m_topNumber);
    return target;
}

void CsvImportDialog::buildControls(const QString& fileName)
{
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(buildReading(fileName), 1);
    top->addWidget(buildPools(), 1);
    layout->addLayout(top);

    m_model = new CsvPreviewModel(this);
    m_preview = new QTableView(this);
    m_preview->setObjectName(QStringLiteral("Preview"));
    m_preview->setModel(m_model);
    m_preview->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_preview->setSelectionMode(QAbstractItemView::NoSelection);
    m_preview->setMinimumHeight(120);
    layout->addWidget(buddyLabel(QStringLiteral("First &records (bold: the date and the numbers "
                                                "read; grey: left out):"),
                                 m_preview, this));
    layout->addWidget(m_preview, 2);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(buildTarget(fileName), 1);
    auto* outcome = new QVBoxLayout;
    m_refused = new QPlainTextEdit(this);
    m_refused->setObjectName(QStringLiteral("RefusedLines"));
    m_refused->setReadOnly(true);
    m_refused->setTabChangesFocus(true);
    outcome->addWidget(
        buddyLabel(QStringLiteral("Lines refu&sed, warnings, columns left out:"), m_refused, this));
    outcome->addWidget(m_refused, 1);
    bottom->addLayout(outcome, 1);
    layout->addLayout(bottom, 1);
    // One line, so the dialog's smallest size holds it: the whole reason
    // of a refusal heads the lines below.
    m_summary = new QLabel(this);
    m_summary->setObjectName(QStringLiteral("Summary"));
    m_summary->setTextFormat(Qt::PlainText);
    layout->addWidget(m_summary);

    m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("&Import"));
    m_buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("ImportButton"));
    m_buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancel"));
    layout->addWidget(m_buttons);

    // Appending needs a game of the same shape to add to.
    const bool canAppend = !m_current.isEmpty();
    // With no current game to add to, the choice is disabled and the new database is checked
    // instead.
    m_appendButton->setEnabled(canAppend);
    (canAppend ? m_appendButton : m_newDatabase)->setChecked(true);

    // Connected last, so that setting the defaults above does not reach the handlers before
    // anything has been imported. activated and textEdited come from the user alone, but toggled,
    // currentIndexChanged and currentTextChanged also follow changes made in code, which is why
    // the handlers behind those check m_filling when showDetected() writes to their controls.
    connect(m_delimiter, &QComboBox::activated, this, &CsvImportDialog::onDelimiterChanged);
    connect(m_header, &QCheckBox::toggled, this, &CsvImportDialog::onHeaderToggled);
    connect(m_dateColumn, &QComboBox::currentIndexChanged, this,
            &CsvImportDialog::onDateColumnChanged);
    connect(m_dateFormat, &QComboBox::currentTextChanged, this,
            &CsvImportDialog::onDateFormatEdited);
    // The two buttons exclude each other, so a change to either one toggles this one as well;
    // connecting both would read the file twice.
    connect(m_dayFirst, &QRadioButton::toggled, this, &CsvImportDialog::onDayMonthToggled);
    connect(m_numberColumns, &QLineEdit::textEdited, this, &CsvImportDialog::onNumberColumnsEdited);
    connect(m_split, &QLineEdit::textEdited, this, &CsvImportDialog::onSplitEdited);
    connect(m_secondKind, &QComboBox::activated, this, &CsvImportDialog::onSecondKindChosen);
    connect(m_secondName, &QLineEdit::textEdited, this, &CsvImportDialog::onSecondNameEdited);
    connect(m_eras, &QComboBox::activated, this, &CsvImportDialog::onErasChosen);
    connect(m_eraDates, &QLineEdit::textEdited, this, &CsvImportDialog::onEraDatesEdited);
    connect(m_newDatabase, &QRadioButton::toggled, this, &CsvImportDialog::showOutcome);
    connect(m_newFormat, &QComboBox::activated, this, &CsvImportDialog::showOutcome);
    // The title rests on nothing read: no need to read the history again.
    connect(m_title, &QLineEdit::textEdited, this, [this](const QString& title) {
        // Both copies are needed: the choice carries the title into the next import, and the game
        // is what accept() hands out if no other import follows.
        m_choices.title = title;
        m_import.game.setTitle(title);
    });
    connect(m_topNumber, &QSpinBox::valueChanged, this, &CsvImportDialog::onTopNumberChanged);
    connect(m_buttons, &QDialogButtonBox::accepted, this, &CsvImportDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &CsvImportDialog::reject);
    // Room for the findings and the first records; smaller when asked.
    resize(sizeHint().expandedTo(QSize(760, 720)));
}

void CsvImportDialog::reimport()
{
    // Starts again from the raw bytes each time, so the result depends on m_bytes and m_choices
    // alone and not on the order in which the choices were made.
    m_import = importHistory(m_bytes, m_choices);
    const bool json = m_import.format == HistoryFormat::Json;
    // The preview is read with the delimiter and heading setting the import settled on, so its
    // records and columns match those of the import. JSON has neither, so both are left open.
    Result<HistoryTable> table =
        readHistoryTable(m_bytes, json ? std::nullopt : std::optional<QChar>(m_import.delimiter),
                         json ? std::nullopt : std::optional<bool>(m_import.header));
    // A file that cannot be read as a table gives an empty preview; the reason reaches the user
    // through showOutcome().
    m_table = table ? std::move(table).value() : HistoryTable();
    m_model->show(m_table, m_import);
    m_preview->resizeColumnsToContents();
    showDetected();
    showOutcome();
}

void CsvImportDialog::reimportEditing(QLineEdit* box)
{
    // The box being typed into keeps the text as typed.
    m_edited = box;
    reimport();
    // Cleared again so that the next import from another control rewrites this box too.
    m_edited = nullptr;
}

void CsvImportDialog::showDetected()
{
    // While this is set the guarded handlers return at once. Without it, filling in the date
    // column would call reimport() from inside itself and turn a detected value into a choice of
    // the user's.
    m_filling = true;
    const bool json = m_import.format == HistoryFormat::Json;
    // JSON is the last entry; the others are found by the delimiter stored with them.
    m_delimiter->setCurrentIndex(json ? m_delimiter->count() - 1
                                      : m_delimiter->findData(m_import.delimiter));
    m_header->setChecked(m_import.header);
    m_header->setEnabled(!json);

    // Clearing and refilling moves the current index, at times to -1; m_filling keeps that from
    // being taken for a choice.
    m_dateColumn->clear();
    for (const HistoryColumn& column : std::as_const(m_import.columns)) {
        m_dateColumn->addItem(
            column.heading.isEmpty()
                ? QString::number(column.index + 1)
                : QStringLiteral("%1: %2").arg(column.index + 1).arg(column.heading));
    }
    m_dateColumn->setCurrentIndex(m_import.dateColumn);
    m_dateFormat->setCurrentText(m_import.dateFormat);
    m_dayMonth->setVisible(m_import.dateAmbiguous);
    if (m_import.dateAmbiguous) {
        // A form that starts with "d" is the day-first one, so dd/MM/yyyy goes on the first button
        // and the other form on the second, whichever of them is in force.
        const bool dayFirst = m_import.dateFormat.startsWith(QLatin1Char('d'));
        const QString dayForm = dayFirst ? m_import.dateFormat : m_import.otherDateFormat;
        const QString monthForm = dayFirst ? m_import.otherDateFormat : m_import.dateFormat;
        m_dayFirst->setText(QStringLiteral("Da&y first (%1)").arg(dayForm));
        m_monthFirst->setText(QStringLiteral("&Month first (%1)").arg(monthForm));
        (dayFirst ? m_dayFirst : m_monthFirst)->setChecked(true);
    }
    if (m_edited != m_numberColumns)
        m_numberColumns->setText(columnListText(m_import.mainColumns));
    QStringList read;
    for (int c : std::as_const(m_import.mainColumns)) {
        // value() gives an empty column for an index outside the list, so a column without a known
        // heading is named by its number: index 2 reads "column 3".
        const QString heading = m_import.columns.value(c).heading;
        read << (heading.isEmpty() ? QStringLiteral("column %1").arg(c + 1) : heading);
    }
    m_numbersHint->setText(
        read.isEmpty() ? QString() : QStringLiteral("Reads ") + read.join(QStringLiteral(", ")));

    const GameRules& rules = m_import.game.rules();
    // The latest era found stands for the file; without any, the rules of the imported game supply
    // the count. It fills in for a split that names no main count.
    const int mainCount =
        m_import.eras.isEmpty() ? rules.currentEra().mainCount : m_import.eras.last().era.mainCount;
    // A split has a meaning only where several numbers share one field; otherwise the box is
    // emptied and disabled.
    m_split->setEnabled(m_import.packed);
    if (m_edited != m_split)
        m_split->setText(m_import.packed ? splitText(m_import.split, mainCount) : QString());
    // The entries follow the enum, so its value serves as the index here and is turned back in
    // onSecondKindChosen().
    m_secondKind->setCurrentIndex(int(m_import.second));
    m_secondName->setEnabled(m_import.second != SecondPool::None);
    if (m_edited != m_secondName)
        m_secondName->setText(m_import.secondName);
    // Dating the eras by hand stays chosen until a date is typed.
    const EraChoice eraChoice = m_datingEras                     ? EraChoice::FromDates
                                : !m_choices.eraStarts           ? EraChoice::FromTheData
                                : m_choices.eraStarts->isEmpty() ? EraChoice::OneSet
                                                                 : EraChoice::FromDates;
    // eraStarts has three states: unset leaves the eras to the data, an empty list means one set
    // of rules, and a list with dates starts an era at each. m_datingEras overrides them, since
    // choosing to date the eras may leave the list unset for a while.
    m_eras->setCurrentIndex(int(eraChoice));
    m_eraDates->setEnabled(eraChoice == EraChoice::FromDates);
    // The dates in force, to start from when the user dates the eras.
    if (m_edited != m_eraDates) {
        // An era without a start date adds nothing, so three eras of which the first is open give
        // two dates.
        QStringList starts;
        for (const EraProposal& proposal : std::as_const(m_import.eras))
            if (proposal.era.from.isValid())
                starts << proposal.era.from.toString(Qt::ISODate);
        m_eraDates->setText(starts.join(QStringLiteral(", ")));
    }

    QStringList found;
    if (m_import.packed && !m_import.splitWhy.isEmpty())
        found << QStringLiteral("Numbers in one field: ") + m_import.splitWhy;
    if (m_import.second != SecondPool::None) {
        QString second = QStringLiteral("Second pool \"%1\"").arg(secondPoolName(rules));
        if (!m_import.secondFoundBy.isEmpty())
            second += QStringLiteral(", found by ") + m_import.secondFoundBy;
        if (!m_import.secondKindWhy.isEmpty())
            second += QStringLiteral("; ") + m_import.secondKindWhy;
        found << second;
    }
    for (const EraProposal& era : std::as_const(m_import.eras)) {
        found << eraText(rules, era);
        for (const QString& evidence : era.evidence)
            found << QStringLiteral("    ") + evidence;
    }
    if (!m_import.presets.isEmpty())
        found << QStringLiteral("Drawn like ") + m_import.presets.join(QStringLiteral(", "));
    m_findings->setPlainText(found.join(QLatin1Char('\n')));
    // Lowered only after the last control is written, so that none of the changes above gets
    // through to a guarded handler.
    m_filling = false;
}

FileFormat CsvImportDialog::newFormat() const
{
    return FileFormat(m_newFormat->currentIndex());
}

void CsvImportDialog::showOutcome()
{
    const bool append = m_appendButton->isChecked();
    // Format, title and top number describe a new game, so they are disabled when appending.
    m_newFormat->setEnabled(!append);
    m_title->setEnabled(!append);
    m_topNumber->setEnabled(!append);
    // Worked out afresh each time; outside appending, or after a failed import, it is reset so
    // that conflicts from an earlier attempt do not stay in the list.
    m_append = append && m_import.ok() ? appendHistory(m_current, m_import.game, m_drawLimit)
                                       : HistoryAppend();
    // The first reason that applies is kept, from the most basic on: the file fails to import, it
    // holds no draw, it cannot be appended, it adds nothing new, or it does not fit the format
    // chosen. The text drives the summary, the Import button and accept().
    m_refusal.clear();
    if (!m_import.failure.isEmpty())
        m_refusal = m_import.failure;
    else if (!m_import.ok())
        m_refusal = QStringLiteral("No line of the file is a draw.");
    else if (append && !m_append.failure.isEmpty())
        m_refusal = m_append.failure;
    else if (append && m_append.added == 0)
        m_refusal = m_append.plan() + QLatin1Char('.');
    else if (!append && newFormat() == FileFormat::Lto)
        // Refused whole before anything is imported, never cut to what fits.
        m_refusal = databaseMisfit(m_import.game);

    QString summary = m_import.summary();
    // The plan is added only when appending can go ahead; a failure is worded by the refusal
    // instead.
    if (append && m_append.failure.isEmpty() && m_import.ok())
        summary += QStringLiteral(". ") + m_append.plan();
    // "Refused: The game does not fit a .LTO database", the rest below.
    m_summary->setText(m_refusal.isEmpty() ? summary
                                           : QStringLiteral("Refused: ") + firstClause(m_refusal));

    // The full reason comes first, because the summary holds only its first clause. After it come
    // refused lines, warnings, columns left out and then what appending found.
    QStringList lines;
    if (!m_refusal.isEmpty())
        lines << m_refusal;
    for (const HistoryIssue& issue : std::as_const(m_import.refused))
        lines << issue.lineText();
    for (const HistoryIssue& issue : std::as_const(m_import.warnings))
        lines << issue.lineText();
    for (const HistoryColumn& column : m_import.columnsLeftOut()) {
        const QString name =
            column.heading.isEmpty()
                ? QStringLiteral("column %1").arg(column.index + 1)
                : QStringLiteral("column %1 \"%2\"").arg(column.index + 1).arg(column.heading);
        lines << name + QStringLiteral(" left out: ") + column.why;
    }
    for (const QString& conflict : std::as_const(m_append.conflicts))
        lines << conflict;
    for (const QString& refused : std::as_const(m_append.refused))
        lines << refused;
    m_refused->setPlainText(lines.join(QLatin1Char('\n')));
    m_buttons->button(QDialogButtonBox::Ok)->setEnabled(m_refusal.isEmpty());
}

void CsvImportDialog::onDelimiterChanged()
{
    if (m_filling)
        return;
    // Another reading of the fields: the columns are found again.
    const QString title = m_choices.title;
    // Columns and splits chosen under the old delimiter may point at fields that no longer exist,
    // so the choices start over. The title does not depend on the fields and is carried across.
    m_choices = HistoryChoices();
    m_choices.title = title;
    m_datingEras = false;
    const QChar delimiter = m_delimiter->currentData().toChar();
    // The JSON entry has a null character, and for it the delimiter stays unset, leaving the
    // format to the importer.
    if (!delimiter.isNull())
        m_choices.delimiter = delimiter;
    reimport();
}

void CsvImportDialog::onHeaderToggled()
{
    if (m_filling)
        return;
    m_choices.header = m_header->isChecked();
    reimport();
}

void CsvImportDialog::onDateColumnChanged()
{
    // An index of -1 means that no column is selected, which is not a choice to pass on.
    if (m_filling || m_dateColumn->currentIndex() < 0)
        return;
    m_choices.dateColumn = m_dateColumn->currentIndex();
    // A form fixed for the earlier column need not suit this one, so it is looked for again.
    m_choices.dateFormat.reset();
    reimport();
}

void CsvImportDialog::onDateFormatEdited()
{
    // An emptied box is not a form; the one in force stays until something is typed.
    if (m_filling || m_dateFormat->currentText().trimmed().isEmpty())
        return;
    m_choices.dateFormat = m_dateFormat->currentText().trimmed();
    reimport();
}

void CsvImportDialog::onDayMonthToggled()
{
    if (m_filling)
        return;
    const bool dayFirst = m_dayFirst->isChecked();
    // Changes over only when the button disagrees with the form in force. With dd/MM/yyyy in use
    // and month first picked, false differs from true and the other form becomes the choice.
    if (dayFirst != m_import.dateFormat.startsWith(QLatin1Char('d')))
        m_choices.dateFormat = m_import.otherDateFormat;
    reimport();
}

void CsvImportDialog::onNumberColumnsEdited()
{
    // No columns in the text means no choice, and the importer finds them itself again.
    const QList<int> columns = parseColumnList(m_numberColumns->text());
    if (columns.isEmpty())
        m_choices.mainColumns.reset();
    else
        m_choices.mainColumns = columns;
    // Other columns, another split.
    m_choices.split.reset();
    reimportEditing(m_numberColumns);
}

void CsvImportDialog::onSplitEdited()
{
    static const QRegularExpression split(QStringLiteral("^(\\d{1,2})(?:\\+(\\d))?$"));
    const QRegularExpressionMatch m = split.match(m_split->text().trimmed());
    // "5+1" gives 5 and 1, and "6" gives 6 and 0. "5+" does not match, so both are 0 and the split
    // goes back to the one found while the user is still typing.
    const int main = m.hasMatch() ? m.captured(1).toInt() : 0;
    const int second = m.hasMatch() && m.hasCaptured(2) ? m.captured(2).toInt() : 0;
    if (!m.hasMatch() || main < 1 || main > MaxMainCount || second > MaxSecondCount)
        m_choices.split.reset();
    else
        m_choices.split = PackedSplit{main, second};
    // A second pool read from the field is of the kind found for it.
    if (second > 0 && m_choices.secondKind == SecondPool::None)
        m_choices.secondKind.reset();
    reimportEditing(m_split);
}

void CsvImportDialog::onSecondKindChosen()
{
    const auto kind = SecondPool(m_secondKind->currentIndex());
    m_choices.secondKind = kind;
    // A split chosen earlier would still read a second number from the field, so "5+1" becomes 5
    // and 0 here.
    if (kind == SecondPool::None && m_choices.split)
        m_choices.split->second = 0;
    // A bonus from the same drum has no range of its own, so one chosen before is dropped.
    if (kind == SecondPool::SameDrumBonus)
        m_choices.secondRange.reset();
    reimport();
}

void CsvImportDialog::onSecondNameEdited()
{
    const QString name = m_secondName->text().trimmed();
    // Clearing the box withdraws the name, which is not the same as choosing an empty one.
    if (name.isEmpty())
        m_choices.secondName.reset();
    else
        m_choices.secondName = name;
    reimportEditing(m_secondName);
}

void CsvImportDialog::onErasChosen()
{
    const auto choice = EraChoice(m_eras->currentIndex());
    // Set before reimport(), because showDetected() reads it to decide which entry to select and
    // whether the dates can be edited.
    m_datingEras = choice == EraChoice::FromDates;
    switch (choice) {
    case EraChoice::FromTheData:
        m_choices.eraStarts.reset();
        break;
    case EraChoice::OneSet:
        // An empty list, unlike an unset one, states that there are no era starts: the whole
        // history falls under one set of rules.
        m_choices.eraStarts = QList<QDate>();
        break;
    case EraChoice::FromDates:
        // The dates shown (those found), or the eras from the data until
        // a date is typed.
        m_choices.eraStarts = eraStartsFromText(m_eraDates->text());
        break;
    }
    reimport();
    // Only after reimport(), which enables the box; a disabled one would not take the focus.
    if (m_datingEras)
        m_eraDates->setFocus();
}

void CsvImportDialog::onEraDatesEdited()
{
    // Half-typed dates leave the eras as they were.
    if (const std::optional<QList<QDate>> starts = eraStartsFromText(m_eraDates->text())) {
        // Stored before the import runs. The edited box is passed along so that the dates found do
        // not replace the text under the cursor.
        m_choices.eraStarts = *starts;
        reimportEditing(m_eraDates);
    }
}

void CsvImportDialog::onTopNumberChanged()
{
    // Zero is the entry worded "the highest found", so the limit is withdrawn instead of being set
    // to 0.
    if (m_topNumber->value() == 0)
        m_choices.mainTop.reset();
    else
        m_choices.mainTop = m_topNumber->value();
    reimport();
}

void CsvImportDialog::accept()
{
    // Repeats the condition behind the disabled Import button, for a call that reaches here some
    // other way.
    if (!m_refusal.isEmpty())
        return;
    // When appending, the merged game from showOutcome() is returned and the flag is true; the
    // format box, disabled in that case, is not consulted.
    if (m_appendButton->isChecked())
        m_result = Imported{m_append.game, true, FileFormat::GameFile};
    else
        m_result = Imported{m_import.game, false, newFormat()};
    // Closes the dialog and ends exec(), so the result has to be in place before this call.
    QDialog::accept();
}
