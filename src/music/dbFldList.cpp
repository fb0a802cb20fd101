/*
 * Shows a list of named fields with tick boxes and hands back which of them are ticked. Adding a
 * field stores its entry in fields_ and appends a row to CheckList at the same position. Clicks,
 * the space bar and the context menu change only the rows' check states, and choices() joins rows
 * and entries again by position. Until then fields_ keeps the flags it was given, so the rows
 * alone hold the current ticks.
 */
#include "dbFldList.h"

#include "platform/widgets/DesignSize.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace {

// A 12 pixel box in a 16 pixel row leaves (16 - 12) / 2 = 2 pixels above and below it.
constexpr int kRowHeight = 16;

// Draws each item's box with a blue tick in place of the style's check mark.
class BlueCheckDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem text(option);
        initStyleOption(&text, index);
        // The item has a check state, so initStyleOption asked for the style's own check mark;
        // without clearing the flag both marks would be drawn.
        text.features &= ~QStyleOptionViewItem::HasCheckIndicator;
        const QRect box(option.rect.left() + 2, option.rect.top() + (option.rect.height() - 12) / 2,
                        12, 12);
        // For a row starting at x = 0 the box covers pixels 2 to 13, right() is 13, and the text
        // starts at 18.
        text.rect.setLeft(box.right() + 5);
        // The base class fills the option again from the index it gets. An invalid index supplies
        // no data, so the text set above stays and the check flag stays off.
        QStyledItemDelegate::paint(painter, text, QModelIndex());
        painter->save();
        // Repaints the strip left of the text, so the box stands on the list's base colour on a
        // selected row too.
        painter->fillRect(option.rect.left(), option.rect.top(),
                          text.rect.left() - option.rect.left(), option.rect.height(),
                          option.palette.base());
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(QPen(option.palette.color(QPalette::Text), 1));
        painter->setBrush(Qt::white);
        // The half pixel puts the 1 pixel pen on pixel centres; with antialiasing on, the outline
        // would otherwise blur over two pixels.
        painter->drawRect(QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5));
        if (index.data(Qt::CheckStateRole).toInt() == Qt::Checked) {
            QPainterPath tick;
            tick.moveTo(box.left() + 2.5, box.top() + 6.0);
            tick.lineTo(box.left() + 5.0, box.top() + 9.0);
            tick.lineTo(box.left() + 9.5, box.top() + 3.0);
            painter->setPen(QPen(Qt::blue, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            painter->setBrush(Qt::NoBrush);
            painter->drawPath(tick);
        }
        painter->restore();
    }

    // The extra width makes room for the 18 pixels that paint() keeps before the text. The height
    // is fixed, whatever the font would ask for.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return {QStyledItemDelegate::sizeHint(option, index).width() + 19, kRowHeight};
    }
};

} // namespace

TfrmFieldList::TfrmFieldList(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("frmFieldList"));
    setWindowTitle(tr("Fields to Display"));

    LabelHeading = new QLabel(tr("\"Checked\" fields will be displayed"), this);
    LabelHeading->setObjectName(QStringLiteral("LabelHeading"));

    CheckList = new QListWidget(this);
    CheckList->setObjectName(QStringLiteral("CheckList"));
    CheckList->setAccessibleName(LabelHeading->text());
    CheckList->setMinimumSize(253, 241);
    CheckList->setItemDelegate(new BlueCheckDelegate(CheckList));
    CheckList->setUniformItemSizes(true);
    CheckList->setContextMenuPolicy(Qt::CustomContextMenu);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    QAction* all = PopupMenu1->addAction(tr("Select All Fields"));
    all->setObjectName(QStringLiteral("mnuSelectAll"));
    QAction* none = PopupMenu1->addAction(tr("De-select (uncheck) All Fields"));
    none->setObjectName(QStringLiteral("mnuDeselectAll"));
    connect(all, &QAction::triggered, this, &TfrmFieldList::SelectAllClick);
    connect(none, &QAction::triggered, this, &TfrmFieldList::DeselectAllClick);
    // A scroll area reports this position in its viewport's coordinates, so the viewport has to do
    // the mapping, not the list.
    connect(CheckList, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        PopupMenu1->popup(CheckList->viewport()->mapToGlobal(at));
    });
    // A click anywhere on a row, or the space bar, toggles it, as on a check list.
    connect(CheckList, &QListWidget::itemClicked, this, &TfrmFieldList::toggle);
    // Lets eventFilter() see the list's key presses before the list handles them.
    CheckList->installEventFilter(this);

    BtnOK = new QPushButton(tr("&OK"), this);
    BtnOK->setObjectName(QStringLiteral("BtnOK"));
    SetDesignWidth(BtnOK, 75);
    BtnOK->setDefault(true);
    connect(BtnOK, &QPushButton::clicked, this, &QDialog::accept);

    BtnCancel = new QPushButton(tr("&Cancel"), this);
    BtnCancel->setObjectName(QStringLiteral("BtnCancel"));
    SetDesignWidth(BtnCancel, 75);
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 8, 12, 12);
    layout->addWidget(LabelHeading);
    layout->addWidget(CheckList);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BtnOK);
    buttons->addWidget(BtnCancel);
    layout->addLayout(buttons);
    FixDesignSize(this, {277, 319});
}

void TfrmFieldList::addField(const GridFieldList::FieldChoice& field) {
    fields_.append(field);
    // Giving the list as parent appends the item at the end and makes the list its owner, which
    // keeps row and fields_ index equal.
    auto* item = new QListWidgetItem(field.name, CheckList);
    // ItemIsUserCheckable is left out on purpose: with it a click on the box would be toggled by
    // the delegate and again by toggle(), ending where it began.
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    item->setCheckState(field.checked ? Qt::Checked : Qt::Unchecked);
}

// Needs exactly one row for each entry of fields_, in the same order; sorting, removing or
// inserting rows directly in CheckList would break the match.
QVector<GridFieldList::FieldChoice> TfrmFieldList::choices() const {
    QVector<GridFieldList::FieldChoice> result = fields_;
    for (int i = 0; i < result.size(); ++i)
        result[i].checked = CheckList->item(i)->checkState() == Qt::Checked;
    return result;
}

void TfrmFieldList::SelectAllClick() {
    checkAll(true);
}

void TfrmFieldList::DeselectAllClick() {
    checkAll(false);
}

bool TfrmFieldList::eventFilter(QObject* watched, QEvent* event) {
    if (watched == CheckList && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space) {
        toggle(CheckList->currentItem());
        // Consuming the key keeps the list from also applying its own space bar handling to the
        // current row.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// The item is null when space is pressed while the list has no current row; nothing happens then.
void TfrmFieldList::toggle(QListWidgetItem* item) {
    if (item)
        item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

// Changing a check state in code does not emit itemClicked, so toggle() is not run for these rows.
void TfrmFieldList::checkAll(bool checked) {
    for (int i = 0; i < CheckList->count(); ++i)
        CheckList->item(i)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}
