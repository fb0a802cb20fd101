/*
 * Lets the user choose an index and type a value, and moves the caller's own table to match at
 * each change, not only on OK. A choice in IndexCombo goes through onIndexChosen, which reorders
 * the table and then runs SearchValueChange; typing runs SearchValueChange directly. The grid
 * follows through source_, which is bound to the same table. Each combo item keeps the index name
 * as its data, so the text shown can be replaced without losing the name.
 */
#include "IndexSearchForm.h"

#include "DBGrid.h"
#include "platform/db/cursor/DbDataSource.h"
#include "platform/db/cursor/DbTable.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

// The data source is a child of the form and goes with it; the table belongs to someone else and
// is held by a QPointer, which the methods test before use.
IndexSearchForm::IndexSearchForm(DbTable* table, QWidget* parent)
    : QDialog(parent), table_(table), source_(new DbDataSource(this)) {
    setObjectName(QStringLiteral("IndexSearchForm"));
    setWindowTitle(tr("Search by Index"));

    auto* group = new QGroupBox(tr("Search"), this);
    IndexCombo = new QComboBox(group);
    IndexCombo->setObjectName(QStringLiteral("IndexCombo"));
    SearchValue = new QLineEdit(group);
    SearchValue->setObjectName(QStringLiteral("SearchValue"));
    auto* fields = new QFormLayout(group);
    fields->addRow(tr("Search &by:"), IndexCombo);
    fields->addRow(tr("&Value:"), SearchValue);

    Grid = new DBGrid(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->view()->setAccessibleName(tr("Records in index order"));
    Grid->setOptions(DBGrid::Options(DBGrid::TitleRow) | DBGrid::Indicator | DBGrid::ColumnResize |
                     DBGrid::Lines | DBGrid::ConfirmDelete);
    Grid->view()->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->view()->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QPalette palette = Grid->view()->palette();
    palette.setColor(QPalette::Base, Qt::white);
    // The chosen row stays marked while the value edit has the focus.
    palette.setColor(QPalette::Inactive, QPalette::Highlight,
                     palette.color(QPalette::Active, QPalette::Highlight));
    palette.setColor(QPalette::Inactive, QPalette::HighlightedText,
                     palette.color(QPalette::Active, QPalette::HighlightedText));
    Grid->view()->setPalette(palette);

    OKButton = new QPushButton(tr("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    // Enter in the value edit presses this button and accepts the record the table is on.
    OKButton->setDefault(true);
    CancelButton = new QPushButton(tr("Cancel"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKButton);
    buttons->addWidget(CancelButton);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(Grid, 1);
    layout->addLayout(buttons);

    // The name goes in twice, as text and as data: setFieldTitles changes the text, while the
    // lookups read the data.
    if (const DbTableDef* def = table_ ? table_->definition() : nullptr)
        for (const DbIndexDef& index : def->indexes)
            IndexCombo->addItem(index.name, index.name);
    // Done before the combo is connected, so showing the index the table already has does not set
    // it again or move the table.
    if (table_)
        setIndexName(table_->indexName());
    source_->setDataSet(table_);
    Grid->setDataSource(source_);

    connect(IndexCombo, &QComboBox::currentIndexChanged, this, &IndexSearchForm::onIndexChosen);
    connect(SearchValue, &QLineEdit::textEdited, this, &IndexSearchForm::SearchValueChange);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
    SearchValue->setFocus();
}

// Compares with the item data, ignoring case, so titles play no part. An unknown name leaves the
// choice as it is. Once the constructor is done, a changed choice also runs onIndexChosen and so
// reorders the table.
void IndexSearchForm::setIndexName(const QString& name) {
    const int at = IndexCombo->findData(name, Qt::UserRole, Qt::MatchFixedString);
    if (at >= 0)
        IndexCombo->setCurrentIndex(at);
}

QString IndexSearchForm::indexName() const {
    return IndexCombo->currentData().toString();
}

void IndexSearchForm::setFieldTitles(const QHash<QString, QString>& titles) {
    const DbTableDef* def = table_ ? table_->definition() : nullptr;
    for (int i = 0; def && i < IndexCombo->count(); ++i) {
        const DbIndexDef* index = def->index(IndexCombo->itemData(i).toString());
        // For an index on "CustNo;OrderDate" the title is looked up under "CustNo"; without one,
        // the item shows the index name again. Changing the text leaves the current choice alone,
        // so the table is not reordered.
        const QString field = index && !index->fields.isEmpty() ? index->fields.first() : QString();
        IndexCombo->setItemText(i, titles.value(field, IndexCombo->itemData(i).toString()));
    }
}

void IndexSearchForm::onIndexChosen(int at) {
    if (!table_ || at < 0)
        return;
    // The order must change first: the search reads the leading field from the table's current
    // index. The value already typed is then sought again under the new order.
    table_->setIndexName(IndexCombo->itemData(at).toString());
    SearchValueChange();
}

void IndexSearchForm::SearchValueChange() {
    if (!table_ || !table_->isActive())
        return;
    // Only the first field of the index counts: "CustNo;OrderDate" gives "CustNo". The value typed
    // is the key for that field alone.
    const QString leading = table_->indexFieldNames().section(QLatin1Char(';'), 0, 0).trimmed();
    const QString value = upperCaseFields_.contains(leading, Qt::CaseInsensitive)
                              ? SearchValue->text().toUpper()
                              : SearchValue->text();
    // A failed read leaves the table where it was; the grid shows it as it is.
    if (value.isEmpty())
        table_->first();
    else
        table_->findNearest({value});
}
