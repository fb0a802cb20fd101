#pragma once
#include "DataControlLink.h"

#include <QLabel>

// Shows how many records the data set behind a data source holds, "#N Records",
// or "Disabled" while it has no open data set.
class DBRecordCountLabel : public QLabel {
    Q_OBJECT
public:
    explicit DBRecordCountLabel(QWidget* parent = nullptr);

    DbDataSource* dataSource() const { return link_.dataSource(); }
    void setDataSource(DbDataSource* source) { link_.setDataSource(source); }

private:
    void updateCount();

    DataControlLink link_;
};
