// Export from the real main window on the embedded database: the menu item and the
// grid's pop-up open "Data Export Settings"; the user's clicks and typing decide what
// is written, where, and what the settings file keeps.
#include "app/IPwrExportDlg.h"
#include "app/Main.h"
#include "app/MusicPage.h"
#include "data/DM_QXClient.h"
#include "platform/widgets/DBGrid.h"
#include "settings/ztIniFiles.h"
#include "support/CsvReader.h"
#include "support/ModalWindows.h"
#include "support/MusicWindowTest.h"
#include "support/WaitUntil.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Plays a user's export from the main window to its results. A test fills the music table with
// addSongs, queues in a ModalWindows script what the user does in each window, and only then
// triggers the menu or pop-up item, because the script has to be ready when the windows come.
// Steps meant for the settings window are wrapped by inExportWindow, which fails on another
// window. Afterwards the tests compare the written file or the clipboard, the ExportSettings
// section of the settings file and the status text.
TfrmIPGridExport* exportWindow(QWidget* window) {
    auto* dialog = qobject_cast<TfrmIPGridExport*>(window);
    EXPECT_TRUE(dialog) << "expected the export settings window, got "
                        << window->windowTitle().toStdString();
    return dialog;
}

// A step worked in the export settings window; another window fails the test.
ModalWindows::Act inExportWindow(const std::function<void(TfrmIPGridExport*)>& act) {
    // `act` is copied into the step, which runs after this function has returned. The ASSERT ends
    // only the step, not the test, but keeps a null window from reaching `act`.
    return [act](QWidget* window) {
        TfrmIPGridExport* d = exportWindow(window);
        ASSERT_TRUE(d);
        act(d);
    };
}

// Replaces the edit's whole content: the click gives it the focus, and the old text is selected
// and deleted before the new text is typed.
void typeInto(QLineEdit* edit, const QString& text) {
    QTest::mouseClick(edit, Qt::LeftButton);
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

// Clicks near the left edge, where the radio mark is, because the middle of a button stretched
// beyond its caption may not react. The types by index are 0 HTML, 1 SYLK, 2 comma-separated and 3
// tab-separated text.
void clickType(TfrmIPGridExport* w, int type) {
    QRadioButton* item = w->RGrpExportTypeItems[type];
    QTest::mouseClick(item, Qt::LeftButton, {}, QPoint(8, item->height() / 2));
}

// The same point near the left edge hits the mark of a check box and also lies within a push
// button.
void click(QAbstractButton* button) {
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
}

class GridExportTest : public MusicWindowTest {
protected:
    void SetUp() override {
        // Set before the window is built, since a QLocale made without arguments takes the default
        // of that moment. The record count in the warning is expected with an English thousands
        // comma.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        MusicWindowTest::SetUp();
    }
    void TearDown() override {
        MusicWindowTest::TearDown();
        // The default locale is global to the process, so it is put back for the tests that
        // follow, after the base class has finished with its window.
        QLocale::setDefault(QLocale::system());
    }

    // Songs `from` to `to` - 1: cart numbers C000 to C999, then base 36 from Z000.
    void addSongs(int to, int from = 0) {
        // One transaction spans all the rows, which saves a commit for each of up to 5000 songs.
        DbDatabase* db = window->DMQXClient()->ffDb1;
        ASSERT_TRUE(db->startTransaction());
        for (int i = from; i < to; ++i) {
            ASSERT_TRUE(music->append());
            // Both forms give four characters: 7 becomes C007, and 1000, which is "rs" in base 36,
            // becomes Z0rs.
            music->setFieldText("CartNo",
                                i < 1000 ? QStringLiteral("C%1").arg(i, 3, 10, QLatin1Char('0'))
                                         : "Z" + QString::number(i, 36).rightJustified(3, '0'));
            // The title carries quotes, a comma, a semicolon and angle brackets, and the artist a
            // letter outside ASCII, so each export format has something to quote or encode.
            music->setFieldText("Title", QStringLiteral("Song \"%1\", part; <%1>").arg(i));
            music->setFieldText("Artist", QStringLiteral("Ärtist %1").arg(i));
            ASSERT_TRUE(music->post()) << music->lastError().toStdString();
        }
        ASSERT_TRUE(db->commit());
        ASSERT_TRUE(music->first());
    }

    // Chooses File > Export Music Data while `script` plays the user's part.
    void exportFromMenu(ModalWindows& script) {
        ASSERT_TRUE(window->mnuExportMusicData->isEnabled());
        window->mnuExportMusicData->trigger();
        // The steps capture the test's local variables by reference, so the test must not go on or
        // end before the last one has run.
        EXPECT_TRUE(WaitUntil([&] { return script.finished(); })) << "a window did not come";
    }

    QString ini() const { return home.file(QStringLiteral("qxClient.ini")); }
    QString stored(const char* key) const {
        return TztIniFile(ini()).ReadString("ExportSettings", key, "<none>");
    }
    // The keys of the ExportSettings section, in file order.
    QStringList storedKeys() const {
        // A settings file that does not exist gives an empty list, the same as a missing section.
        QFile file(ini());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QStringList keys;
        bool inSection = false;
        for (const QString& line : QString::fromUtf8(file.readAll()).split('\n')) {
            const QString l = line.trimmed();
            // Any section header switches the flag, so keys after the next header are no longer
            // collected.
            if (l.startsWith('['))
                inSection = l == "[ExportSettings]";
            else if (inSection && l.contains('='))
                keys << l.section('=', 0, 0);
        }
        return keys;
    }
    QString readFile(const QString& path) const {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
};

TEST_F(GridExportTest, TheUsersChoicesAreWrittenAndKeptButATypedNameIsNot) {
    addSongs(3);
    const QString typed = home.file("songs"); // no extension: used as typed
    ModalWindows script;
    script.next(inExportWindow([&](TfrmIPGridExport* d) {
        // Defaults of a first run: HTML, nothing checked, file and title empty.
        EXPECT_TRUE(d->RGrpExportTypeItems[0]->isChecked());
        EXPECT_EQ(d->OvcEditFN->text(), "");
        EXPECT_FALSE(d->OvcEditRptTitle->isEnabled());
        clickType(d, 2);
        typeInto(d->OvcEditFN, typed);
        // The title edit is disabled until this box is checked, so the click must come before the
        // typing.
        click(d->ChkBoxShowTitle);
        typeInto(d->OvcEditRptTitle, "Library, \"all\"");
        click(d->ChkBoxShowHeadings);
        click(d->BtnOK);
    }));
    exportFromMenu(script);

    // ReadDelimited undoes the quoting, so the comma and quotes in the title and the songs have to
    // come back unchanged, each in a single field.
    EXPECT_EQ(ReadDelimited(readFile(typed), ','),
              (QVector<QStringList>{{"Library, \"all\""},
                                    {"CartNo", "Title", "Artist", "Misc"},
                                    {"C000", "Song \"0\", part; <0>", "Ärtist 0", ""},
                                    {"C001", "Song \"1\", part; <1>", "Ärtist 1", ""},
                                    {"C002", "Song \"2\", part; <2>", "Ärtist 2", ""}}));
    // Every key in its order; an empty LastFile removes its key.
    EXPECT_EQ(storedKeys(), QStringList({"LastType", "InitialDir", "DefExt", "LastTitle",
                                         "ExportTitle", "ExportColumns", "ShowRecNo", "AltRowColor",
                                         "TransparentGrid", "NoGridLines", "ClipBrd"}));
    EXPECT_EQ(stored("LastType"), "2");
    EXPECT_EQ(stored("InitialDir"), QDir::cleanPath(home.path()));
    // Choosing type 2 and typing a name leaves the extension at HTML; in the test that picks a
    // file it changes with the type.
    EXPECT_EQ(stored("DefExt"), "HTML");
    EXPECT_EQ(stored("LastFile"), "<none>");
    // The window says what was done.
    EXPECT_EQ(window->StatusPanel0->text(),
              "Exported 3 songs to " + QDir::toNativeSeparators(typed));

    // The second opening shows that the stored settings find their way back into the controls.
    ModalWindows again;
    again.next(inExportWindow([&](TfrmIPGridExport* d) {
        EXPECT_TRUE(d->RGrpExportTypeItems[2]->isChecked());
        EXPECT_EQ(d->OvcEditFN->text(), ""); // LastFile, not the typed name
        EXPECT_EQ(d->OvcEditRptTitle->text(), "Library, \"all\"");
        EXPECT_TRUE(d->ChkBoxShowTitle->isChecked());
        EXPECT_TRUE(d->ChkBoxShowHeadings->isChecked());
        EXPECT_FALSE(d->ChkBoxShowRecNo->isChecked());
        click(d->BtnCancel);
    }));
    exportFromMenu(again);
}

TEST_F(GridExportTest, ThePickedFileIsRememberedWithTheTypesExtension) {
    addSongs(1);
    ModalWindows script;
    script
        .next(inExportWindow([&](TfrmIPGridExport* d) {
            clickType(d, 1);
            // This click opens the file picker, and the script's second step plays inside it. Only
            // when the picker has closed does control return here, so OK is pressed with the
            // picked name already in place.
            click(d->OvcAttachedBtnFN);
            click(d->BtnOK);
        }))
        .next([&](QWidget* w) {
            auto* picker = qobject_cast<QFileDialog*>(w);
            ASSERT_TRUE(picker);
            EXPECT_EQ(picker->defaultSuffix(), "SLK");
            EXPECT_EQ(picker->selectedNameFilter(), "Excel (*.SLK)");
            EXPECT_EQ(picker->directory().absolutePath(), QDir(home.path()).absolutePath());
            // These object names belong to Qt's own file dialog; a native one would not have the
            // child widgets.
            auto* name = picker->findChild<QLineEdit*>("fileNameEdit");
            ASSERT_TRUE(name);
            // Typed without an extension, so the default suffix has to make it picked.SLK.
            typeInto(name, "picked");
            auto* buttons = picker->findChild<QDialogButtonBox*>("buttonBox");
            ASSERT_TRUE(buttons);
            QTest::mouseClick(buttons->button(QDialogButtonBox::Save), Qt::LeftButton);
        });
    exportFromMenu(script);
    const QString picked = home.file("picked.SLK");
    // A SYLK file begins with an ID record.
    EXPECT_TRUE(readFile(picked).startsWith("ID;")) << picked.toStdString();
    EXPECT_EQ(stored("LastFile"), picked);
    EXPECT_EQ(stored("DefExt"), "SLK");
    EXPECT_EQ(stored("LastType"), "1");
}

TEST_F(GridExportTest, OnlyMoreThan5000RecordsAskFirstWithTheCountWrittenForTheUser) {
    struct Case {
        int songs;
        bool asks;
    };
    for (const Case c : {Case{5000, false}, Case{5001, true}}) {
        SCOPED_TRACE(c.songs);
        // Tops the table up: the first round adds 5000 songs, the second only the one numbered
        // 5000, which makes 5001.
        addSongs(c.songs, int(music->recordCount()));
        QStringList seen;
        ModalWindows script;
        // The first window is the question in one case and the settings window in the other, so
        // its title is noted before it is answered.
        script.next([&](QWidget* w) {
            seen << w->windowTitle();
            if (c.asks) // No: nothing more happens
                script.pressing("No")(w);
            else
                click(exportWindow(w)->BtnCancel);
        });
        exportFromMenu(script);
        // Lets a window that was about to follow come up, so that the next check would see it.
        QApplication::processEvents();
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        if (c.asks)
            EXPECT_EQ(script.messages(),
                      QStringList("Warning: Exporting this number of records [ 5,001 ] can result "
                                  "in a large file or consume large amounts of memory.\r\n\r\nAre "
                                  "you sure you want to export?\r\n"));
        else
            EXPECT_EQ(seen, QStringList("Data Export Settings"));
    }
}

TEST_F(GridExportTest, AStoredTypeOutOfRangeAndMissingInputAreRefused) {
    addSongs(1);
    struct Case {
        int stored;
        int selected; // -1: none
    };
    for (const Case c : {Case{-1, -1}, Case{7, 3}}) {
        SCOPED_TRACE(c.stored);
        // Written before the window opens, as if left by an earlier run. The type -1 leaves no
        // button chosen, and 7, beyond the last type, ends up as 3.
        TztIniFile(ini()).WriteInteger("ExportSettings", "LastType", c.stored);
        ModalWindows script;
        script
            .next(inExportWindow([&](TfrmIPGridExport* d) {
                EXPECT_EQ(d->ItemIndex(), c.selected);
                click(d->BtnOK); // refused: no type, or no file name
            }))
            .answer("OK")
            .next(inExportWindow([&](TfrmIPGridExport* d) {
                // The refusal must leave the settings window open for another try.
                EXPECT_TRUE(d->isVisible());
                click(d->BtnCancel);
            }));
        exportFromMenu(script);
        // With type 3 chosen the check for a type passes, and the empty file name is what stops
        // the export.
        EXPECT_EQ(script.messages(),
                  QStringList(c.selected < 0 ? "You must select an export file type"
                                             : "You must enter a valid file name"));
        EXPECT_EQ(stored("LastType"), QString::number(c.stored)); // Cancel wrote nothing
    }
}

TEST_F(GridExportTest, CancelAfterChangingEverythingWritesNothing) {
    addSongs(1);
    ModalWindows script;
    script.next(inExportWindow([&](TfrmIPGridExport* d) {
        clickType(d, 3);
        // Typed before the boxes are clicked, because the clipboard box disables this edit.
        typeInto(d->OvcEditFN, home.file("x.txt"));
        for (QCheckBox* box : {d->ChkBoxShowTitle, d->ChkBoxShowHeadings, d->ChkBoxShowRecNo,
                               d->ChkBoxAltRowColor, d->ChkBoxCopyToClipBrd})
            click(box);
        // Escape must count as Cancel.
        QTest::keyClick(d, Qt::Key_Escape);
    }));
    exportFromMenu(script);
    EXPECT_EQ(storedKeys(), QStringList());
    EXPECT_FALSE(QFile::exists(home.file("x.txt")));
}

TEST_F(GridExportTest, TheControlsFollowTypeTitleAndClipboard) {
    ModalWindows script;
    script.next(inExportWindow([&](TfrmIPGridExport* d) {
        const QList<QCheckBox*> htmlOnly{d->ChkBoxAltRowColor, d->ChkBoxTransparentGrid,
                                         d->ChkBoxHideGridLines};
        // Checked while HTML is still the chosen type, since the box cannot be clicked under the
        // others.
        click(d->ChkBoxAltRowColor);
        // HTML comes last, so the three boxes are also seen to become enabled again.
        for (int type : {1, 2, 3, 0}) {
            clickType(d, type);
            for (QCheckBox* box : htmlOnly)
                EXPECT_EQ(box->isEnabled(), type == 0) << type;
        }
        EXPECT_TRUE(d->ChkBoxAltRowColor->isChecked()); // kept through the changes
        click(d->ChkBoxCopyToClipBrd);
        EXPECT_FALSE(d->OvcEditFN->isEnabled());
        EXPECT_FALSE(d->OvcAttachedBtnFN->isEnabled());
        click(d->ChkBoxShowTitle);
        EXPECT_TRUE(d->OvcEditRptTitle->isEnabled());
        EXPECT_EQ(d->ChkBoxHideGridLines->toolTip(), "Check to make grid lines transparent");
        EXPECT_EQ(d->RGrpExportTypeItems[1]->text(), "Excel Spreadsheet (*.SYLK)");
        click(d->BtnCancel);
    }));
    exportFromMenu(script);
}

TEST_F(GridExportTest, TheClipboardTakesTheRowsAndNoFileIsTouchedAndTheGridStays) {
    addSongs(4);
    // Moves to the third song, C002, so that an export which left the table at its start or end
    // would be noticed.
    ASSERT_TRUE(music->moveBy(2));
    const QString current = music->fieldText("CartNo");
    // Text left over from before could otherwise pass for the export's result.
    QGuiApplication::clipboard()->clear();
    ModalWindows script;
    script.next(inExportWindow([&](TfrmIPGridExport* d) {
        clickType(d, 3);
        click(d->ChkBoxCopyToClipBrd);
        click(d->BtnOK); // no file name needed
    }));
    // The grid's own pop-up item does the same as the menu.
    window->MusicDataPage->GridPopupMenuPopup();
    ASSERT_TRUE(window->MusicDataPage->puMnuExportData->isEnabled());
    window->MusicDataPage->puMnuExportData->trigger();
    ASSERT_TRUE(WaitUntil([&] { return script.finished(); }));
    const QString text = QGuiApplication::clipboard()->text();
    // Four lines for four songs: the headings box is unchecked, so no line of column names is
    // added.
    EXPECT_EQ(ReadDelimited(text, '\t').size(), 4);
    // Misc is empty, so the line ends in a tab. The quotes in the title stand as they are, neither
    // doubled nor enclosed.
    EXPECT_TRUE(text.startsWith("C000\tSong \"0\", part; <0>\tÄrtist 0\t\r\n"))
        << text.toStdString();
    EXPECT_EQ(music->fieldText("CartNo"), current);
    EXPECT_EQ(window->StatusPanel0->text(), "Exported 4 songs to the clipboard");
    EXPECT_EQ(QDir(home.path()).entryList({"*.txt", "*.csv", "*.HTML"}, QDir::Files),
              QStringList({"qxClient_EventLog.txt"}));
}

TEST_F(GridExportTest, AFileThatCannotBeWrittenIsReportedWithItsReasonAndLeavesNothing) {
    addSongs(2);
    // The folders do not exist, so the file cannot be created; the export must not make them
    // either, as the check on "no" shows.
    const QString file = home.file("no/such/folder/out.csv");
    ModalWindows script;
    script
        .next(inExportWindow([&](TfrmIPGridExport* d) {
            clickType(d, 2);
            typeInto(d->OvcEditFN, file);
            click(d->BtnOK);
        }))
        .answer("OK");
    exportFromMenu(script);
    ASSERT_EQ(script.messages().size(), 1);
    EXPECT_TRUE(script.messages()[0].contains(file)) << script.messages()[0].toStdString();
    EXPECT_FALSE(QDir(home.file("no")).exists());
    EXPECT_EQ(stored("LastType"), "2"); // the settings stay written
    // A wait cursor set for the export must be taken down on the failing path as well.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_FALSE(window->StatusPanel0->text().startsWith("Exported"));
}

// Not a check: with QX_EXPORT_SCREENSHOT set, saves a picture of the filled window.
TEST_F(GridExportTest, Screenshot) {
    const QString file = qEnvironmentVariable("QX_EXPORT_SCREENSHOT");
    if (file.isEmpty())
        GTEST_SKIP() << "QX_EXPORT_SCREENSHOT is not set";
    ModalWindows script;
    script.next(inExportWindow([&](TfrmIPGridExport* d) {
        clickType(d, 0);
        typeInto(d->OvcEditFN, "/home/station/exports/music-library.HTML");
        click(d->ChkBoxShowTitle);
        typeInto(d->OvcEditRptTitle, "Music Library");
        click(d->ChkBoxShowHeadings);
        click(d->ChkBoxAltRowColor);
        // Lets the window settle and paint its changes before the picture is taken.
        QApplication::processEvents();
        EXPECT_TRUE(d->grab().save(file));
        // Leaving by Cancel means that nothing is written to the sample path typed above.
        click(d->BtnCancel);
    }));
    exportFromMenu(script);
}

} // namespace
