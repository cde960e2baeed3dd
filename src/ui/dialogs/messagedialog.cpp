#include "ui/dialogs/messagedialog.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTextDocument>
#include <QVBoxLayout>

namespace {

// A message wraps at about this many average characters, as desktop
// message boxes do.
constexpr int WrapCharacters = 60;

} // namespace

QPixmap messageKindIcon(const QWidget* widget, MessageKind kind)
{
    QStyle::StandardPixmap which = QStyle::SP_MessageBoxInformation;
    switch (kind) {
    case MessageKind::Information:
        which = QStyle::SP_MessageBoxInformation;
        break;
    case MessageKind::Warning:
        which = QStyle::SP_MessageBoxWarning;
        break;
    case MessageKind::Error:
        which = QStyle::SP_MessageBoxCritical;
        break;
    case MessageKind::Question:
        which = QStyle::SP_MessageBoxQuestion;
        break;
    }
    const int size = widget->style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, widget);
    return widget->style()->standardIcon(which, nullptr, widget).pixmap(size, size);
}

MessageDialog::MessageDialog(const QString& text, MessageKind kind, QWidget* parent)
    : QDialog(parent), m_icon(new QLabel(this)), m_textMsg(new QPlainTextEdit(this)),
      m_exit(new QPushButton(QStringLiteral("E&xit"), this))
{
    setObjectName(QStringLiteral("AMsgbox"));
    setWindowTitle(messageKindTitle(kind));
    m_icon->setObjectName(QStringLiteral("MessageIcon"));
    m_icon->setPixmap(messageKindIcon(this, kind));
    m_icon->setAlignment(Qt::AlignTop);
    m_textMsg->setObjectName(QStringLiteral("TextMsg"));
    m_textMsg->setPlainText(text);
    m_textMsg->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_textMsg->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_textMsg->setFrameShape(QFrame::NoFrame);
    // Reads as the dialog's own text, not as a box to type into.
    m_textMsg->viewport()->setAutoFillBackground(false);
    m_textMsg->setBackgroundVisible(false);
    QPalette p = m_textMsg->palette();
    p.setColor(QPalette::Base, p.color(QPalette::Window));
    m_textMsg->setPalette(p);
    // Read-only also stops pasting, dropping and Enter; Enter then reaches
    // the default button.
    m_textMsg->setReadOnly(true);
    m_textMsg->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_textMsg->installEventFilter(this);
    m_exit->setObjectName(QStringLiteral("AMsgExit"));
    m_exit->setDefault(true);

    // The text's own size, wrapped at a reading width; longer texts scroll.
    const QFontMetrics metrics(m_textMsg->font());
    const int wrap = metrics.averageCharWidth() * WrapCharacters;
    const QRect needed =
        metrics.boundingRect(QRect(0, 0, wrap, 0), Qt::TextWordWrap | Qt::AlignLeft, text);
    // The document's margins, and room for the layout's own rounding of
    // each line, so the text never needs a scroll bar.
    const int margin = 2 * int(m_textMsg->document()->documentMargin());
    const QSize textSize(std::max(needed.width(), metrics.averageCharWidth() * 24) + margin +
                             metrics.averageCharWidth() * 2,
                         std::min(needed.height(), metrics.lineSpacing() * 20) + margin +
                             metrics.lineSpacing() / 2 + 4);
    m_textMsg->setMinimumSize(textSize);

    auto* row = new QHBoxLayout;
    row->addWidget(m_icon);
    row->addWidget(m_textMsg, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_exit);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row, 1);
    layout->addLayout(buttons);
    connect(m_exit, &QPushButton::clicked, this, &QDialog::accept);
    // Opens at the size of its text; the user may make it larger.
    resize(minimumSizeHint());
}

QString MessageDialog::text() const
{
    return m_textMsg->toPlainText();
}

bool MessageDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_textMsg && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // The text can be selected and scrolled, never edited.
        if (key->matches(QKeySequence::Copy) || key->matches(QKeySequence::SelectAll) ||
            key->text().isEmpty())
            return false;
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter ||
            key->key() == Qt::Key_Escape)
            return false;
        QApplication::beep();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
