#pragma once
#include <QDialog>
#include <QPointer>
#include <QStringList>

class DbDataSource;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The window of the locate dialog: looks through the table of a data source for a
// record whose chosen field holds a value. Find First starts at the beginning of the
// table's order, Find Next after the record found last (at the beginning while none
// was found); the table moves to each record found. OK accepts the record found.
class LocateForm : public QDialog {
    Q_OBJECT
public:
    enum class MatchType { Exact, PartialAtBeginning, PartialAnywhere };

    LocateForm(DbDataSource* source, QWidget* parent = nullptr);

    // Chooses the field by name (case-insensitive); an unknown name keeps the first.
    void setFieldName(const QString& name);
    QString fieldName() const;
    void setMatchType(MatchType type);
    MatchType matchType() const;
    void setCaseSensitive(bool sensitive);
    // Fields stored in capitals: a value sought in one is sought in capitals.
    void setUpperCaseFields(const QStringList& fields) { upperCaseFields_ = fields; }

    // True when a record was found (and the table moved to it).
    bool FindFirstClick();
    bool FindNextClick();

    QComboBox* FieldNameCombo;
    QLineEdit* SearchValue;
    QCheckBox* CaseSensitiveCheckBox;
    QRadioButton* ExactMatchRadio;
    QRadioButton* PartialBeginningRadio;
    QRadioButton* PartialAnywhereRadio;
    QLabel* MessageLabel;
    QPushButton* FindFirstButton;
    QPushButton* FindNextButton;
    QPushButton* OKButton;
    QPushButton* CancelButton;

    // The text shown when no record matches.
    static QString notFoundText();

private:
    bool find(bool fromNext);
    void resetSearch();
    int options() const;

    QPointer<DbDataSource> source_;
    bool found_ = false;
    QStringList upperCaseFields_;
};
