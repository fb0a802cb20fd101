#pragma once
#include "LocateForm.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

class DbDataSource;
class QWidget;

// The "Locate Field Value" dialog as a component: its settings are kept here and a
// new window is built each time it runs. initDialog lets the owner place and colour
// the window just before it shows.
class LocateDialog : public QObject {
    Q_OBJECT
public:
    explicit LocateDialog(QObject* parent = nullptr);

    DbDataSource* dataSource() const { return source_; }
    void setDataSource(DbDataSource* source) { source_ = source; }
    const QString& caption() const { return caption_; }
    void setCaption(const QString& caption) { caption_ = caption; }
    const QString& initialField() const { return initialField_; }
    void setInitialField(const QString& field) { initialField_ = field; }
    LocateForm::MatchType matchType() const { return matchType_; }
    void setMatchType(LocateForm::MatchType type) { matchType_ = type; }
    bool caseSensitive() const { return caseSensitive_; }
    void setCaseSensitive(bool sensitive) { caseSensitive_ = sensitive; }
    // Fields whose stored values are all capitals (a cart number): a value sought in
    // one is sought in capitals, whatever the case setting.
    const QStringList& upperCaseFields() const { return upperCaseFields_; }
    void setUpperCaseFields(const QStringList& fields) { upperCaseFields_ = fields; }

    // Shows the window modally; true when the user accepted a record found (the data
    // source's table is on it). False without an open table.
    bool execute(QWidget* parent = nullptr);

signals:
    void initDialog(LocateForm* form);

private:
    QPointer<DbDataSource> source_;
    QString caption_ = QStringLiteral("Locate Field Value");
    QString initialField_;
    LocateForm::MatchType matchType_ = LocateForm::MatchType::PartialAnywhere;
    bool caseSensitive_ = false;
    QStringList upperCaseFields_;
};
