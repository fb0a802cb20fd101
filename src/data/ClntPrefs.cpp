/*
 * Builds the preferences dialog and moves settings between the data module's ini store and the
 * controls. The controls themselves hold the pending values: the constructor creates them,
 * FormCreate fills them, and the button handlers change them and, apart from the network lookup,
 * set Modified. BtnOKClick writes the servers, history limits and language back before it accepts.
 * Closing goes through done, which uses Modified to decide whether a rejected window needs a
 * question first. Two static functions read single settings for callers that have no dialog.
 */
#include "ClntPrefs.h"

#include "DM_QXClient.h"
#include "HistoryPrefs.h"
#include "platform/db/link/DbServerLookup.h"
#include "platform/widgets/DesignSize.h"
#include "platform/widgets/QxApplication.h"
#include "platform/widgets/Translations.h"

#include <QApplication>
#include <QComboBox>
#include <QFont>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

const QString ServerList = QStringLiteral("ServerList");
const QString Defaults = QStringLiteral("Defaults");
// TDMQXClient::DefaultServer reads the same section and key through literals of its own, so a
// rename here has to be made there too.
const QString DefaultServer = QStringLiteral("DefaultServer");
const QString MainUI = QStringLiteral("MainUI");
const QString LanguageKey = QStringLiteral("Language");
// Upper ends of the two history boxes. QSpinBox clamps what it is given, so stored runs of 5000
// would show as 1000, and OK would then write 1000 back.
constexpr int MostHistoryRuns = 1000;
constexpr int MostHistoryDays = 3650;
constexpr int ItemHeight = 14;
constexpr QSize DesignSize(461, 375);
// Width given to LabelDefServer in the constructor and again whenever a new default is chosen;
// both places must use the same value or the window changes size on the first Set Default.
constexpr int DefServerWidth = 169;

// The window's own questions and notes, in the platform's message box.
QMessageBox::StandardButton Message(QWidget* parent, QMessageBox::Icon icon, const QString& text,
                                    QMessageBox::StandardButtons buttons = QMessageBox::Ok) {
    // The caption follows the icon; an icon other than Warning or Information, such as the
    // Question of the close query, keeps "Confirm".
    QString caption = TfrmPrefs::tr("Confirm");
    if (icon == QMessageBox::Warning)
        caption = TfrmPrefs::tr("Warning");
    else if (icon == QMessageBox::Information)
        caption = TfrmPrefs::tr("Information");
    QMessageBox box(icon, caption, text, buttons, parent);
    // Blocks until the user answers. exec gives the standard button as an int, so the cast lets
    // callers compare it with QMessageBox::Yes.
    return QMessageBox::StandardButton(box.exec());
}

// The platform's one-line prompt; true when OK was pressed, with text replaced.
bool Prompt(QWidget* parent, const QString& caption, const QString& label, QString& text) {
    QInputDialog dialog(parent);
    dialog.setWindowTitle(caption);
    dialog.setLabelText(label);
    dialog.setTextValue(text);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // Reached after OK alone, so a cancelled prompt leaves the caller's string as it was.
    text = dialog.textValue();
    return true;
}

QPushButton* Button(QWidget* parent, const char* name, const QString& caption, const QString& hint,
                    int designWidth) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setToolTip(hint);
    SetDesignWidth(button, designWidth);
    // Push buttons in a QDialog are auto-default otherwise, and Enter would press whichever had
    // the focus. With this off, Enter goes to the button marked default, which the constructor
    // makes BtnOK.
    button->setAutoDefault(false);
    return button;
}

QGroupBox* Group(QWidget* parent, const char* name, const QString& title) {
    auto* group = new QGroupBox(title, parent);
    group->setObjectName(QString::fromLatin1(name));
    return group;
}

// A number box of `least` to `most` with its label, whose mnemonic goes to the box.
QSpinBox* NumberRow(QGroupBox* group, QFormLayout* rows, const char* name, const QString& label,
                    const QString& hint, int least, int most) {
    auto* box = new QSpinBox(group);
    box->setObjectName(QString::fromLatin1(name));
    // The range must be set before a value is loaded: a new spin box stops at 99 and would cut a
    // larger stored number down.
    box->setRange(least, most);
    box->setToolTip(hint);
    // Screen readers should not meet the mnemonic mark or the colon: "&Runs kept for restoring:"
    // becomes "Runs kept for restoring". The copy is needed because remove changes the string in
    // place, and label still goes to the row below.
    box->setAccessibleName(QString(label).remove(QLatin1Char('&')).remove(QLatin1Char(':')));
    box->setAccessibleDescription(hint);
    rows->addRow(label, box);
    return box;
}

} // namespace

// Creates all controls first, then connects the buttons, then calls FormCreate, which writes into
// the controls and so needs them to exist. Sizes are fixed last, when the texts are known. Widgets
// have Qt parents and are deleted with the dialog; the data module is merely pointed to and must
// outlive it.
TfrmPrefs::TfrmPrefs(TDMQXClient* dataModule, QWidget* parent)
    : QDialog(parent), dataModule_(dataModule) {
    setObjectName(QStringLiteral("frmPrefs"));
    setWindowTitle(tr("Preferences"));

    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("cxPageControlPrefs"));
    auto* pageRows = new QVBoxLayout(page);
    pageRows->setContentsMargins(8, 8, 8, 8);
    auto* columns = new QHBoxLayout;
    columns->setSpacing(12);
    pageRows->addLayout(columns);

    GroupServers = Group(page, "GroupServers", tr(" Database Server List "));
    LBServers = new QListWidget(GroupServers);
    // The group title carries a blank at each end for its look in the frame; trimmed drops them
    // for the accessible name.
    LBServers->setAccessibleName(GroupServers->title().trimmed());
    LBServers->setObjectName(QStringLiteral("LBServers"));
    LBServers->setToolTip(tr("A list of available database servers"));
    LBServers->setMinimumSize(209, 181);
    LBServers->setFont(QFont(QStringLiteral("Arial"), 8));
    LBServers->setFrameShape(QFrame::NoFrame);
    // Gives the list the button colour as its background, so that with no frame it blends into the
    // group. Working on a copy of the palette keeps the other colours.
    QPalette listPalette = LBServers->palette();
    listPalette.setColor(QPalette::Base, listPalette.color(QPalette::Button));
    LBServers->setPalette(listPalette);
    (new QVBoxLayout(GroupServers))->addWidget(LBServers);
    columns->addWidget(GroupServers, 1);

    GroupDefault = Group(page, "GroupDefault", tr(" Default DB Server "));
    LabelDefServer = new QLabel(GroupDefault);
    LabelDefServer->setObjectName(QStringLiteral("LabelDefServer"));
    QFont bold(QStringLiteral("Arial"), 8);
    bold.setBold(true);
    LabelDefServer->setFont(bold);
    BtnSetDefServer = Button(GroupDefault, "BtnSetDefServer", tr("Set Default"),
                             tr("Set selected server to be default server"), 85);
    BtnClearDefServer = Button(GroupDefault, "BtnClearDefServer", tr("Clear Default"),
                               tr("Clear the default server name"), 85);
    auto* defaultRows = new QVBoxLayout(GroupDefault);
    defaultRows->addWidget(LabelDefServer);
    auto* defaultButtons = new QHBoxLayout;
    defaultButtons->addWidget(BtnSetDefServer);
    defaultButtons->addWidget(BtnClearDefServer);
    defaultRows->addLayout(defaultButtons);

    GroupMaintenance = Group(page, "GroupMaintenance", tr(" DB Server List Maintenance "));
    BtnAddServer = Button(GroupMaintenance, "BtnAddServer", tr("Add Server"),
                          tr("Add a server name to the server list"), 85);
    BtnEditServer = Button(GroupMaintenance, "BtnEditServer", tr("Edit Server"),
                           tr("Edit selected server name"), 85);
    BtnDeleteServer = Button(GroupMaintenance, "BtnDeleteServer", tr("Delete Server"),
                             tr("Delete selected server name"), 85);
    BtnGetServerList = Button(GroupMaintenance, "BtnGetServerList", tr("Get Srvr List"),
                              tr("Retrieve a list of servers from the network"), 85);
    auto* maintenanceRows = new QVBoxLayout(GroupMaintenance);
    for (QPushButton* button : {BtnAddServer, BtnEditServer, BtnDeleteServer, BtnGetServerList})
        maintenanceRows->addWidget(button, 0, Qt::AlignHCenter);

    auto* right = new QVBoxLayout;
    right->addWidget(GroupDefault);
    right->addWidget(GroupMaintenance);
    right->addStretch(1);
    columns->addLayout(right);

    GroupHistory = Group(page, "GroupHistory", tr(" Library History "));
    auto* historyRows = new QFormLayout(GroupHistory);
    historyRows->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    // A run's songs stay kept while it is among the last runs or within the days,
    // whichever keeps more; the last run's always.
    SpinHistoryRuns =
        NumberRow(GroupHistory, historyRows, "SpinHistoryRuns", tr("&Runs kept for restoring:"),
                  tr("How many of the last runs on the library can be "
                     "undone"),
                  1, MostHistoryRuns);
    SpinHistoryDays =
        NumberRow(GroupHistory, historyRows, "SpinHistoryDays", tr("&Days kept for restoring:"),
                  tr("For how many days the runs on the library can be "
                     "undone, however many they are (0: by runs only)"),
                  0, MostHistoryDays);
    pageRows->addWidget(GroupHistory);

    GroupLanguage = Group(page, "GroupLanguage", tr(" Language "));
    auto* languageRows = new QFormLayout(GroupLanguage);
    languageRows->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    ComboLanguage = new QComboBox(GroupLanguage);
    ComboLanguage->setObjectName(QStringLiteral("ComboLanguage"));
    // Each language by its own name, so that it is found whatever the window shows.
    ComboLanguage->addItem(tr("The desktop's language"), QString());
    // These names are paired by position with WindowLanguages(): names[i] is shown and
    // WindowLanguages()[i] is stored. A new language must take the same place in both, and
    // WindowLanguages() must hold at least as many entries as this list.
    const QStringList names = {QStringLiteral("English"), QStringLiteral("Deutsch"),
                               QStringLiteral("Fran\u00e7ais"), QStringLiteral("Espa\u00f1ol")};
    for (int i = 0; i < names.size(); ++i)
        ComboLanguage->addItem(names[i], WindowLanguages()[i]);
    const QString languageHint = tr("The language of the window from the next start");
    ComboLanguage->setToolTip(languageHint);
    ComboLanguage->setAccessibleName(tr("Window language"));
    ComboLanguage->setAccessibleDescription(languageHint);
    languageRows->addRow(tr("&Window language:"), ComboLanguage);
    pageRows->addWidget(GroupLanguage);

    auto* bottom = new QWidget(this);
    bottom->setObjectName(QStringLiteral("PanelBottom"));
    BtnOK = Button(bottom, "BtnOK", tr("&OK"), QString(), 75);
    // Comes after Button has turned auto-default off; the explicit default stays, so Enter
    // confirms the window.
    BtnOK->setDefault(true);
    BtnCancel = Button(bottom, "BtnCancel", tr("&Cancel"), QString(), 75);
    auto* buttons = new QHBoxLayout(bottom);
    buttons->setContentsMargins(8, 8, 8, 8);
    buttons->addStretch(1);
    buttons->addWidget(BtnOK);
    buttons->addWidget(BtnCancel);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(page);
    layout->addWidget(bottom);

    connect(BtnOK, &QPushButton::clicked, this, &TfrmPrefs::BtnOKClick);
    // reject ends in done(QDialog::Rejected), so Cancel meets the same question about unsaved
    // changes as Escape does.
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(BtnAddServer, &QPushButton::clicked, this, &TfrmPrefs::BtnAddServerClick);
    connect(BtnEditServer, &QPushButton::clicked, this, &TfrmPrefs::BtnEditServerClick);
    connect(BtnDeleteServer, &QPushButton::clicked, this, &TfrmPrefs::BtnDeleteServerClick);
    connect(BtnGetServerList, &QPushButton::clicked, this, &TfrmPrefs::BtnGetServerListClick);
    connect(BtnSetDefServer, &QPushButton::clicked, this, &TfrmPrefs::BtnSetDefServerClick);
    connect(BtnClearDefServer, &QPushButton::clicked, this, &TfrmPrefs::BtnClearDefServerClick);
    FormCreate();
    // Must follow FormCreate, which may have put a stored server name into the label; the width
    // and then the window size are worked out with that text in place.
    SetDesignWidth(LabelDefServer, DefServerWidth);
    FixDesignSize(this, DesignSize);
}

// Fills the controls from the settings and only then listens for changes. Were the signals
// connected first, loading a value that differs from the control's initial one would call
// MarkChanged, and an untouched window could ask about unsaved settings.
void TfrmPrefs::FormCreate() {
    LoadServerList();
    LoadHistoryKeep();
    LoadLanguage();
    Modified = false;
    connect(ComboLanguage, &QComboBox::currentIndexChanged, this, &TfrmPrefs::MarkChanged);
    for (QSpinBox* box : {SpinHistoryRuns, SpinHistoryDays})
        connect(box, &QSpinBox::valueChanged, this, &TfrmPrefs::MarkChanged);
}

void TfrmPrefs::LoadServerList() {
    if (!dataModule_)
        return;
    const TIniEditor& ini = *dataModule_->IniDM;
    // Entries are numbered from zero: a Count of 2 reads S0 and S1. A missing Count reads as 0 and
    // leaves the list empty.
    const int count = ini.ReadInt(ServerList, QStringLiteral("Count"), 0);
    for (int i = 0; i < count; ++i)
        addServer(ini.ReadStr(ServerList, QStringLiteral("S") + QString::number(i), QString()));
    const QString server = ini.ReadStr(Defaults, DefaultServer, QString());
    if (!server.isEmpty())
        LabelDefServer->setText(server);
}

void TfrmPrefs::SaveServerList() {
    if (!dataModule_)
        return;
    TIniEditor& ini = *dataModule_->IniDM;
    // The section is erased before it is rewritten. Otherwise, shrinking the list from three names
    // to two would leave the old S2 behind. An empty list writes nothing back, and the next load
    // then takes the missing Count as 0.
    ini.EraseSection(ServerList);
    if (LBServers->count() > 0) {
        ini.WriteInt(ServerList, QStringLiteral("Count"), LBServers->count());
        for (int i = 0; i < LBServers->count(); ++i)
            ini.WriteStr(ServerList, QStringLiteral("S") + QString::number(i),
                         LBServers->item(i)->text());
    }
    // An empty caption removes the key.
    ini.WriteStr(Defaults, DefaultServer, LabelDefServer->text());
}

// With no data module the boxes show the values of a default-constructed HistoryPrefs, so the
// window still opens with usable numbers.
void TfrmPrefs::LoadHistoryKeep() {
    const HistoryPrefs prefs =
        dataModule_ ? HistoryPrefs::read(*dataModule_->IniDM) : HistoryPrefs();
    SpinHistoryRuns->setValue(prefs.runs);
    SpinHistoryDays->setValue(prefs.days);
}

void TfrmPrefs::SaveHistoryKeep() {
    if (!dataModule_)
        return;
    HistoryPrefs prefs;
    prefs.runs = SpinHistoryRuns->value();
    prefs.days = SpinHistoryDays->value();
    prefs.write(*dataModule_->IniDM);
}

void TfrmPrefs::LoadLanguage() {
    const QString language = LanguageSetting(dataModule_ ? dataModule_->IniDM : nullptr);
    // findData gives -1 for a stored language the box does not offer; max turns that into row 0,
    // the desktop's language. OK would then store that choice.
    ComboLanguage->setCurrentIndex(std::max(0, ComboLanguage->findData(language)));
}

void TfrmPrefs::SaveLanguage() {
    if (!dataModule_)
        return;
    // The desktop's language removes the key.
    dataModule_->IniDM->WriteStr(MainUI, LanguageKey, ComboLanguage->currentData().toString());
}

// Static and tolerant of a null ini, so LoadLanguage can call it without a data module and the
// program entry can call it with no dialog at all.
QString TfrmPrefs::LanguageSetting(const TIniEditor* ini) {
    return ini ? ini->ReadStr(MainUI, LanguageKey, QString()) : QString();
}

// Trimming serves the emptiness test alone; the name is returned as stored. With "HostA" stored
// and "hosta" in use the result is empty, while "HostB" would be returned.
QString TfrmPrefs::DefaultServerToConnect(const TDMQXClient& dataModule) {
    const QString server = dataModule.IniDM->ReadStr(Defaults, DefaultServer, QString());
    const QString current = dataModule.ffTCPIPTransport->serverName();
    if (server.trimmed().isEmpty() || server.compare(current, Qt::CaseInsensitive) == 0)
        return QString();
    return server;
}

void TfrmPrefs::addServer(const QString& name) {
    // Constructing the item with the list as parent appends it and hands it to the list, which
    // deletes it. Modified is left alone here because loading and the lookup also come this way;
    // callers that make a user's change call MarkChanged themselves.
    auto* item = new QListWidgetItem(name, LBServers);
    item->setSizeHint(QSize(0, ItemHeight));
}

int TfrmPrefs::selectedRow() const {
    const QList<QListWidgetItem*> selected = LBServers->selectedItems();
    return selected.isEmpty() ? -1 : LBServers->row(selected.first());
}

// Asks only for a rejected window with changes. Any answer but Yes keeps it open, and an accepted
// result passes at once because BtnOKClick has already saved.
bool TfrmPrefs::FormCloseQuery(int result) {
    if (!Modified || result != QDialog::Rejected)
        return true;
    return Message(this, QMessageBox::Question, tr("Settings have changed. Exit without saving?"),
                   QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

// accept, reject and the frame's close box all end here. Not calling QDialog::done is what keeps
// the window open with its controls unchanged.
void TfrmPrefs::done(int result) {
    if (FormCloseQuery(result))
        QDialog::done(result);
}

// Saves whatever Modified says, since servers found by the lookup do not set it and would be lost
// otherwise. Saving comes before accept, so a caller that resumes after the dialog reads the new
// settings. Without a data module each save returns at once and the window simply closes.
void TfrmPrefs::BtnOKClick() {
    SaveServerList();
    SaveHistoryKeep();
    SaveLanguage();
    accept();
}

void TfrmPrefs::BtnAddServerClick() {
    QString text;
    if (!Prompt(this, tr("Add remote server"), tr("Enter server address (user@example.com): "),
                text))
        return;
    addServer(text);
    MarkChanged();
}

void TfrmPrefs::BtnEditServerClick() {
    const int row = selectedRow();
    if (row < 0) {
        Message(this, QMessageBox::Information, tr("You must select an item in the list to edit."));
        return;
    }
    // The prompt starts from the present name. It runs modally over this window, so the row found
    // above still names the same entry afterwards.
    QString text = LBServers->item(row)->text();
    if (!Prompt(this, tr("Edit server info"), tr("Edit server address (user@example.com): "), text))
        return;
    LBServers->item(row)->setText(text);
    MarkChanged();
}

void TfrmPrefs::BtnDeleteServerClick() {
    const int row = selectedRow();
    if (row < 0)
        return;
    // takeItem removes the item from the list and passes ownership to the caller, so it has to be
    // deleted here.
    delete LBServers->takeItem(row);
    MarkChanged();
}

void TfrmPrefs::BtnSetDefServerClick() {
    const int row = selectedRow();
    if (row < 0)
        return;
    // The label takes a copy of the text. Editing or deleting the list entry later does not change
    // the chosen default.
    LabelDefServer->setText(LBServers->item(row)->text());
    SetDesignWidth(LabelDefServer, DefServerWidth); // a longer name widens the window
    FixDesignSize(this, DesignSize);
    MarkChanged();
}

void TfrmPrefs::BtnClearDefServerClick() {
    LabelDefServer->clear();
    MarkChanged();
}

// Merges the servers found on the network into the list. The null check must come first, as the
// connection check goes through the data module. The lookup runs in this thread, so the window
// waits for it under a wait cursor.
void TfrmPrefs::BtnGetServerListClick() {
    if (!dataModule_) {
        Message(this, QMessageBox::Warning, tr("Unable to access database module."));
        return;
    }
    if (!dataModule_->ffClientMain->isActive()) {
        Message(this, QMessageBox::Warning, tr("There is no connection to the database."));
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QStringList found;
    QString error;
    // The result is kept until the end: names already gathered are merged and counted even when
    // the lookup reports an error, which is shown last.
    const bool ok = LookupNetworkServers(found, error);
    // A found server replaces the entry of the same name (letter case aside) or joins
    // the list; the list keeps what the user had.
    for (const QString& name : found) {
        bool known = false;
        // Stops at the first match. With "Alpha" listed, finding "ALPHA" and "beta" gives "ALPHA"
        // and "beta". The count is read afresh for each name, so one added a moment ago is matched
        // too, and two spellings of the same new server end as one entry.
        for (int i = 0; i < LBServers->count() && !known; ++i) {
            if (LBServers->item(i)->text().compare(name, Qt::CaseInsensitive) == 0) {
                LBServers->item(i)->setText(name);
                known = true;
            }
        }
        if (!known)
            addServer(name);
    }
    // Override cursors form a stack, so each set needs its restore; doing it before the message
    // gives the user a normal pointer in the box.
    QApplication::restoreOverrideCursor();
    // The number is of the servers found, including those already listed, not of the entries
    // added.
    Message(this, QMessageBox::Information,
            tr("Retrieval complete. ") + QString::number(found.size()) + tr(" servers found."));
    if (!ok)
        ReportError(error);
}
