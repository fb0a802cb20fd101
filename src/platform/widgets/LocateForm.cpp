/*
 * Searches the data source's table for a value in one field and leaves the table on the record
 * found, which OK then accepts. Both Find buttons end in find, which builds the locate options
 * from the check box and radios, calls the table and shows the outcome in MessageLabel. found_
 * carries the state between presses: a hit sets it and enables OK, and a change to the value,
 * field, case or match type clears both through resetSearch. The search works on the table itself,
 * so whatever displays that table moves along.
 */
#include "LocateForm.h"

#include "QxApplication.h"

#include "platform/db/cursor/DbDataSource.h"
#include "platform/db/cursor/DbTable.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

QPushButton* makeButton(const QString& text, const QString& name, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    // Buttons in a dialog are auto-default unless told otherwise, and one that gets the focus
    // would take over as the default. Turning this off keeps Find Next as the default button.
    button->setAutoDefault(false);
    return button;
}

QRadioButton* makeRadio(const QString& text, const QString& name, QWidget* parent) {
    auto* radio = new QRadioButton(text, parent);
    radio->setObjectName(name);
    return radio;
}

} // namespace

LocateForm::LocateForm(DbDataSource* source, QWidget* parent) : QDialog(parent), source_(source) {
    setObjectName(QStringLiteral("LocateForm"));
    setWindowTitle(tr("Locate Field Value"));

    SearchValue = new QLineEdit(this);
    SearchValue->setObjectName(QStringLiteral("SearchValue"));
    FieldNameCombo = new QComboBox(this);
    FieldNameCombo->setObjectName(QStringLiteral("FieldNameCombo"));
    // The field list is read once, here; without a data set the combo stays empty.
    if (DbTable* table = source_ ? source_->dataSet() : nullptr)
        for (const DbFieldDef& field : table->fields())
            FieldNameCombo->addItem(field.name);
    CaseSensitiveCheckBox = new QCheckBox(tr("Case sensitive"), this);
    CaseSensitiveCheckBox->setObjectName(QStringLiteral("CaseSensitiveCheckBox"));

    auto* matchBox = new QGroupBox(tr("Match type"), this);
    ExactMatchRadio = makeRadio(tr("Exact match"), QStringLiteral("ExactMatchRadio"), matchBox);
    PartialBeginningRadio = makeRadio(tr("Partial match at beginning"),
                                      QStringLiteral("PartialBeginningRadio"), matchBox);
    PartialAnywhereRadio =
        makeRadio(tr("Partial match anywhere"), QStringLiteral("PartialAnywhereRadio"), matchBox);
    auto* matchLayout = new QVBoxLayout(matchBox);
    matchLayout->addWidget(ExactMatchRadio);
    matchLayout->addWidget(PartialBeginningRadio);
    matchLayout->addWidget(PartialAnywhereRadio);
    // The radios share matchBox as their parent, so checking one unchecks the others and one of
    // them stays checked. matchType relies on that.
    PartialAnywhereRadio->setChecked(true);

    MessageLabel = new QLabel(this);
    MessageLabel->setObjectName(QStringLiteral("MessageLabel"));
    MessageLabel->setWordWrap(true);

    FindFirstButton = makeButton(tr("Find &First"), QStringLiteral("FindFirstButton"), this);
    FindNextButton = makeButton(tr("Find &Next"), QStringLiteral("FindNextButton"), this);
    FindNextButton->setDefault(true);
    OKButton = makeButton(tr("OK"), QStringLiteral("OKButton"), this);
    // Accepting makes sense only on a record that was found, so OK waits for the first hit in
    // find.
    OKButton->setEnabled(false);
    CancelButton = makeButton(tr("Cancel"), QStringLiteral("CancelButton"), this);

    auto* form = new QFormLayout;
    form->addRow(tr("Field &value:"), SearchValue);
    form->addRow(tr("&Search in field:"), FieldNameCombo);
    form->addRow(QString(), CaseSensitiveCheckBox);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(FindFirstButton);
    buttons->addWidget(FindNextButton);
    buttons->addStretch();
    buttons->addWidget(OKButton);
    buttons->addWidget(CancelButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(matchBox);
    layout->addWidget(MessageLabel);
    layout->addLayout(buttons);

    connect(FindFirstButton, &QPushButton::clicked, this, &LocateForm::FindFirstClick);
    connect(FindNextButton, &QPushButton::clicked, this, &LocateForm::FindNextClick);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
    // A changed question starts the search again from the beginning.
    connect(SearchValue, &QLineEdit::textEdited, this, &LocateForm::resetSearch);
    // Unlike textEdited, which is emitted for the user's typing only, these signals also come from
    // changes made in code, so setFieldName, setMatchType and setCaseSensitive reset the search
    // when they change something.
    connect(FieldNameCombo, &QComboBox::currentIndexChanged, this, &LocateForm::resetSearch);
    connect(CaseSensitiveCheckBox, &QCheckBox::toggled, this, &LocateForm::resetSearch);
    // Switching from one radio to another emits toggled twice, once for each; running resetSearch
    // again does no harm.
    for (QRadioButton* radio : {ExactMatchRadio, PartialBeginningRadio, PartialAnywhereRadio})
        connect(radio, &QRadioButton::toggled, this, &LocateForm::resetSearch);
    SearchValue->setFocus();
}

QString LocateForm::notFoundText() {
    return tr("Field value not found.");
}

// Matches whole names without regard to case. A name that is not in the list leaves the current
// field chosen.
void LocateForm::setFieldName(const QString& name) {
    const int at = FieldNameCombo->findText(name, Qt::MatchFixedString);
    if (at >= 0)
        FieldNameCombo->setCurrentIndex(at);
}

QString LocateForm::fieldName() const {
    return FieldNameCombo->currentText();
}

void LocateForm::setMatchType(MatchType type) {
    switch (type) {
    case MatchType::Exact:
        ExactMatchRadio->setChecked(true);
        break;
    case MatchType::PartialAtBeginning:
        PartialBeginningRadio->setChecked(true);
        break;
    case MatchType::PartialAnywhere:
        PartialAnywhereRadio->setChecked(true);
        break;
    }
}

LocateForm::MatchType LocateForm::matchType() const {
    if (ExactMatchRadio->isChecked())
        return MatchType::Exact;
    // With neither of the first two checked, the third must be, so it needs no test of its own.
    return PartialBeginningRadio->isChecked() ? MatchType::PartialAtBeginning
                                              : MatchType::PartialAnywhere;
}

void LocateForm::setCaseSensitive(bool sensitive) {
    CaseSensitiveCheckBox->setChecked(sensitive);
}

bool LocateForm::FindFirstClick() {
    return find(false);
}

bool LocateForm::FindNextClick() {
    // Before the first hit found_ is false and this does the same as Find First; afterwards the
    // search goes on from the record found. After a changed question it starts over in the same
    // way.
    return find(found_);
}

int LocateForm::options() const {
    // The flags add up: with the box unchecked and a match anywhere, the result is
    // LocateCaseInsensitive | LocateAnywhere. An exact match adds no flag, so an exact,
    // case-sensitive search passes 0.
    int result = CaseSensitiveCheckBox->isChecked() ? 0 : DbTable::LocateCaseInsensitive;
    switch (matchType()) {
    case MatchType::Exact:
        break;
    case MatchType::PartialAtBeginning:
        result |= DbTable::LocatePartialKey;
        break;
    case MatchType::PartialAnywhere:
        result |= DbTable::LocateAnywhere;
        break;
    }
    return result;
}

bool LocateForm::find(bool fromNext) {
    DbTable* table = source_ ? source_->dataSet() : nullptr;
    if (!table || !table->isActive()) {
        MessageLabel->setText(tr("The table is not open."));
        return false;
    }
    // For a field listed in upperCaseFields_, "ab12" is sought as "AB12", so that a case-sensitive
    // search can still match the stored capitals.
    const QString value = upperCaseFields_.contains(fieldName(), Qt::CaseInsensitive)
                              ? SearchValue->text().toUpper()
                              : SearchValue->text();
    if (!table->locate(fieldName(), value, options(), fromNext)) {
        // The table stays where it was. Not finding leaves no error; a failed read
        // (a lost connection) is reported as what it is.
        const ShownText error = table->lastReport();
        MessageLabel->setText(error.isEmpty() ? notFoundText() : QString());
        if (!error.isEmpty())
            ReportError(error);
        // found_ and OK keep their state here. When Find Next runs out of matches after an earlier
        // hit, the table is still on that record and the user can accept it.
        return false;
    }
    found_ = true;
    OKButton->setEnabled(true);
    // Shows the whole record, not just the field searched, so the user can tell similar hits
    // apart. Values come in field order, as in "17 | Smith | Oslo"; an empty one keeps its place
    // between the bars.
    QStringList values;
    for (const DbFieldDef& field : table->fields())
        values.append(table->fieldText(field.name).trimmed());
    MessageLabel->setText(tr("Found: ") + values.join(QStringLiteral(" | ")));
    return true;
}

// The record found answered the previous question, so it can no longer be accepted and its text is
// removed; the table itself is not moved.
void LocateForm::resetSearch() {
    found_ = false;
    OKButton->setEnabled(false);
    MessageLabel->clear();
}
