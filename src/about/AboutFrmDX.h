#pragma once
#include "platform/os/ShownText.h"
// The about box: the product's name, copyright line and version above a tree of
// facts about the system, which its context menu expands, collapses, saves to a
// text file or prints on the default printer.
#include <QDateTime>
#include <QDialog>
#include <QStringList>

class QAction;
class QFileDialog;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;
class QTreeWidget;

// The product's name drawn large, bold and italic, raised and tilted.
class SignatureLabel : public QWidget {
    Q_OBJECT
public:
    explicit SignatureLabel(QWidget* parent = nullptr);
    QString text() const { return text_; }
    void setText(const QString& text);
    void setColour(const QColor& colour);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString text_;
    QColor colour_;
};

class TfrmAboutDX : public QDialog {
    Q_OBJECT
public:
    explicit TfrmAboutDX(QWidget* parent = nullptr);

    // --- controls
    SignatureLabel* cxLabelSignature = nullptr;
    QLabel* LabelCopyright = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* LabelVersion = nullptr;
    QGroupBox* cxGBSysInfo = nullptr;
    QTreeWidget* TVSysInfo = nullptr;
    QMenu* PopupMnuTreeView = nullptr;
    QAction* puExpandAllNodes = nullptr;
    QAction* puCollapseAllNodes = nullptr;
    QAction* puSaveInfotoFile = nullptr;
    QAction* puMnuPrintInfo = nullptr;
    QPushButton* BtnOK = nullptr;
    QFileDialog* AboutSaveDlg = nullptr;

    // The version line: the program's version text, then the build tool in brackets.
    static QString VersionLine(const QString& versionText);

    void SetAboutInfo(const QString& productName, const QString& versionText,
                      const QString& copyright);
    // A top-level node after the last one, with one child per line. The title shows in
    // the window's language; what is saved or printed keeps its English.
    void AddInfoSection(const ShownText& title, const QStringList& lines);
    void BuildSystemInfoTree();
    // Gives every button, label, group box and tree the system's own look.
    void ApplyNativeLook(const QPalette& nativePalette);
    // Only the tree takes the system's own look (the rest follows the skin).
    void ApplyNativeLookToTree(const QPalette& nativePalette);

    // Writes the information to a text file; false (after telling the user) when the
    // file cannot be written.
    bool SaveSystemInfo(const QString& fileName);
    // Prints the information on the default printer; false (after handing the error to
    // the general error handler) when printing fails.
    bool PrintSystemInfo();

    // Every node in display order, five blanks per level of depth before its text.
    QStringList TreeLines() const;

    // --- handlers
    void puExpandAllNodesClick();
    void puCollapseAllNodesClick();
    void puSaveInfotoFileClick();
    void puMnuPrintInfoClick();
    void PopupMnuTreeViewPopup();

private:
    void FormCreate();
    QString productName_;
    QString versionText_;
};
