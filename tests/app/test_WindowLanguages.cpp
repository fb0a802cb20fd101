// The window in German, French and Spanish: the language chosen in the preferences
// (else the desktop's) shows in the main window, its dialogs and message boxes, and
// Qt's own buttons; the event log stays English.
#include "InLanguage.h"
#include "ProgramDialogs.h"
#include "StudioWindow.h"

#include "../music/MusicFiles.h"
#include "about/AboutFrmDX.h"
#include "app/CartMasksPage.h"
#include "app/HelpViewer.h"
#include "app/LibraryHistoryCommand.h"
#include "app/MusicPage.h"
#include "app/ztDlg.h"
#include "data/ClntPrefs.h"
#include "log/LogView.h"
#include "music/TProgressForm.h"
#include "platform/db/bulk/DbRunLock.h"
#include "platform/db/link/DbConnection.h"
#include "platform/db/link/DbRoles.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/DBNavigator.h"
#include "support/CloseTestWindow.h"
#include "support/ImportSteps.h"
#include "support/ModalWindows.h"
#include "support/WaitUntil.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

namespace {

using namespace importsteps;

// What a person sees in each language, as the translators wrote it.
struct LanguageTexts {
    const char* language;
    const char* fileMenu;
    const char* musicTab;
    const char* addMask;
    const char* searchButton; // the toolbar button's name for a screen reader
    const char* importTitle;
    const char* exportTitle;
    const char* confirmCaption;
    const char* yes;
    const char* qtCancel; // Qt's own standard button
    const char* unableToLoad;
};

const LanguageTexts kLanguages[] = {
    {"de", "&Datei", "&Musikdaten", "Hin&zufügen", "Einen Titel über die Indizes suchen",
     "Auswahl des Musiksystems", "Einstellungen für den Datenexport", "Bestätigen", "&Ja",
     "Abbrechen", "Datei kann nicht geladen werden: "},
    {"fr", "&Fichier", "Données mu&sicales", "A&jouter", "Rechercher un titre par les index",
     "Choix du système musical", "Paramètres de l'export des données", "Confirmer", "&Oui",
     "Annuler", "Impossible de charger le fichier "},
    {"es", "&Archivo", "Datos m&usicales", "A&gregar", "Buscar una canción por los índices",
     "Selección del sistema musical", "Ajustes de exportación de datos", "Confirmar", "&Sí",
     "Cancelar", "No se puede cargar el archivo "},
};

QString Text(const char* text) {
    return QString::fromUtf8(text);
}

class WindowLanguagesTest : public StudioWindowTest {
protected:
    // The window opened again in a language, as the program opens it.
    std::unique_ptr<InLanguage> reopenIn(const char* language) {
        errors.reset();
        CloseTestWindow(window);
        auto chosen =
            std::make_unique<InLanguage>(home.file(QStringLiteral("qxClient.ini")), Text(language));
        openWindow();
        errors = std::make_unique<ReportedErrors>();
        return chosen;
    }
};

TEST_P(WindowLanguagesTest, TheMainWindowAndItsDialogsShowTheChosenLanguage) {
    const QString textFile = home.file(QStringLiteral("songs.txt"));
    WriteTextSongFile(textFile);
    for (const LanguageTexts& texts : kLanguages) {
        SCOPED_TRACE(texts.language);
        const auto chosen = reopenIn(texts.language);
        EXPECT_EQ(chosen->installed, Text(texts.language));

        EXPECT_EQ(window->mnuFile->title(), Text(texts.fileMenu));
        EXPECT_EQ(window->cxPageControlMain->tabText(1), Text(texts.musicTab));
        EXPECT_EQ(window->MasksPage->abcAddMask->text(), Text(texts.addMask));
        EXPECT_EQ(window->abcSpeedBtnSearch->accessibleName(), Text(texts.searchButton));
        QDialogButtonBox qtButtons(QDialogButtonBox::Cancel);
        EXPECT_EQ(qtButtons.button(QDialogButtonBox::Cancel)->text(), Text(texts.qtCancel));

        showTab(1); // the music commands are on while the music tab is shown
        QStringList visited;
        VisitProgramDialogs(window.get(), textFile, [&](const QString& name, QWidget* dialog) {
            visited << name;
            if (name == QLatin1String("import selection")) {
                EXPECT_EQ(dialog->windowTitle(), Text(texts.importTitle));
            } else if (name == QLatin1String("export settings")) {
                EXPECT_EQ(dialog->windowTitle(), Text(texts.exportTitle));
            } else if (name == QLatin1String("message dialog")) {
                EXPECT_EQ(dialog->windowTitle(), Text(texts.confirmCaption));
                auto* yes = dialog->findChild<QPushButton*>(QStringLiteral("Yes"));
                ASSERT_NE(yes, nullptr);
                EXPECT_EQ(yes->text(), Text(texts.yes));
            }
        });
        EXPECT_TRUE(visited.contains(QStringLiteral("import selection")));
        EXPECT_TRUE(visited.contains(QStringLiteral("export settings")));
    }
}

// The help opens in the window's language: F1 at the contents, a message's Help
// button at its topic; the title of the file shows which one is open.
TEST_P(WindowLanguagesTest, TheHelpOpensInTheWindowsLanguageAtItsTopic) {
    const struct {
        const char* language;
        const char* file;
        const char* title;
    } cases[] = {
        {"de", "qxClient_de.html", "Hilfe zum Qvordex Database Client"},
        {"es", "qxClient_es.html", "Ayuda del Qvordex Database Client"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        const auto chosen = reopenIn(c.language);
        QTest::keyClick(window.get(), Qt::Key_F1);
        HelpViewer* help = HelpViewer::instance();
        ASSERT_TRUE(help->isVisible());
        EXPECT_EQ(QFileInfo(help->browser()->source().toLocalFile()).fileName(), Text(c.file));
        EXPECT_EQ(help->browser()->source().fragment(), QStringLiteral("contents"));
        EXPECT_EQ(help->browser()->documentTitle(), Text(c.title));
        help->close();

        std::unique_ptr<TMessageForm> message(
            BuildMessageDialog(QStringLiteral("Need help?"), MessageDialogType::Information,
                               MessageDialogButton::OK | MessageDialogButton::Help));
        message->setHelpContext(HelpImport);
        ModalWindows script;
        script.next([](QWidget* dialog) {
            auto* button = dialog->findChild<QPushButton*>(QStringLiteral("Help"));
            ASSERT_NE(button, nullptr);
            QTest::mouseClick(button, Qt::LeftButton);
            Click(dialog, QStringLiteral("OK"));
        });
        message->exec();
        ASSERT_TRUE(script.finished());
        EXPECT_EQ(QFileInfo(help->browser()->source().toLocalFile()).fileName(), Text(c.file));
        EXPECT_EQ(help->browser()->source().fragment(), QStringLiteral("import"));
        HelpViewer::CloseHelp();
    }
}

// The language picked in the preferences is stored for the next start; the desktop's
// language (the first entry) removes the choice.
TEST_P(WindowLanguagesTest, ThePreferencesStoreTheLanguageForTheNextStart) {
    const QString ini = home.file(QStringLiteral("qxClient.ini"));
    for (const char* language : {"fr", ""}) {
        SCOPED_TRACE(language);
        ModalWindows handler;
        handler.thenHandEvery([&](QWidget* modal) {
            auto* prefs = qobject_cast<TfrmPrefs*>(modal);
            if (!prefs) {
                modal->close();
                return;
            }
            QComboBox* combo = prefs->ComboLanguage;
            combo->setFocus();
            const int wanted = combo->findData(Text(language));
            while (combo->currentIndex() != wanted)
                QTest::keyClick(combo, combo->currentIndex() < wanted ? Qt::Key_Down : Qt::Key_Up);
            QTest::mouseClick(prefs->BtnOK, Qt::LeftButton);
        });
        window->mnuPreferences->trigger();
        EXPECT_EQ(TztIniFile(ini).ReadString(QStringLiteral("MainUI"), QStringLiteral("Language"),
                                             QStringLiteral("(none)")),
                  *language ? Text(language) : QStringLiteral("(none)"));
    }
}

// The texts the window both shows and logs: shown in the window's language, logged in
// English, the same whatever the language.
struct ShownAndLogged {
    const char* language;
    const char* refusedMask; // a mask of the wrong length, refused in its dialog
    const char* busyLibrary; // a run refused while another holds the library: its start
    const char* importing;   // the progress window's label during an import: its start
    const char* imported;    // the status line after the import: its start
    const char* notCreated;  // an export to a folder that does not exist: its start
    const char* neverClosed; // the text import's preview of a file it cannot read
};

const ShownAndLogged kShownAndLogged[] = {
    {"de", "Die Maske muss 4 Zeichen lang sein!", "Die Bibliothek ist belegt: ", "Musikimport: ",
     "%1 importiert: 400 gelesen, 400 hinzugefügt, 0 aktualisiert, 0 abgelehnt",
     "Die Datei %1 kann nicht angelegt werden. ",
     "Der Wert in Anführungszeichen, der in Zeile 2 von %1 beginnt, wird nie geschlossen."},
    {"fr", "Le masque doit comporter 4 caractères !", "La bibliothèque est occupée : ",
     "Import de la musique : ", "%1 importé : 400 lus, 400 ajoutés, 0 mis à jour, 0 refusés",
     "Impossible de créer le fichier %1. ",
     "La valeur entre guillemets qui commence à la ligne 2 de %1 n'est jamais fermée."},
};

QString ReadLog(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

class ShownAndLoggedTest : public WindowLanguagesTest {
protected:
    // The window opened again in a language with the program's own error dialog, which
    // logs what it shows.
    std::unique_ptr<InLanguage> reopenWithItsDialog(const char* language) {
        auto chosen = reopenIn(language);
        errors.reset();
        CloseTestWindow(window);
        openWindow();
        return chosen;
    }
    // File > Import Music of a file of 400 new songs of the CCC format (their cart
    // numbers `prefix` and three digits), appended to the library; the progress window's
    // labels are gathered while it shows.
    QStringList importSongs(const QString& path, const QByteArray& prefix) {
        QByteArray lines;
        for (int i = 0; i < 400; ++i)
            lines +=
                musicfiles::cccLine(prefix + QByteArray::number(i), "Some Band", "Song") + "\r\n";
        EXPECT_TRUE(musicfiles::writeFile(path, lines));
        QStringList labels;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            auto* progress = window->findChild<TProgressForm*>();
            if (progress && progress->isVisible() && !labels.contains(progress->Label1->text()))
                labels << progress->Label1->text();
        });
        watch.start(5);
        ModalWindows script;
        script.next(PickSystem(QStringLiteral("MusicMaster (CCC Export)")))
            .next(TypeFileName(path))
            .next(Answer(QStringLiteral("Yes")));
        window->mnuImportMusic->trigger();
        EXPECT_TRUE(WaitUntil([&] { return script.finished(); }));
        QApplication::processEvents();
        return labels;
    }
};

TEST_P(ShownAndLoggedTest, TheWindowShowsTheTranslationAndTheLogsKeepTheEnglish) {
    const QString eventLog = home.file(QStringLiteral("qxClient_EventLog.txt"));
    const QString importLog = home.file(QStringLiteral("Music_EventLog.txt"));
    for (const ShownAndLogged& texts : kShownAndLogged) {
        SCOPED_TRACE(texts.language);
        QFile::remove(eventLog);
        QFile::remove(importLog);
        const auto chosen = reopenWithItsDialog(texts.language);

        // A cart mask of three characters: refused in the window's language.
        QStringList refusals;
        ModalWindows mask;
        mask.next([](QWidget* prompt) {
                auto* edit = prompt->findChild<QLineEdit*>(QStringLiteral("Edit"));
                ASSERT_TRUE(edit);
                edit->setText(QStringLiteral("abc"));
                Click(prompt, QStringLiteral("OK"));
            })
            .next(Answer(QStringLiteral("OK"), &refusals));
        click(window->MasksPage->abcAddMask);
        ASSERT_TRUE(WaitUntil([&] { return mask.finished(); }));
        EXPECT_EQ(refusals, QStringList{Text(texts.refusedMask)});

        // An import: its progress and its summary in the window's language.
        showTab(1);
        const QString songs = home.file(QStringLiteral("NEW.TXT"));
        const QStringList labels = importSongs(songs, QByteArray(texts.language).left(1).toUpper());
        EXPECT_TRUE(!labels.isEmpty() && labels.last().startsWith(Text(texts.importing)))
            << labels.join(QStringLiteral(" | ")).toStdString();
        EXPECT_EQ(window->StatusPanel0->text().toStdString(),
                  Text(texts.imported).arg(QDir::toNativeSeparators(songs)).toStdString());

        // A run refused while another studio's run holds the library: told in the
        // program's error dialog.
        otherCursor(QStringLiteral("Music"));
        DbRunLock held(*otherDb);
        QString error;
        ASSERT_TRUE(held.acquire(DbRunLock::holderText(QStringLiteral("test")), 0).passes(error))
            << error.toStdString();
        QStringList told;
        ModalWindows busy;
        busy.next(Answer(QStringLiteral("Yes"))).next(Answer(QStringLiteral("OK"), &told));
        window->mnuProperCaseMusic->trigger();
        ASSERT_TRUE(WaitUntil([&] { return busy.finished(); }));
        ASSERT_EQ(told.size(), 1);
        EXPECT_TRUE(told[0].startsWith(Text(texts.busyLibrary))) << told[0].toStdString();
        held.release();

        // An export into a folder that does not exist: refused in the program's dialog.
        const QString unwritable = home.file(QStringLiteral("missing/songs.html"));
        QStringList notExported;
        ModalWindows exporting;
        exporting
            .next([&](QWidget* settings) {
                auto* name = settings->findChild<QLineEdit*>("OvcEditFN");
                ASSERT_TRUE(name);
                QTest::mouseClick(name, Qt::LeftButton);
                name->selectAll();
                QTest::keyClicks(name, unwritable);
                Click(settings, QStringLiteral("BtnOK"));
            })
            .next(Answer(QStringLiteral("OK"), &notExported));
        window->mnuExportMusicData->trigger();
        ASSERT_TRUE(WaitUntil([&] { return exporting.finished(); }));
        ASSERT_EQ(notExported.size(), 1);
        EXPECT_TRUE(notExported[0].startsWith(Text(texts.notCreated).arg(unwritable)))
            << notExported[0].toStdString();

        // A text file whose quoted value never ends: its preview says why it cannot be
        // imported, and nothing is.
        const QString unclosed = home.file(QStringLiteral("unclosed.csv"));
        ASSERT_TRUE(musicfiles::writeFile(unclosed, "CartNo,Title,Artist\r\nA1,\"Open,Band\r\n"));
        QString previewStatus;
        bool previewOk = true;
        ModalWindows preview;
        preview.next(PickSystem(QStringLiteral("Generic Text (CSV/TSV)")))
            .next(TypeFileName(unclosed))
            .next([&](QWidget* textImport) {
                previewStatus =
                    textImport->findChild<QLabel*>(QStringLiteral("LabelStatus"))->text();
                previewOk = textImport->findChild<QPushButton*>("BtnOK")->isEnabled();
                Click(textImport, QStringLiteral("BtnCancel"));
            });
        window->mnuImportMusic->trigger();
        ASSERT_TRUE(WaitUntil([&] { return preview.finished(); }));
        EXPECT_EQ(previewStatus, Text(texts.neverClosed).arg(unclosed));
        EXPECT_FALSE(previewOk);

        // The logs: English, as in any language.
        CloseTestWindow(window);
        const QString events = ReadLog(eventLog);
        EXPECT_TRUE(events.contains(
            QStringLiteral("Imported %1: 400 read, 400 added, 0 updated, 0 refused\r\n")
                .arg(QDir::toNativeSeparators(songs))))
            << events.toStdString();
        EXPECT_TRUE(events.contains(QStringLiteral("Error: The library is busy: ")) &&
                    events.contains(QStringLiteral(" test (process ")) &&
                    events.contains(QStringLiteral(" is changing it. Nothing was changed; try "
                                                   "again when that run has ended.\r\n")))
            << events.toStdString();
        EXPECT_TRUE(
            events.contains(QStringLiteral("Error: Cannot create file %1. ").arg(unwritable)))
            << events.toStdString();
        const QString imports = ReadLog(importLog);
        EXPECT_FALSE(imports.isEmpty());
        for (const QString& log : {events, imports})
            for (const char* translated : {texts.importing, texts.busyLibrary, texts.refusedMask})
                EXPECT_FALSE(log.contains(Text(translated))) << translated;
        EXPECT_FALSE(events.contains(Text(texts.notCreated).arg(unwritable)));
    }
}

// An import whose log cannot be saved (a folder stands in its place): the songs are
// stored and the window says why the log is missing in its language; the event log
// keeps the English.
TEST_P(ShownAndLoggedTest, AnImportLogThatCannotBeSavedIsToldInTheWindowsLanguage) {
    const struct {
        const char* language;
        const char* notSaved; // its start, before the system's reason
    } cases[] = {
        {"de", "Das Importprotokoll %1 kann nicht gespeichert werden: "},
        {"es", "No se puede guardar el registro de importación %1: "},
    };
    const QString eventLog = home.file(QStringLiteral("qxClient_EventLog.txt"));
    const QString importLog = home.file(QStringLiteral("Music_EventLog.txt"));
    ASSERT_TRUE(QDir().mkpath(importLog));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        QFile::remove(eventLog);
        const auto chosen = reopenWithItsDialog(c.language);
        showTab(1);
        const QString songs = home.file(QStringLiteral("MORE.TXT"));
        QByteArray lines;
        for (int i = 0; i < 3; ++i)
            lines += musicfiles::cccLine(QByteArray(c.language).toUpper() + QByteArray::number(i),
                                         "Some Band", "Song") +
                     "\r\n";
        ASSERT_TRUE(musicfiles::writeFile(songs, lines));
        QStringList told;
        ModalWindows script;
        script.next(PickSystem(QStringLiteral("MusicMaster (CCC Export)")))
            .next(TypeFileName(songs))
            .next(Answer(QStringLiteral("Yes")))
            .next(Answer(QStringLiteral("OK"), &told));
        window->mnuImportMusic->trigger();
        ASSERT_TRUE(WaitUntil([&] { return script.finished(); }));
        ASSERT_EQ(told.size(), 1);
        EXPECT_TRUE(told[0].startsWith(Text(c.notSaved).arg(importLog))) << told[0].toStdString();
        EXPECT_EQ(window->DMQXClient()->ffEditMusic->recordCount(), kSongs + 3 * (&c - cases + 1));

        CloseTestWindow(window);
        const QString events = ReadLog(eventLog);
        EXPECT_TRUE(events.contains(
            QStringLiteral("Error: Unable to save the import log %1: ").arg(importLog)))
            << events.toStdString();
        EXPECT_FALSE(events.contains(Text(c.notSaved).arg(importLog)));
    }
}

// A post the database refuses: a cart number another song has, then a song another
// studio changed meanwhile. The program's dialog tells each in the window's language;
// the event log keeps the English.
TEST_P(ShownAndLoggedTest, ThePostsRefusalsAreToldInTheWindowsLanguage) {
    const QString eventLog = home.file(QStringLiteral("qxClient_EventLog.txt"));
    QFile::remove(eventLog);
    const auto chosen = reopenWithItsDialog("de");
    showTab(1);
    MusicPage& page = *window->MusicDataPage;
    DBNavigator& navigator = *page.wwDBNavigator1;
    DbTable& music = *window->DMQXClient()->ffEditMusic;
    ASSERT_EQ(music.fieldText(QStringLiteral("CartNo")), QStringLiteral("S000"));

    // Another song's cart number, typed into the first song's.
    click(page.wwDBCartNo);
    page.wwDBCartNo->selectAll();
    type(QStringLiteral("S001"));
    QStringList duplicate;
    ModalWindows toldDuplicate;
    toldDuplicate.next(Answer(QStringLiteral("OK"), &duplicate));
    click(navigator.button(DBNavigator::Post));
    ASSERT_TRUE(WaitUntil([&] { return toldDuplicate.finished(); }));
    ASSERT_EQ(duplicate.size(), 1);
    EXPECT_TRUE(duplicate[0].startsWith(
        Text("Doppelter Schlüssel: ein anderer Datensatz der Tabelle Music hat bereits")))
        << duplicate[0].toStdString();
    click(navigator.button(DBNavigator::Cancel));

    // The title typed while another studio changes the song and posts first.
    click(page.wwDBTitle);
    page.wwDBTitle->selectAll();
    type(QStringLiteral("Mine"));
    std::unique_ptr<DbTable> other = otherCursor(QStringLiteral("Music"));
    ASSERT_TRUE(other->locate(QStringLiteral("CartNo"), QStringLiteral("S000"), 0));
    ASSERT_TRUE(other->edit());
    other->setFieldText(QStringLiteral("Title"), QStringLiteral("Theirs"));
    ASSERT_TRUE(other->post()) << other->lastError().toStdString();
    QStringList changed;
    ModalWindows toldChanged;
    toldChanged.next(Answer(QStringLiteral("OK"), &changed));
    click(navigator.button(DBNavigator::Post));
    ASSERT_TRUE(WaitUntil([&] { return toldChanged.finished(); }));
    EXPECT_EQ(changed, QStringList{Text("Der Datensatz wurde seit dem Lesen von einem anderen "
                                        "Benutzer geändert; aktualisieren Sie ihn und bearbeiten "
                                        "Sie ihn erneut.")});
    EXPECT_EQ(music.state(), DbTable::State::Edit);
    click(navigator.button(DBNavigator::Cancel));

    CloseTestWindow(window);
    const QString events = ReadLog(eventLog);
    EXPECT_TRUE(events.contains(QStringLiteral("Error: Duplicate key: another record of table "
                                               "Music already has this CartNo (index CartIdx)."
                                               "\r\n")))
        << events.toStdString();
    EXPECT_TRUE(events.contains(QStringLiteral("Error: The record was changed by another user "
                                               "since it was read; refresh it and edit it "
                                               "again.\r\n")))
        << events.toStdString();
    EXPECT_FALSE(events.contains(Text("Doppelter Schlüssel")));
}

INSTANTIATE_TEST_SUITE_P(Embedded, WindowLanguagesTest,
                         ::testing::Values(dbtest::Engine::Embedded));
INSTANTIATE_TEST_SUITE_P(Embedded, ShownAndLoggedTest, ::testing::Values(dbtest::Engine::Embedded));

// Without a choice the window follows the desktop's first language the program has,
// English when it has none of them.
TEST(WindowLanguage, WithoutAChoiceTheDesktopsLanguageIsTaken) {
    const struct {
        const char* setting;
        QStringList desktop;
        const char* expected;
    } cases[] = {
        {"", {"de-DE"}, "de"},   {"", {"pt-BR", "fr-CA", "es"}, "fr"},
        {"", {"pt_BR"}, "en"},   {"", {}, "en"},
        {"es", {"de-DE"}, "es"}, {"en", {"fr-FR"}, "en"},
        {"xx", {"es-MX"}, "es"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.setting) + " / " + c.desktop.join(' ').toStdString());
        EXPECT_EQ(EffectiveLanguage(Text(c.setting), c.desktop), Text(c.expected));
    }
}

// A text that is both shown and logged shows in the window's language and is logged
// in English: the event log reads the same whatever the language.
class WindowLanguageLogTest : public ::testing::Test {
protected:
    TempHome home;
};

TEST_F(WindowLanguageLogTest, TheEventLogStaysEnglish) {
    const InLanguage chosen(home.file(QStringLiteral("qxClient.ini")), QStringLiteral("de"));
    auto window = std::make_unique<TfrmMain>(QStringList{QStringLiteral("qxClient")});
    window->show();
    QApplication::processEvents();
    EXPECT_EQ(window->mnuHelp->title(), QStringLiteral("&Hilfe"));

    const QString missing = home.file(QStringLiteral("Music_EventLog.txt"));
    ModalWindows answerer;
    answerer.thenAnswerEvery();
    EXPECT_FALSE(ShowLogFile(missing, window.get()));
    EXPECT_EQ(answerer.messages(),
              QStringList{QStringLiteral("Datei kann nicht geladen werden: ") + missing});

    window->close();
    window.reset();
    QFile file(home.file(QStringLiteral("qxClient_EventLog.txt")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString log = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(log.contains(QStringLiteral("[qxClient  ] Application start.")));
    EXPECT_TRUE(log.contains(QStringLiteral("[qxClient  ] Unable to load file ") + missing +
                             QStringLiteral("\r\n")));
    EXPECT_FALSE(log.contains(QStringLiteral("Datei")));
}

// The about box's section titles show in the window's language; the file saved from
// it keeps the English, as support staff read it.
TEST_F(WindowLanguageLogTest, TheAboutBoxShowsTranslatedTitlesAndSavesTheEnglish) {
    const InLanguage chosen(home.file(QStringLiteral("qxClient.ini")), QStringLiteral("de"));
    TfrmAboutDX about;
    about.AddInfoSection(ShownText::worded("TfrmMain", "qxClient Application Info"),
                         {QStringLiteral("Current Server: Local")});
    QStringList titles;
    for (int i = 0; i < about.TVSysInfo->topLevelItemCount(); ++i)
        titles << about.TVSysInfo->topLevelItem(i)->text(0);
    EXPECT_EQ(titles.value(0), QStringLiteral("Betriebssystem"));
    EXPECT_EQ(titles.last(), QStringLiteral("qxClient-Programminformationen"));

    const QString saved = home.file(QStringLiteral("info.txt"));
    ASSERT_TRUE(about.SaveSystemInfo(saved));
    const QString text = ReadLog(saved);
    EXPECT_TRUE(text.contains(QStringLiteral("\r\nOperating System\r\n")));
    EXPECT_TRUE(text.contains(
        QStringLiteral("\r\nqxClient Application Info\r\n     Current Server: Local\r\n")));
    for (const QString& title : titles)
        EXPECT_FALSE(text.contains(title)) << title.toStdString();
}

// The restore question names the runs it undoes with the form of the word that their
// count takes in the window's language, and joins them as the language does.
TEST_F(WindowLanguageLogTest, TheRestoreQuestionNamesItsRunsInTheFormsOfTheLanguage) {
    const struct {
        const char* language;
        QVector<qint64> undone;
        const char* line; // the question's last line
    } cases[] = {
        {"en", {7}, "Undone: run 7."},
        {"en", {7, 8}, "Undone: runs 7 and 8."},
        {"en", {7, 8, 9}, "Undone: runs 7, 8 and 9."},
        {"en", {}, "Undone: none."},
        {"de", {7}, "Rückgängig gemacht: Lauf 7."},
        {"de", {7, 8, 9}, "Rückgängig gemacht: Läufe 7, 8 und 9."},
        {"fr", {12}, "Annulé : exécution 12."},
        {"fr", {7, 8}, "Annulé : exécutions 7 et 8."},
        {"es", {7}, "Se deshace: ejecución 7."},
        {"es", {7, 8, 9}, "Se deshace: ejecuciones 7, 8 y 9."},
        {"es", {}, "Se deshace: ninguna."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.language << " " << c.undone.size());
        const InLanguage chosen(home.file(QStringLiteral("qxClient.ini")), Text(c.language));
        const QString question = LibraryHistoryCommand::RestoreQuestion(7, c.undone, 20, 30, 0);
        EXPECT_EQ(question.section(QStringLiteral("\r\n"), -1).toStdString(), c.line);
    }
}

// The database's refusals: our frame in the window's language around the server's own
// words, which are shown as the server gives them; the English for the logs.
TEST_F(WindowLanguageLogTest, TheDatabasesRefusalsAreWordedInBoth) {
    const struct {
        const char* language;
        ShownText (*worded)();
        const char* english;
        const char* shown;
    } cases[] = {
        {"de",
         [] {
             return DbConnection::refusedReport(
                 QStringLiteral("ERROR:  permission denied for table Music (42501)"));
         },
         "You may not change the library: ask the music director (the server says: permission "
         "denied for table Music).",
         "Sie dürfen die Bibliothek nicht ändern: Fragen Sie den Musikchef (der Server meldet: "
         "permission denied for table Music)."},
        {"fr", [] { return DbRoles::readOnlyText(QStringLiteral("anna")); },
         "Signed in as anna: read only", "Connecté en tant que anna : lecture seule"},
        {"es", [] { return DbConnection::readOnlyReport(); },
         "The library is read-only: the server takes no changes (a standby, or a database set "
         "read-only).",
         "La biblioteca es de solo lectura: el servidor no acepta cambios (un servidor de "
         "reserva, o una base de datos de solo lectura)."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        const InLanguage chosen(home.file(QStringLiteral("qxClient.ini")), Text(c.language));
        const ShownText text = c.worded();
        EXPECT_EQ(text.logged, Text(c.english));
        EXPECT_EQ(text.shown, Text(c.shown));
    }
}

} // namespace
