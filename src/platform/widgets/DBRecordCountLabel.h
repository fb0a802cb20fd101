#pragma once
#include "DataControlLink.h"

#include <QLabel>

// Shows how many records the data set behind a data source holds, "N Records"
// (0 while the data set is closed; nothing while the count cannot be read), or
// "Disabled" while the label is disabled or has no data set.
class DBRecordCountLabel : public QLabel {
    Q_OBJECT
public:
    explicit DBRecordCountLabel(QWidget* parent = nullptr);

    DbDataSource* dataSource() const { return link_.dataSource(); }
    void setDataSource(DbDataSource* source) { link_.setDataSource(source); }

protected:
    void changeEvent(QEvent* event) override;

private:
    void updateCount();

    DataControlLink link_;
};
