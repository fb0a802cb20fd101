#pragma once
#include "DataControlLink.h"

#include <QLineEdit>

// A one-line edit bound to one text field of a data source. It shows the current
// record's value, puts the data set into edit mode when the user types and writes
// the text back as it changes; it is read-only while there is no record to show or
// the record cannot be changed now (a library opened read-only, a lost connection),
// keeping what it shows, also what was typed.
// Its length limit is the field's size, or the fixed length when one is set: then
// an entry typed shorter is refused (with a message) when the record is posted or
// left, and the record stays in edit.
class DBEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit DBEdit(QWidget* parent = nullptr);

    DbDataSource* dataSource() const { return link_.dataSource(); }
    void setDataSource(DbDataSource* source) { link_.setDataSource(source); }
    const QString& dataField() const { return field_; }
    void setDataField(const QString& field);
    // Letters typed or shown in upper case (a cart number).
    void setUpperCase(bool upper);
    bool upperCase() const { return upper_; }
    // Exactly `length` characters of any kind, capitals as typed (a cart number); 0
    // lifts the rule.
    void setFixedLength(int length);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void showRecord();
    void showWritable();
    void onFieldChanged(const QString& field);
    void onTextEdited(const QString& text);
    void updateData();

    DataControlLink link_;
    QString field_;
    bool upper_ = false;
    bool writing_ = false; // our own change coming back: the text is already right
    bool typed_ = false;   // the user has typed into this record's value
};
