#pragma once
#include "music/TextImportOptions.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

// "Generic Text Import": how a comma- or tab-separated file is read, with the first
// songs as they would be stored. The separator, encoding and heading line are chosen
// or left to the file, a column is chosen for each field, and the choices are kept for
// the files whose names match the pattern. OK is enabled while the file can be read
// with the choices.
class TfrmTextImport : public QDialog {
    Q_OBJECT
public:
    TfrmTextImport(const QString& fileName, const TextImportOptions& options,
                   const QString& pattern, QWidget* parent = nullptr);

    QComboBox* ComboSeparator;
    QComboBox* ComboEncoding;
    QComboBox* ComboHeading;
    QComboBox* ComboField[TextColumnMap::FieldCount]; // CartNo, Title, Artist, Misc
    QLabel* LabelStatus;
    QTableWidget* GridPreview;
    QLineEdit* EditPattern;
    QPushButton* BtnOK;
    QPushButton* BtnCancel;

    const TextImportOptions& Options() const { return options_; }
    QString Pattern() const;

    // The preview's columns: the line, the four fields, then the note.
    static constexpr int NoteColumn = 5;

private:
    void Reload();
    void FormatChanged();
    void ColumnChanged();
    void ShowColumns(const QStringList& firstCells, bool heading, const QVector<int>& columns);

    QString fileName_;
    TextImportOptions options_;
    QStringList headings_; // of the file as last read; empty without a heading line
    bool filling_ = false;
};
