/*
 * Lets the user settle how a text file of songs is read, and shows the first songs as they would
 * be stored. The choices live in options_; a change in any list updates them through FormatChanged
 * or ColumnChanged, and both end in Reload. Reload reads the file afresh with those options and
 * refills the column lists, status line and preview, and it decides whether OK can be pressed.
 * While it fills the lists, filling_ keeps their change signals from starting another round.
 */
#include "TextImportDlg.h"

#include "music/ImportFile.h"
#include "music/MusicFileText.h"
#include "music/TextImportPreview.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {
const QColor kRefused(0xF4, 0xB6, 0xB6);
const QColor kDuplicate(0xFF, 0xF0, 0xA8);
const QColor kWarning(0xFF, 0xCC, 0x88);

// The separators of the separator list, in its order: found in the file, comma,
// semicolon, tab.
const char kSeparators[] = {0, ',', ';', '\t'};

int SeparatorIndex(char separator) {
    // A separator not in the list falls back to entry 0. The search gives 2 for a semicolon, and 2
    // % 4 stays 2; for '|' it ends at 4, and 4 % 4 is 0.
    return int(std::find(std::begin(kSeparators), std::end(kSeparators), separator) -
               std::begin(kSeparators)) %
           int(std::size(kSeparators));
}

QComboBox* Combo(const QString& name, const QStringList& items, QWidget* parent) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(name);
    combo->addItems(items);
    return combo;
}
} // namespace

TfrmTextImport::TfrmTextImport(const QString& fileName, const TextImportOptions& options,
                               const QString& pattern, QWidget* parent)
    : QDialog(parent), fileName_(fileName), options_(options) {
    setObjectName(QStringLiteral("frmTextImport"));
    setWindowTitle(tr("Generic Text Import - ") + QFileInfo(fileName).fileName());
    setModal(true);
    resize(760, 520);
    auto* layout = new QVBoxLayout(this);
    auto* format = new QHBoxLayout;
    const QString found = tr("Found in the file");
    ComboSeparator = Combo(QStringLiteral("ComboSeparator"),
                           {found, tr("Comma"), tr("Semicolon"), tr("Tab")}, this);
    ComboEncoding = Combo(QStringLiteral("ComboEncoding"),
                          {found, QStringLiteral("UTF-8"), QStringLiteral("Windows-1252")}, this);
    ComboHeading = Combo(QStringLiteral("ComboHeading"), {found, tr("Yes"), tr("No")}, this);
    const std::pair<const char*, QComboBox*> formatBoxes[] = {
        {QT_TRANSLATE_NOOP("TfrmTextImport", "&Separator:"), ComboSeparator},
        {QT_TRANSLATE_NOOP("TfrmTextImport", "&Encoding:"), ComboEncoding},
        {QT_TRANSLATE_NOOP("TfrmTextImport", "&Heading line:"), ComboHeading}};
    for (const auto& [text, combo] : formatBoxes) {
        auto* label = new QLabel(tr(text), this);
        label->setBuddy(combo);
        format->addWidget(label);
        format->addWidget(combo);
    }
    format->addStretch();
    layout->addLayout(format);
    auto* fields = new QHBoxLayout;
    for (int field = 0; field < TextColumnMap::FieldCount; ++field) {
        // These lists start empty because their entries depend on the file; Reload fills them
        // through ShowColumns. The ampersand makes the first letter of the field name the label's
        // shortcut key.
        ComboField[field] =
            Combo(QStringLiteral("ComboField") + TextColumnMap::fieldName(field), {}, this);
        ComboField[field]->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        auto* label =
            new QLabel(QLatin1Char('&') + TextColumnMap::fieldName(field) + QLatin1Char(':'), this);
        label->setBuddy(ComboField[field]);
        fields->addWidget(label);
        fields->addWidget(ComboField[field], 1);
    }
    layout->addLayout(fields);
    LabelStatus = new QLabel(this);
    LabelStatus->setObjectName(QStringLiteral("LabelStatus"));
    LabelStatus->setWordWrap(true);
    layout->addWidget(LabelStatus);
    GridPreview = new QTableWidget(0, NoteColumn + 1, this);
    GridPreview->setObjectName(QStringLiteral("GridPreview"));
    GridPreview->setAccessibleName(tr("The first songs as they would be stored"));
    GridPreview->setHorizontalHeaderLabels({tr("Line"), QStringLiteral("CartNo"),
                                            QStringLiteral("Title"), QStringLiteral("Artist"),
                                            QStringLiteral("Misc"), tr("Note")});
    GridPreview->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridPreview->verticalHeader()->hide();
    GridPreview->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(GridPreview, 1);
    auto* remember = new QFormLayout;
    EditPattern = new QLineEdit(pattern, this);
    EditPattern->setObjectName(QStringLiteral("EditPattern"));
    EditPattern->setToolTip(tr("These choices are used again for files whose names "
                               "match; # stands for a digit"));
    remember->addRow(tr("&Remember for files named:"), EditPattern);
    layout->addLayout(remember);
    auto* buttons = new QDialogButtonBox(this);
    BtnOK = buttons->addButton(tr("&OK"), QDialogButtonBox::AcceptRole);
    BtnOK->setObjectName(QStringLiteral("BtnOK"));
    BtnCancel = buttons->addButton(tr("&Cancel"), QDialogButtonBox::RejectRole);
    BtnCancel->setObjectName(QStringLiteral("BtnCancel"));
    layout->addWidget(buttons);

    // The lists are set before their signals are connected, so showing the given options does not
    // count as a change by the user, which would clear keptPattern. The encoding and heading lists
    // must keep the order of their enums, since index and enum value are converted straight into
    // each other.
    ComboSeparator->setCurrentIndex(SeparatorIndex(options_.separator));
    ComboEncoding->setCurrentIndex(int(options_.encoding));
    ComboHeading->setCurrentIndex(int(options_.heading));
    for (QComboBox* combo : {ComboSeparator, ComboEncoding, ComboHeading})
        connect(combo, &QComboBox::currentIndexChanged, this, &TfrmTextImport::FormatChanged);
    for (QComboBox* combo : ComboField)
        connect(combo, &QComboBox::currentIndexChanged, this, &TfrmTextImport::ColumnChanged);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    Reload();
}

QString TfrmTextImport::Pattern() const {
    return EditPattern->text().trimmed();
}

void TfrmTextImport::FormatChanged() {
    if (filling_)
        return;
    // The list index picks the character directly: entry 3, Tab, gives '\t', and entry 0 gives 0,
    // which leaves the separator to be found in the file.
    options_.separator = kSeparators[ComboSeparator->currentIndex()];
    options_.encoding = TextImportOptions::Encoding(ComboEncoding->currentIndex());
    options_.heading = TextImportOptions::Heading(ComboHeading->currentIndex());
    options_.keptPattern.clear(); // the choices are the user's now
    Reload();
}

void TfrmTextImport::ColumnChanged() {
    if (filling_)
        return;
    QVector<int> columns;
    // Entry 0 is "(none)", so every column is shifted by one: the third column stands at index 3
    // and is stored as 2, while "(none)" becomes -1. ShowColumns adds the one back.
    for (QComboBox* combo : ComboField)
        columns.append(combo->currentIndex() - 1);
    // headings_ comes from the last Reload and is empty when the file has no heading line.
    options_.map = TextColumnMap::ofColumns(columns, headings_);
    options_.keptPattern.clear();
    Reload();
}

// The column lists: each column by its heading, or by its first value without one.
void TfrmTextImport::ShowColumns(const QStringList& firstCells, bool heading,
                                 const QVector<int>& columns) {
    for (int field = 0; field < TextColumnMap::FieldCount; ++field) {
        QComboBox* combo = ComboField[field];
        // Clearing and refilling emit currentIndexChanged, so this may run only while filling_ is
        // set.
        combo->clear();
        combo->addItem(tr("(none)"));
        // Users see columns counted from 1. A first column headed Title reads 1: Title; without a
        // heading line its first value appears in quotes, as in 1: "Waterloo". Both are cut to 30
        // characters to keep the lists narrow.
        for (qsizetype i = 0; i < firstCells.size(); ++i)
            combo->addItem(QStringLiteral("%1: %2").arg(i + 1).arg(
                heading ? firstCells[i].left(30)
                        : QStringLiteral("\"%1\"").arg(firstCells[i].left(30))));
        // A field with no entry in columns counts as -1 and so shows "(none)".
        combo->setCurrentIndex(columns.value(field, -1) + 1);
    }
}

void TfrmTextImport::Reload() {
    // There is no early return below, so the flag is cleared again on failure too; left set, it
    // would make the dialog ignore all later choices.
    filling_ = true;
    // Drops the old cells, so no colour or tooltip of the last reading is left behind.
    GridPreview->setRowCount(0);
    ImportFile file(fileName_);
    ShownText error;
    TextImportPreview preview;
    ShownText reason;
    bool ok = file.open(reason);
    if (!ok)
        error = FileOpenErrorText(fileName_, reason);
    TextSongTable table(file.device(), fileName_, options_);
    // Each step runs only if those before it succeeded, so error keeps the first failure, the one
    // shown to the user.
    ok = ok && table.survey(error);
    headings_ = table.hasHeading() ? table.firstCells() : QStringList();
    ShowColumns(table.firstCells(), table.hasHeading(), table.columns());
    if (ok && table.encoding().kind() == ImportTextEncoding::Kind::Utf16) {
        error = tr("%1 holds UTF-16 text, which cannot be imported.").arg(fileName_);
        ok = false;
    }
    ok = ok && preview.load(table, error);
    const QString kept =
        options_.keptPattern.isEmpty()
            ? QString()
            : tr(" The choices kept for files named %1 are used.").arg(options_.keptPattern);
    // On success this reads, for example, "12 songs; semicolon-separated", followed by the
    // encoding's name and the heading remark; the separator's word is its list entry in lower
    // case. On failure the error takes that place. The sentence on kept choices follows in both
    // cases.
    LabelStatus->setText(
        (ok ? (table.hasHeading() ? tr("%1 songs; %2-separated %3 text, with a heading line.")
                                  : tr("%1 songs; %2-separated %3 text, no heading line."))
                  .arg(table.songCount())
                  .arg(ComboSeparator->itemText(SeparatorIndex(table.separator())).toLower(),
                       table.encoding().name())
            : error.shown) +
        kept);
    BtnOK->setEnabled(ok);
    GridPreview->setRowCount(int(preview.rows().size()));
    for (int row = 0; row < preview.rows().size(); ++row) {
        const TextImportPreview::Row& r = preview.rows()[row];
        const QString cells[] = {QString::number(r.song.line),
                                 r.song.cartNo,
                                 r.song.title,
                                 r.song.artist,
                                 r.song.hasMisc ? r.song.misc : tr("(stamp)"),
                                 r.note().shown};
        // The first match wins: a refused song is red even if it is also a duplicate, and a match
        // by cut is orange before it can count as a plain duplicate. A default QColor is invalid
        // and leaves the cell its normal background.
        const QColor colour = r.refused         ? kRefused
                              : r.same.byCut    ? kWarning
                              : r.same.line > 0 ? kDuplicate
                                                : QColor();
        for (int column = 0; column <= NoteColumn; ++column) {
            auto* item = new QTableWidgetItem(cells[column]);
            if (colour.isValid())
                item->setBackground(colour);
            // Columns 1 to 4 show fields 0 to 3, hence the minus one: a cut title in column 2 is
            // found at cut[1]. Line and Note are no song fields and have no cut mark, so they are
            // left out before the array is read.
            if (column >= 1 && column < NoteColumn && r.song.cut[column - 1]) {
                QFont font = item->font();
                font.setItalic(true);
                item->setFont(font);
                item->setToolTip(
                    tr("Cut to %1 characters").arg(TextSongTable::fieldWidth(column - 1)));
            }
            GridPreview->setItem(row, column, item);
        }
    }
    GridPreview->resizeColumnsToContents();
    filling_ = false;
}
