/*
 * Builds the about box, fills its tree with facts about the system, and writes the same facts to a
 * text file or the default printer. The constructor creates the controls, wires the context menu
 * and fills the tree. SetAboutInfo comes afterwards and stores the product name and version that
 * the window, the saved file and the printout share. TreeLines flattens the tree again for both
 * saving and printing, so a section added later with AddInfoSection is saved and printed too.
 */
#include "AboutFrmDX.h"

#include "ztPrintStringsUnit01.h"
#include "ztUtils.h"

#include "platform/os/ProgramFolder.h"
#include "platform/widgets/DesignSize.h"
#include "platform/widgets/QxApplication.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

namespace {

constexpr QSize DesignSize(430, 440);

const QString Stars(70, QLatin1Char('*'));
constexpr int DepthIndent = 5;
// A section title's English, which the saved and printed lines keep.
constexpr int EnglishRole = Qt::UserRole;

// The hourglass for one piece of work, restored on every way out.
class WaitCursor {
public:
    WaitCursor() {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // Lets pending events run now, because the work that follows keeps the event loop waiting
        // and the new cursor might not show until it ended.
        QApplication::processEvents();
    }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    // Qt stacks override cursors, so each set needs exactly one restore; a copy would restore a
    // second time.
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

} // namespace

SignatureLabel::SignatureLabel(QWidget* parent) : QWidget(parent), colour_(0x00, 0x00, 0x80) {}

void SignatureLabel::setText(const QString& text) {
    text_ = text;
    update();
}

void SignatureLabel::setColour(const QColor& colour) {
    colour_ = colour;
    update();
}

// Draws the text several times at small offsets: the shadow, then the highlight, then the face.
// Each pass covers part of the one before, so only an edge at the lower right and one at the upper
// left stay visible.
void SignatureLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    QFont font(QStringLiteral("Arial"));
    // Pixels, not points, so the text keeps its proportion to the label's fixed height at any font
    // resolution.
    font.setPixelSize(43);
    font.setBold(true);
    font.setItalic(true);
    painter.setFont(font);
    // The origin moves to the left end of the baseline, so the rotation pivots there and the text
    // starts near (0, 0). The descent and 8 more pixels stay free below. At four degrees a text
    // 200 pixels wide climbs about 14 pixels towards its right end.
    const int baseline = height() - painter.fontMetrics().descent() - 8;
    painter.translate(6, baseline);
    painter.rotate(-4); // tilted up by four degrees
    // Raised by three pixels: a shadow under the face.
    constexpr int depth = 3;
    // Qt divides the brightness by 2.5 here and multiplies it by 1.8 for the highlight: the
    // initial navy, with a value of 128, gives about 51 and 230.
    painter.setPen(colour_.darker(250));
    // Steps 3, 2, 1: the copy furthest out goes first and the nearer ones join it into one solid
    // edge.
    for (int step = depth; step > 0; --step)
        painter.drawText(step, step, text_);
    painter.setPen(colour_.lighter(180));
    painter.drawText(-1, -1, text_);
    painter.setPen(colour_);
    painter.drawText(0, 0, text_);
}

// Every control has this dialog or one of its children as parent, so Qt deletes them with it.
// FormCreate comes last because it fills the tree created here.
TfrmAboutDX::TfrmAboutDX(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmAboutDX"));

    cxLabelSignature = new SignatureLabel(this);
    cxLabelSignature->setObjectName(QStringLiteral("cxLabelSignature"));
    cxLabelSignature->setFixedSize(260, 72); // painted at a size of its own

    LabelCopyright = new QLabel(this);
    LabelCopyright->setObjectName(QStringLiteral("LabelCopyright"));
    LabelCopyright->setAlignment(Qt::AlignRight | Qt::AlignTop);
    LabelCopyright->setWordWrap(true);
    LabelCopyright->setMinimumWidth(192);

    Label1 = new QLabel(tr("Version:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    LabelVersion = new QLabel(this);
    LabelVersion->setObjectName(QStringLiteral("LabelVersion"));
    LabelVersion->setTextInteractionFlags(Qt::TextSelectableByMouse);

    cxGBSysInfo = new QGroupBox(tr(" System Information "), this);
    cxGBSysInfo->setObjectName(QStringLiteral("cxGBSysInfo"));
    TVSysInfo = new QTreeWidget(cxGBSysInfo);
    // The title has a blank at each end, which the name for screen readers drops.
    TVSysInfo->setAccessibleName(cxGBSysInfo->title().trimmed());
    TVSysInfo->setObjectName(QStringLiteral("TVSysInfo"));
    TVSysInfo->setMinimumSize(398, 256);
    (new QVBoxLayout(cxGBSysInfo))->addWidget(TVSysInfo);
    TVSysInfo->setHeaderHidden(true);
    TVSysInfo->setIndentation(20);
    TVSysInfo->setFont(QFont(QStringLiteral("Arial"), 8));
    TVSysInfo->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Makes the tree emit customContextMenuRequested, which opens the menu; under the default
    // policy that signal is not sent.
    TVSysInfo->setContextMenuPolicy(Qt::CustomContextMenu);

    PopupMnuTreeView = new QMenu(this);
    PopupMnuTreeView->setObjectName(QStringLiteral("PopupMnuTreeView"));
    // Appends an entry and names it, so the order of the calls below is the order on screen.
    auto item = [this](const char* name, const QString& caption) {
        QAction* action = PopupMnuTreeView->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        return action;
    };
    puExpandAllNodes = item("puExpandAllNodes", tr("Expand All"));
    puCollapseAllNodes = item("puCollapseAllNodes", tr("Collapse All"));
    PopupMnuTreeView->addSeparator();
    puSaveInfotoFile = item("puSaveInfotoFile", tr("Save Info to File"));
    puMnuPrintInfo = item("puMnuPrintInfo", tr("Print Info (Default Printer)"));

    BtnOK = new QPushButton(tr("&OK"), this);
    BtnOK->setObjectName(QStringLiteral("BtnOK"));
    SetDesignWidth(BtnOK, 75);
    BtnOK->setDefault(true);

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(cxLabelSignature, 0, 0, 1, 2);
    layout->addWidget(LabelCopyright, 0, 2, Qt::AlignTop);
    layout->addWidget(Label1, 1, 0);
    layout->addWidget(LabelVersion, 1, 1, 1, 2);
    layout->addWidget(cxGBSysInfo, 2, 0, 1, 3);
    layout->addWidget(BtnOK, 3, 2, Qt::AlignRight);
    layout->setColumnStretch(1, 1);
    FixDesignSize(this, DesignSize);

    AboutSaveDlg = new QFileDialog(this, tr("Save Application Info"));
    AboutSaveDlg->setObjectName(QStringLiteral("AboutSaveDlg"));
    AboutSaveDlg->setAcceptMode(QFileDialog::AcceptSave);
    AboutSaveDlg->setFileMode(QFileDialog::AnyFile);
    // Added when the typed name has no suffix: info becomes info.TXT.
    AboutSaveDlg->setDefaultSuffix(QStringLiteral("TXT"));
    AboutSaveDlg->setNameFilters({tr("Text File (*.TXT)"), tr("All Files (*.*)")});
    AboutSaveDlg->setOption(QFileDialog::DontUseNativeDialog);
    AboutSaveDlg->setOption(QFileDialog::ReadOnly, false);
    // Keeps the question before an existing file is replaced; SaveSystemInfo truncates without
    // asking.
    AboutSaveDlg->setOption(QFileDialog::DontConfirmOverwrite, false);
    AboutSaveDlg->setSizeGripEnabled(true);

    connect(BtnOK, &QPushButton::clicked, this, &QDialog::accept);
    // The tree is a scroll area, so the position is relative to its viewport and has to be mapped
    // from there.
    connect(TVSysInfo, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        PopupMnuTreeView->exec(TVSysInfo->viewport()->mapToGlobal(at));
    });
    connect(PopupMnuTreeView, &QMenu::aboutToShow, this, &TfrmAboutDX::PopupMnuTreeViewPopup);
    connect(puExpandAllNodes, &QAction::triggered, this, &TfrmAboutDX::puExpandAllNodesClick);
    connect(puCollapseAllNodes, &QAction::triggered, this, &TfrmAboutDX::puCollapseAllNodesClick);
    connect(puSaveInfotoFile, &QAction::triggered, this, &TfrmAboutDX::puSaveInfotoFileClick);
    connect(puMnuPrintInfo, &QAction::triggered, this, &TfrmAboutDX::puMnuPrintInfoClick);
    FormCreate();
}

// The title stays without a product name until SetAboutInfo supplies one.
void TfrmAboutDX::FormCreate() {
    BuildSystemInfoTree();
    setWindowTitle(tr("About "));
}

// Version text 1.2 and a build tool called Tool give 1.2 (Tool).
QString TfrmAboutDX::VersionLine(const QString& versionText) {
    return versionText + QStringLiteral(" (") + GetBuildToolName() + QLatin1Char(')');
}

// Call this before saving or printing: both read the fields set here, and the suggested file name
// begins with the product name. The version is kept as given, so a caller that wants the build
// tool in it passes the result of VersionLine.
void TfrmAboutDX::SetAboutInfo(const QString& productName, const QString& versionText,
                               const QString& copyright) {
    productName_ = productName;
    versionText_ = versionText;
    setWindowTitle(tr("About ") + productName);
    cxLabelSignature->setText(productName);
    LabelVersion->setText(versionText);
    LabelCopyright->setText(copyright);
    FixDesignSize(this, DesignSize); // room for the texts
}

// The tree owns the node and the node owns its children. Only the section node carries
// EnglishRole; its lines lack it, which is how TreeLines knows whether to take the stored English
// or the shown text.
void TfrmAboutDX::AddInfoSection(const ShownText& title, const QStringList& lines) {
    auto* node = new QTreeWidgetItem(TVSysInfo, {title.shown});
    node->setData(0, EnglishRole, title.logged);
    for (const QString& line : lines)
        new QTreeWidgetItem(node, {line});
}

// Appends without clearing the tree, so it is meant to run once. The operating system section
// always appears; each of the others is left out when its producer returns false, even if that
// producer had collected some lines.
void TfrmAboutDX::BuildSystemInfoTree() {
    // The titles reach worded through a variable, where the translation tools cannot find them, so
    // each literal is marked with QT_TRANSLATE_NOOP. The context there has to match the one given
    // here.
    const auto sectionTitle = [](const char* source) {
        return ShownText::worded("TfrmAboutDX", source);
    };
    QString description;
    QStringList system{GetOSDescription(description) ? description : QStringLiteral("Unknown"),
                       QStringLiteral("Computer Name: ") + GetMachineName(),
                       QStringLiteral("User Name: ") + GetCurrentUserName()};
    // One list serves all the producers, as each clears it first. Its lines must therefore be
    // copied into system or the tree before the next call.
    QStringList lines;
    // The result can be true with an empty list, as on Linux; system then keeps its three lines.
    if (GetRegisteredOwnerLines(lines))
        system << lines;
    AddInfoSection(sectionTitle(QT_TRANSLATE_NOOP("TfrmAboutDX", "Operating System")), system);
    if (GetMemoryInfoLines(lines))
        AddInfoSection(sectionTitle(QT_TRANSLATE_NOOP("TfrmAboutDX", "Memory Information")), lines);
    if (GetMonitorInfoLines(lines))
        AddInfoSection(sectionTitle(QT_TRANSLATE_NOOP("TfrmAboutDX", "Display Information")),
                       lines << QStringLiteral("--- Color Information ---")
                             << QStringLiteral("Depth: ") + GetColorDepthText());
    if (GetProcessorInfoLines(lines))
        AddInfoSection(sectionTitle(QT_TRANSLATE_NOOP("TfrmAboutDX", "Processor Information")),
                       lines);
    TVSysInfo->collapseAll();
}

void TfrmAboutDX::ApplyNativeLook(const QPalette& nativePalette) {
    for (QWidget* control : std::initializer_list<QWidget*>{
             BtnOK, Label1, LabelVersion, LabelCopyright, cxGBSysInfo, cxLabelSignature})
        control->setPalette(nativePalette);
    ApplyNativeLookToTree(nativePalette);
}

void TfrmAboutDX::ApplyNativeLookToTree(const QPalette& nativePalette) {
    TVSysInfo->setPalette(nativePalette);
}

// Visits parents before their children and includes collapsed nodes, so the result does not depend
// on what the user has expanded.
QStringList TfrmAboutDX::TreeLines() const {
    QStringList lines;
    for (QTreeWidgetItemIterator it(TVSysInfo); *it; ++it) {
        // Counts the parents above the node: a section has none and gets depth 0 with an empty
        // line before it, while its lines get depth 1 and so 1 * 5 = 5 blanks.
        int depth = 0;
        for (const QTreeWidgetItem* up = (*it)->parent(); up; up = up->parent())
            ++depth;
        if (depth == 0)
            lines << QString();
        const QVariant english = (*it)->data(0, EnglishRole);
        lines << QString(depth * DepthIndent, QLatin1Char(' ')) +
                     (english.isValid() ? english.toString() : (*it)->text(0));
    }
    return lines;
}

bool TfrmAboutDX::SaveSystemInfo(const QString& fileName) {
    WaitCursor wait;
    QStringList lines{Stars,
                      QString(),
                      QStringLiteral("Product: ") + productName_,
                      QStringLiteral("Version: ") + versionText_,
                      QString(),
                      Stars};
    lines << TreeLines();
    lines << QString() << Stars << QString()
          << QStringLiteral("Time Stamp: ") + DateTimeText(QDateTime::currentDateTime())
          << QString() << Stars;
    QFile file(fileName);
    // Without QIODevice::Text the CR LF pairs below reach the file unchanged on every platform.
    // Truncate empties an existing file at once, so a write that fails later does not bring back
    // the old contents.
    bool ok = file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    if (ok) {
        const QByteArray text =
            (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
        ok = file.write(text) == text.size();
        // flush stands before ok so that it runs even after a short write. It brings out errors,
        // such as a full disk, that the buffered write has not met yet.
        ok = file.flush() && ok;
        file.close();
    }
    if (!ok)
        QMessageBox(QMessageBox::Warning, tr("Warning"),
                    tr("Unable to save the file.\n\rFilename: ") + fileName.toUpper(),
                    QMessageBox::Ok, this)
            .exec();
    return ok;
}

bool TfrmAboutDX::PrintSystemInfo() {
    int pages = 0;
    QString error;
    bool ok = false;
    {
        // Lives in an inner block so that the hourglass is gone before the error or the page count
        // is shown.
        WaitCursor wait;
        QStringList lines{QString(), QStringLiteral("Product: ") + productName_,
                          QStringLiteral("Version: ") + versionText_};
        lines << TreeLines() << QString()
              << QStringLiteral("Time Stamp: ") + DateTimeText(QDateTime::currentDateTime());
        const QFont font = TVSysInfo->font();
        // The margins are 0.75 inch at the left and top and 0.5 inch at the right and bottom, with
        // six lines to the inch. The false is the discard flag, so the job is really printed.
        ok = ztPrintStrings(lines, &font, false, 0.75f, 0.5f, 0.75f, 0.5f, 6, ztPrintTitleHeader,
                            ztPrintPageFooter, QStringLiteral("About ") + productName_, pages,
                            error); // the page's title in English, as the saved file's lines
    }
    if (!ok) {
        ReportError(error);
        return false;
    }
    QMessageBox(QMessageBox::NoIcon, productName_, tr("%1 pages printed").arg(pages),
                QMessageBox::Ok, this)
        .exec();
    return true;
}

void TfrmAboutDX::puExpandAllNodesClick() {
    TVSysInfo->expandAll();
}

void TfrmAboutDX::puCollapseAllNodesClick() {
    TVSysInfo->collapseAll();
}

// Sets folder and name on each call, since the dialog lives as long as the about box and would
// otherwise keep its last state. SaveSystemInfo tells the user about a failure itself, so its
// result is not used.
void TfrmAboutDX::puSaveInfotoFileClick() {
    AboutSaveDlg->setDirectory(ProgramFolder());
    AboutSaveDlg->selectFile(productName_ + QStringLiteral("_Info.txt"));
    if (AboutSaveDlg->exec() != QDialog::Accepted || AboutSaveDlg->selectedFiles().isEmpty())
        return;
    SaveSystemInfo(AboutSaveDlg->selectedFiles().first());
}

void TfrmAboutDX::puMnuPrintInfoClick() {
    PrintSystemInfo();
}

// Runs each time the menu is about to open, so the print entry follows the printers present at
// that moment.
void TfrmAboutDX::PopupMnuTreeViewPopup() {
    puMnuPrintInfo->setEnabled(HasPrinter());
}
