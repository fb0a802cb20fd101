#pragma once
#include "GridFieldList.h"

#include <QDialog>
#include <QVector>

class QLabel;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QPushButton;

// "Fields to Display": a check list of a data set's fields; the ticked ones are the
// columns the grid is to show.
class TfrmFieldList : public QDialog {
    Q_OBJECT
public:
    explicit TfrmFieldList(QWidget* parent = nullptr);

    // Adds one field to the check list, in field order.
    void addField(const GridFieldList::FieldChoice& field);
    // The fields in list order with their ticks as the user left them.
    QVector<GridFieldList::FieldChoice> choices() const;

    void SelectAllClick();
    void DeselectAllClick();

    QLabel* LabelHeading;
    QListWidget* CheckList;
    QPushButton* BtnOK;
    QPushButton* BtnCancel;
    QMenu* PopupMenu1;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void toggle(QListWidgetItem* item);
    void checkAll(bool checked);

    QVector<GridFieldList::FieldChoice> fields_;
};
