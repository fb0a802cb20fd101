/*
 * Runs a new LocateForm on the data source's open table. The kept settings are applied before
 * initDialog is emitted, so the owner's changes to the form come last, just before the modal loop;
 * results are not copied back into the settings.
 */
#include "LocateDialog.h"

#include "platform/db/cursor/DbDataSource.h"
#include "platform/db/cursor/DbTable.h"

LocateDialog::LocateDialog(QObject* parent) : QObject(parent) {}

bool LocateDialog::execute(QWidget* parent) {
    DbTable* table = source_ ? source_->dataSet() : nullptr;
    if (!table || !table->isActive())
        return false;
    LocateForm form(source_, parent);
    form.setWindowTitle(caption_);
    form.setFieldName(initialField_);
    form.setMatchType(matchType_);
    form.setCaseSensitive(caseSensitive_);
    form.setUpperCaseFields(upperCaseFields_);
    form.adjustSize(); // the owner may place the window by its size
    emit initDialog(&form);
    return form.exec() == QDialog::Accepted;
}
