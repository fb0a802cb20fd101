#pragma once
#include "DataControlLink.h"

#include <QDateEdit>

// A date edit with a drop-down calendar, bound to one date field of a data source.
// An empty (null) date shows blank. A year typed with two digits falls in
// 2000-2099. Changing the date puts the data set into edit mode and writes it back.
// It is read-only, as DBEdit is, while the record cannot be changed.
class DBDateTimePicker : public QDateEdit {
    Q_OBJECT
public:
    explicit DBDateTimePicker(QWidget* parent = nullptr);

    DbDataSource* dataSource() const { return link_.dataSource(); }
    void setDataSource(DbDataSource* source) { link_.setDataSource(source); }
    const QString& dataField() const { return field_; }
    void setDataField(const QString& field);

    // True while the picker shows no date.
    bool isBlank() const { return date() == minimumDate(); }
    // The text of a date typed in `format` (whose year has four digits) with a
    // two-digit year, rewritten with the year 2000 + those digits; any other text is
    // returned as it is.
    static QString expandTwoDigitYear(const QString& text, const QString& format);

    void fixup(QString& input) const override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void showRecord();
    void showWritable();
    void onFieldChanged(const QString& field);
    void onDateChanged(const QDate& date);
    void updateData();

    DataControlLink link_;
    QString field_;
    bool showing_ = false;
};
