#include "DBDateTimePicker.h"

#include "QxApplication.h"
#include "platform/db/cursor/DbTable.h"

#include <QKeyEvent>
#include <QLocale>

namespace {
// Stands for "no date": the picker's minimum, shown as a blank.
const QDate kBlank(100, 1, 1);
} // namespace

DBDateTimePicker::DBDateTimePicker(QWidget* parent) : QDateEdit(parent), link_(this) {
    setCalendarPopup(true);
    QString format = QLocale().dateFormat(QLocale::ShortFormat);
    if (!format.contains(QLatin1String("yyyy")))
        format.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    setDisplayFormat(format);
    setMinimumDate(kBlank);
    setSpecialValueText(QStringLiteral(" "));
    // Text that is not yet a date goes through fixup when typing ends (rather than
    // back to the previous date), which is where a two-digit year is expanded.
    setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
    connect(&link_, &DataControlLink::recordChanged, this, &DBDateTimePicker::showRecord);
    connect(&link_, &DataControlLink::stateChanged, this, &DBDateTimePicker::showRecord);
    connect(&link_, &DataControlLink::fieldChanged, this, &DBDateTimePicker::onFieldChanged);
    connect(&link_, &DataControlLink::updateData, this, &DBDateTimePicker::updateData);
    connect(&link_, &DataControlLink::writableChanged, this, &DBDateTimePicker::showWritable);
    connect(this, &QDateEdit::dateChanged, this, &DBDateTimePicker::onDateChanged);
    showRecord();
}

void DBDateTimePicker::setDataField(const QString& field) {
    field_ = field;
    showRecord();
}

QString DBDateTimePicker::expandTwoDigitYear(const QString& text, const QString& format) {
    QString shortFormat = format;
    shortFormat.replace(QLatin1String("yyyy"), QLatin1String("yy"));
    const QDate typed = QDate::fromString(text.trimmed(), shortFormat);
    if (shortFormat == format || !typed.isValid())
        return text;
    const QDate date(2000 + typed.year() % 100, typed.month(), typed.day());
    return date.isValid() ? date.toString(format) : text;
}

// Runs when typing ends (Enter, focus leaves) on a text that is not yet a date.
void DBDateTimePicker::fixup(QString& input) const {
    input = expandTwoDigitYear(input, displayFormat());
    QDateEdit::fixup(input);
}

void DBDateTimePicker::showRecord() {
    showWritable();
    const QDate value =
        link_.hasRecord(field_) ? link_.activeTable()->fieldDateTime(field_).date() : QDate();
    // While editing, the same date is not set again: that would undo the text being
    // typed (going into edit on its first key re-shows the record).
    const QDate shown = value.isValid() ? value : kBlank;
    if (date() == shown && link_.isEditing())
        return;
    showing_ = true;
    setDate(shown);
    showing_ = false;
}

void DBDateTimePicker::showWritable() {
    setReadOnly(!link_.canEdit(field_));
}

void DBDateTimePicker::keyPressEvent(QKeyEvent* event) {
    // A key that changes the text puts the record into edit at once, as in the other
    // data controls, so that Post is there while a date is half typed.
    DbTable* table = link_.activeTable();
    const bool changesText = (!event->text().isEmpty() && event->text().at(0).isPrint()) ||
                             event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete ||
                             event->key() == Qt::Key_Up || event->key() == Qt::Key_Down;
    if (table && table->state() == DbTable::State::Browse && !table->isEmpty() && changesText &&
        !isReadOnly() && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) &&
        !table->edit()) {
        ReportError(table->lastReport());
        return;
    }
    QDateEdit::keyPressEvent(event);
}

void DBDateTimePicker::onFieldChanged(const QString& field) {
    if (!showing_ && field.compare(field_, Qt::CaseInsensitive) == 0)
        showRecord();
}

void DBDateTimePicker::onDateChanged(const QDate& date) {
    DbTable* table = link_.activeTable();
    if (showing_ || !table || table->fieldIndex(field_) < 0)
        return;
    showing_ = true;
    const bool ok =
        table->edit() && table->setFieldValue(field_, date == kBlank ? QVariant() : QVariant(date));
    showing_ = false;
    if (!ok) {
        const ShownText error = table->lastReport();
        showRecord();
        ReportError(error);
    }
}

// A date still being typed (a two-digit year, say) is taken as typing ends would
// take it: the navigator's buttons do not take the focus, so typing has not ended
// when Post is clicked.
void DBDateTimePicker::updateData() {
    interpretText(); // a text that shows the record's date changes nothing
}
