#pragma once
#include <QDialog>
#include <QHash>
#include <QPointer>
#include <QStringList>

class DBGrid;
class DbDataSource;
class DbTable;
class QComboBox;
class QLineEdit;
class QPushButton;

// The window of the index search dialog: the user picks one of the table's indexes
// (by the title of the field it leads with) and types a value; the table moves to the first record
// whose key is at or after it, and the grid below follows. OK accepts the record the table is on.
class IndexSearchForm : public QDialog {
    Q_OBJECT
public:
    IndexSearchForm(DbTable* table, QWidget* parent = nullptr);

    // Chooses the index by name; the table is ordered by it.
    void setIndexName(const QString& name);
    QString indexName() const;
    // What the index choice shows for an index: the title of the field it leads with
    // (field name to title); an index whose field has none shows its own name.
    void setFieldTitles(const QHash<QString, QString>& titles);
    // Fields stored in capitals: a value for an index that leads with one is
    // searched in capitals.
    void setUpperCaseFields(const QStringList& fields) { upperCaseFields_ = fields; }
    // Moves the table to the nearest key for the value typed.
    void SearchValueChange();

    QComboBox* IndexCombo;
    QLineEdit* SearchValue;
    DBGrid* Grid;
    QPushButton* OKButton;
    QPushButton* CancelButton;

private:
    void onIndexChosen(int at);

    QPointer<DbTable> table_;
    DbDataSource* source_;
    QStringList upperCaseFields_;
};
