#include "IndexSearchDialog.h"

#include "DBGrid.h"
#include "platform/db/cursor/DbTable.h"

IndexSearchDialog::IndexSearchDialog(QObject* parent) : QObject(parent) {}

bool IndexSearchDialog::execute(QWidget* parent) {
    if (!table_ || !table_->isActive())
        return false;
    IndexSearchForm form(table_, parent);
    form.setWindowTitle(caption_);
    form.setUpperCaseFields(upperCaseFields_);
    form.setFieldTitles(fieldTitles_);
    // The window opens around a grid of the set size and may be resized from there.
    const QSize small = form.Grid->minimumSize();
    form.Grid->setMinimumSize(maxWidth_, maxHeight_);
    form.adjustSize();
    form.Grid->setMinimumSize(small);
    emit initDialog(&form);
    return form.exec() == QDialog::Accepted;
}
