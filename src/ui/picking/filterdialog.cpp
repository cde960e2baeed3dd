#include "ui/picking/filterdialog.h"

#include "core/common/messages.h"
#include "core/common/numberlist.h"
#include "ui/widgets/look.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// The filters of one or two limits, top to bottom.
enum class LimitKind { Sum, Odd, Low, Run, Decade };
struct LimitRow {
    LimitKind kind;
    const char* name;
    const char* caption; // %1: the highest low number
    bool range;
};
constexpr LimitRow LimitRows[] = {
    {LimitKind::Sum, "FilterSum", "&Sum of the numbers from", true},
    {LimitKind::Odd, "FilterOdd", "&Odd numbers from", true},
    {LimitKind::Low, "FilterLow", "&Low numbers (1-%1) from", true},
    {LimitKind::Run, "FilterRun", "Longest &run of consecutive numbers at most", false},
    {LimitKind::Decade, "FilterDecade", "Most numbers in one &decade at most", false},
};

std::optional<NumberRange> rangeOf(const QCheckBox* on, const QSpinBox* low, const QSpinBox* high)
{
    if (!on->isChecked())
        return std::nullopt;
    return NumberRange{low->value(), high->value()};
}

QString listText(const QList<int>& numbers)
{
    QStringList words;
    for (int n : numbers)
        words << QString::number(n);
    return words.join(QLatin1Char(' '));
}

// The numbers typed in a box, or why they are not numbers of the shape.
Result<QList<int>> readList(const QLineEdit* box, SetShape shape)
{
    if (box->text().trimmed().isEmpty())
        return QList<int>();
    const Result<std::vector<int>> numbers = parseNumberList(box->text(), 1, shape.top);
    if (!numbers)
        return Failure::because(QStringLiteral("Numbers in or out are whole numbers from 1 to %1, "
                                               "each once.")
                                    .arg(shape.top));
    return QList<int>(numbers->begin(), numbers->end());
}

} // namespace

FilterDialog::FilterDialog(const SetFilters& filters, SetShape shape, PastSets past,
                           QWidget* parent)
    : QDialog(parent), m_shape(shape), m_past(std::move(past))
{
    setObjectName(QStringLiteral("FilterDialog"));
    setWindowTitle(QStringLiteral("Set filters"));
    auto* grid = new QGridLayout;
    const int lowestSum = shape.count * (shape.count + 1) / 2;
    const int highestSum = shape.count * shape.top - shape.count * (shape.count - 1) / 2;
    int row = 0;
    for (const LimitRow& r : LimitRows) {
        Limit limit;
        QString caption = QString::fromUtf8(r.caption);
        if (r.kind == LimitKind::Low)
            caption = caption.arg(lowLimit(shape.top));
        limit.on = new QCheckBox(caption, this);
        limit.on->setObjectName(QLatin1String(r.name));
        const int lowest = r.kind == LimitKind::Sum ? lowestSum : r.range ? 0 : 1;
        const int highest = r.kind == LimitKind::Sum ? highestSum : shape.count;
        const auto box = [&](const QString& suffix, int value) {
            auto* spin = new QSpinBox(this);
            spin->setObjectName(QLatin1String(r.name) + suffix);
            spin->setRange(lowest, std::max(lowest, highest));
            spin->setValue(value);
            setLookRole(spin, LookRole::Input);
            connect(spin, &QSpinBox::valueChanged, this, &FilterDialog::recount);
            return spin;
        };
        limit.low = box(QStringLiteral("From"), lowest);
        grid->addWidget(limit.on, row, 0);
        grid->addWidget(limit.low, row, 1);
        if (r.range) {
            limit.high = box(QStringLiteral("To"), highest);
            grid->addWidget(new QLabel(QStringLiteral("to"), this), row, 2);
            grid->addWidget(limit.high, row, 3);
        }
        // A limit's boxes take typing only while it is ticked.
        for (QSpinBox* spin : {limit.low, limit.high})
            if (spin) {
                spin->setEnabled(false);
                connect(limit.on, &QCheckBox::toggled, spin, &QWidget::setEnabled);
            }
        connect(limit.on, &QCheckBox::toggled, this, &FilterDialog::recount);
        const LimitKind kind = r.kind;
        (kind == LimitKind::Sum   ? m_sum
         : kind == LimitKind::Odd ? m_odd
         : kind == LimitKind::Low ? m_low
         : kind == LimitKind::Run ? m_run
                                  : m_decade) = limit;
        ++row;
    }
    const auto listRow = [&](const char* name, const QString& caption) {
        auto* label = new QLabel(caption, this);
        auto* box = new QLineEdit(this);
        box->setObjectName(QLatin1String(name));
        box->setPlaceholderText(QStringLiteral("7 14 21"));
        setLookRole(box, LookRole::Input);
        label->setBuddy(box);
        connect(box, &QLineEdit::textChanged, this, &FilterDialog::recount);
        grid->addWidget(label, row, 0);
        grid->addWidget(box, row, 1, 1, 3);
        ++row;
        return box;
    };
    m_in = listRow("FilterIn", QStringLiteral("Numbers every set must hold (&in)"));
    m_out = listRow("FilterOut", QStringLiteral("Numbers no set may hold (o&ut)"));
    m_notPast = new QCheckBox(QStringLiteral("&Not a past winning combination"), this);
    m_notPast->setObjectName(QStringLiteral("FilterNotPast"));
    connect(m_notPast, &QCheckBox::toggled, this, &FilterDialog::recount);
    grid->addWidget(m_notPast, row, 0, 1, 4);
    grid->setColumnStretch(0, 1);

    m_share = new QLabel(this);
    m_share->setObjectName(QStringLiteral("FilterShare"));
    m_share->setTextFormat(Qt::PlainText);
    m_share->setFrameShape(QFrame::StyledPanel);
    m_share->setMargin(4);
    setLookRole(m_share, LookRole::Display);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_ok = buttons->button(QDialogButtonBox::Ok);
    auto* clear = buttons->addButton(QStringLiteral("&Clear all"), QDialogButtonBox::ResetRole);
    clear->setObjectName(QStringLiteral("FilterClear"));
    connect(clear, &QPushButton::clicked, this, &FilterDialog::clearAll);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(m_share);
    layout->addWidget(buttons);
    load(filters);
    recount();
}

void FilterDialog::load(const SetFilters& f)
{
    const auto put = [](Limit& limit, std::optional<NumberRange> range) {
        limit.on->setChecked(range.has_value());
        if (range) {
            limit.low->setValue(range->low);
            if (limit.high)
                limit.high->setValue(range->high);
        }
    };
    put(m_sum, f.sum);
    put(m_odd, f.odd);
    put(m_low, f.low);
    put(m_run,
        f.longestRun ? std::optional(NumberRange{*f.longestRun, *f.longestRun}) : std::nullopt);
    put(m_decade, f.mostInDecade ? std::optional(NumberRange{*f.mostInDecade, *f.mostInDecade})
                                 : std::nullopt);
    m_in->setText(listText(f.in));
    m_out->setText(listText(f.out));
    m_notPast->setChecked(f.notPast);
}

SetFilters FilterDialog::filters() const
{
    SetFilters f;
    f.sum = rangeOf(m_sum.on, m_sum.low, m_sum.high);
    f.odd = rangeOf(m_odd.on, m_odd.low, m_odd.high);
    f.low = rangeOf(m_low.on, m_low.low, m_low.high);
    if (m_run.on->isChecked())
        f.longestRun = m_run.low->value();
    if (m_decade.on->isChecked())
        f.mostInDecade = m_decade.low->value();
    for (auto [box, list] : {std::pair{m_in, &f.in}, std::pair{m_out, &f.out}})
        if (const Result<QList<int>> numbers = readList(box, m_shape))
            *list = numbers.value();
    f.notPast = m_notPast->isChecked();
    return f;
}

QString FilterDialog::shareText() const
{
    return m_share->text();
}

void FilterDialog::recount()
{
    // A list that does not read keeps the dialog open until it does.
    for (const QLineEdit* box : {m_in, m_out}) {
        const Result<QList<int>> numbers = readList(box, m_shape);
        if (!numbers) {
            m_share->setText(numbers.failure().reason);
            m_ok->setEnabled(false);
            return;
        }
    }
    // 6 of 49 counts in well under a millisecond, the largest game in a
    // quarter of a second: counted here, at each change.
    const Result<FilterShare> share = countKeptSets(filters(), m_shape, m_past);
    m_ok->setEnabled(bool(share));
    m_share->setText(
        share ? filterShareText(share.value()).replace(QStringLiteral("; "), QStringLiteral(";\n"))
              : share.failure().reason);
}

void FilterDialog::clearAll()
{
    load(SetFilters());
    recount();
}

std::optional<SetFilters> FilterDialog::ask(const SetFilters& filters, SetShape shape,
                                            PastSets past, QWidget* parent)
{
    FilterDialog dialog(filters, shape, std::move(past), parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.filters();
}
