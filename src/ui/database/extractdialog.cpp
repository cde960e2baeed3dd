#include "ui/database/extractdialog.h"

#include "core/common/appstate.h"
#include "core/common/helptexts.h"
#include "core/common/prompter.h"
#include "core/common/textformat.h"
#include "core/database/recordops.h"
#include "ui/frame/childwindow.h"
#include "ui/frame/services.h"
#include "ui/widgets/look.h"
#include "ui/widgets/numberbox.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedLayout>
#include <QVBoxLayout>

ExtractDialog::ExtractDialog(AppState& state, Services& services, WindowHost& host, QWidget* parent)
    : QDialog(parent), m_state(state), m_services(services),
      m_lowRecNo(new NumberBox(recordDigits(state.game.drawCount()), this)),
      m_highRecNo(new NumberBox(recordDigits(state.game.drawCount()), this)),
      m_extractRecs(new QPushButton(QStringLiteral("Extract Records"), this)),
      m_help(new QPushButton(QStringLiteral("Quick &Help"), this)),
      m_exit(new QPushButton(QStringLiteral("&Cancel"), this)),
      m_helpText(new QPlainTextEdit(this)), m_rangeOrHelp(new QStackedLayout)
{
    setObjectName(QStringLiteral("Extract"));
    setWindowTitle(QStringLiteral("Extract"));
    setLookRole(this, LookRole::Panel);
    host.setFrameCaption(QStringLiteral("Extract"));

    auto* range = new QGroupBox(QStringLiteral("Extract records from between two dates."), this);
    range->setObjectName(QStringLiteral("Frame1"));
    auto* rows = new QGridLayout(range);
    struct Row {
        NumberBox* box;
        const char* name;
        const char* labelName;
        const char* caption;
    };
    int row = 0;
    for (const Row& r : {Row{m_lowRecNo, "LowRecNo", "Label1", " Starting record number (Low)"},
                         Row{m_highRecNo, "HighRecNo", "Label2", " Ending record number (High)"}}) {
        r.box->setObjectName(QLatin1String(r.name));
        auto* label = new QLabel(QString::fromUtf8(r.caption), range);
        label->setObjectName(QLatin1String(r.labelName));
        rows->addWidget(label, row, 0);
        rows->addWidget(r.box, row, 1);
        ++row;
    }
    rows->setColumnStretch(0, 1);
    m_lowRecNo->setNextFocus(m_highRecNo);
    m_highRecNo->setNextFocus(m_extractRecs);

    m_helpText->setObjectName(QStringLiteral("ETextBox"));
    m_helpText->setReadOnly(true);
    setLookRole(m_helpText, LookRole::Display);
    m_helpText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_helpText->installEventFilter(this);
    // The help takes the place of the range boxes; it does not size the dialog.
    m_helpText->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);

    // The buttons lie in their panel, so nothing is drawn on top of them.
    auto* band = new QFrame(this);
    band->setObjectName(QStringLiteral("Label3"));
    setLookRole(band, LookRole::Panel);
    auto* buttons = new QHBoxLayout(band);
    buttons->addStretch();
    m_extractRecs->setObjectName(QStringLiteral("EExtractRecs"));
    m_help->setObjectName(QStringLiteral("EHelp"));
    m_exit->setObjectName(QStringLiteral("EExit"));
    for (QPushButton* b : {m_extractRecs, m_help, m_exit}) {
        b->setAutoDefault(true);
        buttons->addWidget(b);
    }
    buttons->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(m_rangeOrHelp, 1);
    m_rangeOrHelp->addWidget(range);
    m_rangeOrHelp->addWidget(m_helpText);
    layout->addWidget(band);
    setTabOrder(m_lowRecNo, m_highRecNo);
    setTabOrder(m_highRecNo, m_extractRecs);
    setTabOrder(m_extractRecs, m_help);
    setTabOrder(m_help, m_exit);

    const int records = m_state.game.drawCount();
    showDefault(m_lowRecNo, 1);
    showDefault(m_highRecNo, records);
    m_lowRec = 1;
    m_highRec = records;

    connect(m_lowRecNo, &NumberBox::left, this, &ExtractDialog::onLowRecNoLeft);
    connect(m_highRecNo, &NumberBox::left, this, &ExtractDialog::onHighRecNoLeft);
    connect(m_extractRecs, &QPushButton::clicked, this, &ExtractDialog::onEExtractRecsClicked);
    connect(m_help, &QPushButton::clicked, this, &ExtractDialog::onEHelpClicked);
    connect(m_exit, &QPushButton::clicked, this, &QDialog::reject);
}

bool ExtractDialog::run(AppState& state, Services& services, WindowHost& host, QWidget* parent)
{
    ExtractDialog dialog(state, services, host, parent);
    return dialog.exec() == QDialog::Accepted;
}

bool ExtractDialog::eventFilter(QObject* watched, QEvent* event)
{
    // The help text is read-only; keys are dropped without a beep.
    if (watched == m_helpText && event->type() == QEvent::KeyPress)
        return true;
    return QDialog::eventFilter(watched, event);
}

void ExtractDialog::showDefault(NumberBox* box, int n)
{
    box->setText(rightAlign(QString::number(n), box->maxLength()));
}

void ExtractDialog::onLowRecNoLeft()
{
    if (m_lowRecNo->text().isEmpty())
        showDefault(m_lowRecNo, 1);
    if (auto f = checkExtractLow(m_lowRecNo->value(), m_state.game.drawCount())) {
        m_services.prompter.showMessage(f->message, f->param1, f->param2);
        showDefault(m_lowRecNo, 1);
        m_lowRecNo->setFieldCleared(false);
    }
    if (m_lowRecNo->fieldCleared()) {
        showDefault(m_lowRecNo, m_lowRecNo->value());
        m_lowRecNo->setFieldCleared(false);
    }
    m_lowRec = m_lowRecNo->value();
}

void ExtractDialog::onHighRecNoLeft()
{
    const int records = m_state.game.drawCount();
    if (m_highRecNo->value() == 0)
        showDefault(m_highRecNo, records);
    if (m_lowRecNo->value() == 0)
        showDefault(m_lowRecNo, 1);
    if (auto f = checkExtractHigh(m_highRecNo->value(), m_lowRec, records)) {
        m_services.prompter.showMessage(f->message, f->param1, f->param2);
        showDefault(m_highRecNo, records);
        m_highRecNo->setFieldCleared(false);
    }
    m_highRec = m_highRecNo->value();
    if (m_highRecNo->fieldCleared()) {
        showDefault(m_highRecNo, m_highRec);
        m_highRecNo->setFieldCleared(false);
    }
}

void ExtractDialog::onEExtractRecsClicked()
{
    NumberBox::commitFocused(this);
    Result<Game> extracted = extractGame(m_state.game, m_lowRec, m_highRec);
    if (!extracted) {
        const Failure& f = extracted.failure();
        m_services.prompter.showMessage(f.message, f.param1, f.param2);
        return;
    }
    // The copy is complete before the game in memory is replaced: a new
    // file of the same format, never saved.
    m_state.game = std::move(extracted).value();
    m_state.fileName = QStringLiteral("extract") + (m_state.format == FileFormat::GameFile
                                                        ? formatExtension(m_state.format)
                                                        : QStringLiteral(".lto"));
    m_state.changed = true;
    m_state.selectedRecNum = 0;
    accept();
}

void ExtractDialog::onEHelpClicked()
{
    if (m_helpText->isHidden()) {
        m_help->setText(QStringLiteral("Close &Help"));
        m_helpText->setPlainText(helpText(HelpText::Extract));
        m_rangeOrHelp->setCurrentWidget(m_helpText);
        m_helpText->setFocus();
    } else {
        m_help->setText(QStringLiteral("Quick &Help"));
        m_rangeOrHelp->setCurrentIndex(0);
    }
}
