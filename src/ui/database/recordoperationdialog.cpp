#include "ui/database/recordoperationdialog.h"

#include "core/common/appstate.h"
#include "core/common/textformat.h"
#include "core/database/recordops.h"
#include "ui/widgets/look.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>

namespace {

// The options in their order (editMode is the index plus one), what the
// prompt asks for each, and the number a fixed operation wants typed; the
// others start from the record picked in the grid.
struct Operation {
    const char* caption;
    const char* prompt;
    const char* fixedValue;
};
constexpr Operation Operations[] = {
    {" Correct", "Type in the record number to correct.", nullptr},
    {" Insert", "Type in 1. Automatic insertion by date.", "1"},
    {" Delete", "Type in the record number to delete.", nullptr},
    {" Sort records", "Type in 6. Sorts all the records by date.", "6"},
};

bool isEnter(const QKeyEvent* key)
{
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

// Digits and editing keys pass; any other character beeps and is dropped.
bool refusedKey(const QKeyEvent* key)
{
    // Pasted text meets the validator; some platforms give Ctrl+V the text "v".
    if (key->matches(QKeySequence::Paste) || key->matches(QKeySequence::Copy) ||
        key->matches(QKeySequence::Cut) || key->matches(QKeySequence::SelectAll))
        return false;
    const QString typed = key->text();
    if (typed.isEmpty() || !typed.at(0).isPrint())
        return false;
    if (typed.size() == 1 && typed.at(0) >= QLatin1Char('0') && typed.at(0) <= QLatin1Char('9'))
        return false;
    return true;
}

} // namespace

RecordOperationDialog::RecordOperationDialog(AppState& state, QWidget* parent)
    : QDialog(parent), m_state(state), m_prompt(new QLabel(QStringLiteral("  "), this)),
      m_recordNumber(new QLineEdit(this)), m_accept(new QPushButton(QStringLiteral("&OK"), this)),
      m_noAccept(new QPushButton(QStringLiteral("&Cancel"), this))
{
    setObjectName(QStringLiteral("InRecNum"));
    setWindowTitle(QStringLiteral("Input "));
    setLookRole(this, LookRole::Panel);

    auto* options = new QGroupBox(QStringLiteral(" Select Option "), this);
    options->setObjectName(QStringLiteral("Frame1"));
    auto* optionList = new QVBoxLayout(options);
    int widestPrompt = 0;
    for (int i = 0; i < int(std::size(Operations)); ++i) {
        const Operation& op = Operations[i];
        auto* option = new QRadioButton(QString::fromUtf8(op.caption), options);
        option->setObjectName(QStringLiteral("CorInsDel%1").arg(i));
        option->installEventFilter(this);
        connect(option, &QRadioButton::clicked, this, [this, i] { onCorInsDelClicked(i); });
        optionList->addWidget(option);
        m_operations[std::size_t(i)] = option;
        widestPrompt = std::max(
            widestPrompt, m_prompt->fontMetrics().horizontalAdvance(QString::fromUtf8(op.prompt)));
    }

    m_prompt->setObjectName(QStringLiteral("Label1"));
    m_prompt->setTextFormat(Qt::PlainText);
    // As wide as the longest prompt, so that choosing an option does not
    // resize the dialog.
    m_prompt->setMinimumWidth(widestPrompt + 2 * m_prompt->margin() + 2);

    m_recordNumber->setObjectName(QStringLiteral("CurVal"));
    // A game may hold more draws than the 2000 of a .LTO database.
    const int digits = recordDigits(m_state.game.drawCount());
    m_recordNumber->setMaxLength(digits);
    m_recordNumber->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_recordNumber->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this));
    setLookRole(m_recordNumber, LookRole::Input);
    m_recordNumber->installEventFilter(this);
    // Room for its digits and a little more, not for a line of text.
    const QMargins margins = m_recordNumber->textMargins();
    m_recordNumber->setFixedWidth(
        m_recordNumber->fontMetrics().horizontalAdvance(QString(digits + 1, QLatin1Char('0'))) +
        margins.left() + margins.right() + 2 * style()->pixelMetric(QStyle::PM_DefaultFrameWidth) +
        8);

    m_accept->setObjectName(QStringLiteral("Accept"));
    m_noAccept->setObjectName(QStringLiteral("NoAccept"));
    m_accept->setAutoDefault(true);
    m_noAccept->setAutoDefault(true);
    connect(m_accept, &QPushButton::clicked, this, &RecordOperationDialog::onAcceptClicked);
    connect(m_noAccept, &QPushButton::clicked, this, &RecordOperationDialog::onNoAcceptClicked);

    auto* answer = new QHBoxLayout;
    answer->addWidget(m_recordNumber);
    answer->addStretch();
    answer->addWidget(m_accept);
    answer->addWidget(m_noAccept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(options);
    layout->addWidget(m_prompt);
    layout->addStretch();
    layout->addLayout(answer);

    setTabOrder(m_operations[0], m_recordNumber);
    setTabOrder(m_recordNumber, m_accept);
    setTabOrder(m_accept, m_noAccept);

    // Nothing is pending until the user confirms.
    m_state.correctRecNum = 0;
    m_operations[0]->setChecked(true);
    onCorInsDelClicked(0);
}

void RecordOperationDialog::run(AppState& state, QWidget* parent)
{
    RecordOperationDialog prompt(state, parent);
    prompt.exec();
}

void RecordOperationDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    m_recordNumber->setFocus();
}

bool RecordOperationDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn && watched == m_recordNumber) {
        QTimer::singleShot(0, m_recordNumber, &QLineEdit::selectAll);
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    if (isEnter(key)) {
        if (watched == m_recordNumber)
            m_accept->setFocus(Qt::TabFocusReason);
        else
            m_recordNumber->setFocus(Qt::TabFocusReason);
        return true;
    }
    if (refusedKey(key)) {
        QApplication::beep();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void RecordOperationDialog::onCorInsDelClicked(int i)
{
    m_state.editMode = RecordOperation(i + 1);
    const Operation& op = Operations[i];
    m_prompt->setText(QString::fromUtf8(op.prompt));
    if (op.fixedValue)
        m_recordNumber->setText(QLatin1String(op.fixedValue));
    else
        m_recordNumber->setText(
            m_state.selectedRecNum == 0 ? QString() : QString::number(m_state.selectedRecNum));
}

void RecordOperationDialog::onAcceptClicked()
{
    const int v = leadingValue(m_recordNumber->text());
    switch (m_state.editMode) {
    case RecordOperation::Correct:
    case RecordOperation::Delete:
        m_state.correctRecNum = v;
        break;
    case RecordOperation::Insert:
        if (v == 1)
            m_state.correctRecNum = 1;
        break;
    case RecordOperation::Sort:
        if (v == 6)
            m_state.correctRecNum = 1;
        break;
    case RecordOperation::None:
        break;
    }
    if (m_state.correctRecNum == 0)
        m_state.editMode = RecordOperation::None;
    m_state.selectedRecNum = 0;
    accept();
}

void RecordOperationDialog::onNoAcceptClicked()
{
    reject();
}

void RecordOperationDialog::reject()
{
    m_state.editMode = RecordOperation::None;
    m_state.correctRecNum = 0;
    m_state.selectedRecNum = 0;
    QDialog::reject();
}
