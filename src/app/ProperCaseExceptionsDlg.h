#pragma once
#include <QDialog>

class QLabel;
class TIniEditor;
class QPlainTextEdit;
class QPushButton;

// "Proper-Case Exceptions": the words a proper-case run keeps exactly as written,
// one a line, edited from the Options menu.
class TfrmProperCaseExceptions : public QDialog {
    Q_OBJECT
public:
    explicit TfrmProperCaseExceptions(QWidget* parent = nullptr);

    QLabel* LabelWords;
    QPlainTextEdit* MemoWords;
    QPushButton* BtnOK;
    QPushButton* BtnCancel;

    void SetWords(const QStringList& words);
    QStringList Words() const;

    // Shows the words kept in the settings and keeps them as the user leaves them
    // with OK.
    static void EditKeptWords(TIniEditor& ini, QWidget* parent);
};
