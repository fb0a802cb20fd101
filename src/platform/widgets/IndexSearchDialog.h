#pragma once
#include "IndexSearchForm.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

class DbTable;
class QWidget;

// The "Search by Index" dialog as a component: its settings are kept here and a new
// window is built each time it runs. initDialog lets the owner place and colour the
// window just before it shows.
class IndexSearchDialog : public QObject {
    Q_OBJECT
public:
    explicit IndexSearchDialog(QObject* parent = nullptr);

    DbTable* searchTable() const { return table_; }
    void setSearchTable(DbTable* table) { table_ = table; }
    const QString& caption() const { return caption_; }
    void setCaption(const QString& caption) { caption_ = caption; }
    // The size the result grid opens with, in pixels.
    int maxWidth() const { return maxWidth_; }
    void setMaxWidth(int pixels) { maxWidth_ = pixels; }
    int maxHeight() const { return maxHeight_; }
    void setMaxHeight(int pixels) { maxHeight_ = pixels; }
    // Fields whose stored values are all capitals (a cart number): a value typed for
    // an index that leads with one is searched in capitals.
    const QStringList& upperCaseFields() const { return upperCaseFields_; }
    void setUpperCaseFields(const QStringList& fields) { upperCaseFields_ = fields; }
    // The titles the choice of index shows, by the field an index leads with
    // (IndexSearchForm::setFieldTitles).
    void setFieldTitles(const QHash<QString, QString>& titles) { fieldTitles_ = titles; }

    // Shows the window modally; true when the user pressed OK (the table is on the
    // chosen record). False without an open table.
    bool execute(QWidget* parent = nullptr);

signals:
    void initDialog(IndexSearchForm* form);

private:
    QPointer<DbTable> table_;
    QString caption_ = QStringLiteral("Search by Index");
    int maxWidth_ = 300;
    int maxHeight_ = 209;
    QStringList upperCaseFields_;
    QHash<QString, QString> fieldTitles_;
};
