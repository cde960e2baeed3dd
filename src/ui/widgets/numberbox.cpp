#include "ui/widgets/numberbox.h"

#include "core/common/textformat.h"
#include "ui/widgets/characterfilter.h"
#include "ui/widgets/look.h"

#include <QApplication>
#include <QKeyEvent>
#include <QStyle>

NumberBox::NumberBox(int maxLength, QWidget* parent) : QLineEdit(parent)
{
    setMaxLength(maxLength);
    // Digits, after any spaces the box right-aligns with; nothing else, not
    // even a pasted line end.
    setValidator(new CharacterFilter(
        [](QStringView text) {
            qsizetype i = 0;
            while (i < text.size() && text[i] == u' ')
                ++i;
            for (; i < text.size(); ++i)
                if (text[i] < u'0' || text[i] > u'9')
                    return false;
            return true;
        },
        this));
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setInput(true);
}

void NumberBox::setInput(bool input)
{
    setReadOnly(!input);
    setLookRole(this, input ? LookRole::Input : LookRole::Display);
}

QSize NumberBox::sizeHint() const
{
    const QSize line = QLineEdit::sizeHint();
    const QMargins text = textMargins();
    const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
    const int digits = fontMetrics().horizontalAdvance(QLatin1Char('0')) * (maxLength() + 1);
    return {digits + text.left() + text.right() + 2 * frame + 6, line.height()};
}

QSize NumberBox::minimumSizeHint() const
{
    return sizeHint();
}

int NumberBox::value() const
{
    return leadingValue(text());
}

void NumberBox::showValue(int n)
{
    showAligned(formatPicture(n, u"#####"));
}

void NumberBox::showAligned(const QString& t)
{
    setText(rightAlign(t, maxLength()));
}

void NumberBox::commitFocused(QWidget* window)
{
    auto* box = qobject_cast<NumberBox*>(QApplication::focusWidget());
    if (box && window && window->isAncestorOf(box) && !box->m_inLeave)
        box->runLeaveCheck();
}

void NumberBox::runLeaveCheck()
{
    m_inLeave = true;
    emit left();
    // Checked and reformatted: the next key typed after entering by Tab
    // replaces the text again.
    m_fieldCleared = false;
    m_inLeave = false;
}

void NumberBox::mousePressEvent(QMouseEvent* event)
{
    if (!isReadOnly()) {
        clear();
        m_fieldCleared = true;
    }
    QLineEdit::mousePressEvent(event);
}

void NumberBox::keyPressEvent(QKeyEvent* event)
{
    if (isReadOnly()) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        event->accept();
        if (m_next)
            m_next->setFocus(Qt::TabFocusReason);
        emit enterPressed();
        return;
    }
    if (event->matches(QKeySequence::Paste) || event->matches(QKeySequence::Copy) ||
        event->matches(QKeySequence::SelectAll)) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    const QString typed = event->text();
    const bool editKey = key == Qt::Key_Backspace || key == Qt::Key_Delete;
    if (!editKey) {
        if (typed.isEmpty() || !typed.at(0).isPrint()) {
            QLineEdit::keyPressEvent(event); // navigation keys
            return;
        }
        if (typed.size() != 1 || typed.at(0) < QLatin1Char('0') || typed.at(0) > QLatin1Char('9')) {
            QApplication::beep();
            event->accept();
            return;
        }
    }
    if (!m_fieldCleared) {
        clear();
        m_fieldCleared = true;
    }
    QLineEdit::keyPressEvent(event);
}

void NumberBox::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    // A modal message opened by the check itself takes the focus too; the
    // check must not run again for it.
    if (m_inLeave || event->reason() == Qt::ActiveWindowFocusReason ||
        event->reason() == Qt::PopupFocusReason)
        return;
    runLeaveCheck();
}

namespace {

// Drops every double quote from typed, pasted or dropped text.
class QuoteDropValidator final : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int& pos) const override
    {
        const qsizetype before = input.left(pos).count(QLatin1Char('"'));
        input.remove(QLatin1Char('"'));
        pos -= int(before);
        return Acceptable;
    }
};

} // namespace

void refuseQuotes(QLineEdit* box)
{
    box->setValidator(new QuoteDropValidator(box));
}
