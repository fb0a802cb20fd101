// The window in German and French on a PostgreSQL library of the test's own: with only
// the standby answering, and signed in as a login that may only read or whose right to
// edit is taken away while it works. The status line and the Post button's hint say
// why in the window's language, a refused post is told in the program's dialog in it,
// with the server's own words; the event log keeps the English.
#include "../app/InLanguage.h"
#include "ServerWindowTest.h"
#include "platform/db/link/DbRoles.h"

#include <QFile>
#include <QToolButton>

namespace {

using importruns::ServerWindowTest;

// What a person sees in each language, as the translators wrote it.
struct ServerTexts {
    const char* language;
    const char* connectedTo;
    const char* standbyOnly; // the status line's end while only the standby answers
    const char* postHint;    // the Post button's hint, then the read-only text
    const char* readOnly;
    const char* signedInAsReader;
    const char* mayNotChange; // a refused right, before the server's own words
};

const ServerTexts kTexts[] = {
    {"de", "Verbunden mit: ",
     " (nur lesen: nur ein Standby-Server antwortet; Bearbeiten, Import und Wartung sind aus)",
     "Änderungen des aktuellen Datensatzes speichern (Strg+Return) - ",
     "Die Bibliothek ist schreibgeschützt: Der Server nimmt keine Änderungen an (ein "
     "Standby-Server oder eine schreibgeschützte Datenbank).",
     " - Angemeldet als qxt_reader: nur Lesen",
     "Sie dürfen die Bibliothek nicht ändern: Fragen Sie den Musikchef (der Server meldet: "},
    {"fr", "Connecté à : ",
     " (lecture seule : seul un serveur de secours répond ; modification, import et maintenance "
     "sont coupés)",
     "Enregistrer les modifications de l'enregistrement en cours (Ctrl+Retour) - ",
     "La bibliothèque est en lecture seule : le serveur n'accepte aucune modification (un "
     "serveur de secours, ou une base de données en lecture seule).",
     " - Connecté en tant que qxt_reader : lecture seule",
     "Vous ne pouvez pas modifier la bibliothèque : adressez-vous au directeur musical (le "
     "serveur indique : "},
};

QString Text(const char* text) {
    return QString::fromUtf8(text);
}

// Each language on servers of its own.
class LanguageOnServerTest : public ServerWindowTest,
                             public ::testing::WithParamInterface<ServerTexts> {
protected:
    using ServerWindowTest::ServerWindowTest;

    void TearDown() override {
        ServerWindowTest::TearDown();
        qputenv("PGUSER", "qxtest");
    }
    // The window opened in `language`, as the program opens it, its links made as
    // `login`, its errors told in its dialog when `withItsDialog`; the event log starts
    // empty.
    std::unique_ptr<InLanguage> startIn(const char* language, const char* login = "qxtest",
                                        bool withItsDialog = false) {
        QFile::remove(eventLog());
        auto chosen =
            std::make_unique<InLanguage>(home.file(QStringLiteral("qxClient.ini")), Text(language));
        qputenv("PGUSER", login);
        startWindow(withItsDialog);
        return chosen;
    }
    // The event log once the window is closed (which writes the last of it).
    QString closedWindowsLog() {
        errors.reset();
        CloseTestWindow(window);
        QFile file(eventLog());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    QString eventLog() { return home.file(QStringLiteral("qxClient_EventLog.txt")); }
};

class StandbyLanguageTest : public LanguageOnServerTest {
protected:
    StandbyLanguageTest() : LanguageOnServerTest(dbtest::OwnPgServer::Kind::Pair) {}
};

// The primary dies while a song is typed into: the status line and the Post button
// say why nothing can be posted, in the window's language.
TEST_P(StandbyLanguageTest, TheReadOnlyLibraryIsToldInTheWindowsLanguage) {
    const ServerTexts& texts = GetParam();
    {
        const auto chosen = startIn(texts.language);
        typeOntoTheTitle(QStringLiteral(" kept"));
        QToolButton* post = window->MusicDataPage->wwDBNavigator1->button(DBNavigator::Post);
        ASSERT_TRUE(post->isEnabled());

        rememberLink();
        ASSERT_TRUE(servers->stopPrimary());
        const QString status =
            Text(texts.connectedTo) + servers->server() + Text(texts.standbyOnly);
        ASSERT_TRUE(WaitUntil([&] { return window->StatusPanel0->text() == status; }, 20000))
            << window->StatusPanel0->text().toStdString();
        EXPECT_FALSE(post->isEnabled());
        EXPECT_EQ(post->toolTip().toStdString(),
                  (Text(texts.postHint) + Text(texts.readOnly)).toStdString());
        EXPECT_EQ(window->MusicDataPage->wwDBTitle->text(), "Title 1 kept");
        EXPECT_TRUE(errors->isEmpty()) << errors->joined().toStdString();

        const QString log = closedWindowsLog();
        EXPECT_TRUE(log.contains(QStringLiteral("read-only")) && log.contains(servers->server()))
            << log.toStdString();
        for (const char* translated : {texts.connectedTo, texts.standbyOnly, texts.readOnly})
            EXPECT_FALSE(log.contains(Text(translated))) << translated;
    }
}

class RolesLanguageTest : public LanguageOnServerTest {
protected:
    RolesLanguageTest() : LanguageOnServerTest(dbtest::OwnPgServer::Kind::Single) {}

    void SetUp() override {
        LanguageOnServerTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        owner = schema->client.connectDatabase(QxSchema::kAlias);
        ASSERT_NE(owner, nullptr) << schema->client.lastError().toStdString();
        for (const auto& [login, role] : {std::pair{"qxt_reader", DbRoles::kReader},
                                          std::pair{"qxt_editor", DbRoles::kEditor}}) {
            QString done, error;
            ASSERT_EQ(DbRoles::grant(*owner, QString::fromLatin1(login), role, done, error),
                      DbRoles::Outcome::Done)
                << error.toStdString();
        }
    }
    // Makes the editor a reader (true) or an editor again (false), as the music
    // director does on the server.
    void takeTheEditorsRight(bool taken) {
        QString done, error;
        ASSERT_EQ(DbRoles::grant(*owner, QStringLiteral("qxt_editor"),
                                 taken ? DbRoles::kReader : DbRoles::kEditor, done, error),
                  DbRoles::Outcome::Done)
            << error.toStdString();
        if (taken) {
            ASSERT_EQ(DbRoles::revoke(*owner, QStringLiteral("qxt_editor"), DbRoles::kEditor, done,
                                      error),
                      DbRoles::Outcome::Done)
                << error.toStdString();
        }
    }

    std::unique_ptr<DbConnection> owner;
};

// A login that may only read is told so on the status line; an editor whose right is
// taken away meanwhile is refused the post in the program's dialog, what was typed
// staying. The event log keeps the refusal in English.
TEST_P(RolesLanguageTest, ALoginsRightsAreToldInTheWindowsLanguageAndLoggedInEnglish) {
    const ServerTexts& texts = GetParam();
    {
        {
            const auto chosen = startIn(texts.language, "qxt_reader");
            EXPECT_EQ(window->StatusPanel0->text(),
                      Text(texts.connectedTo) + servers->server() + Text(texts.signedInAsReader));
            EXPECT_FALSE(
                window->MusicDataPage->wwDBNavigator1->button(DBNavigator::Insert)->isEnabled());
            closedWindowsLog();
        }

        const auto chosen = startIn(texts.language, "qxt_editor", true);
        ASSERT_NO_FATAL_FAILURE(takeTheEditorsRight(true));
        typeOntoTheTitle(QStringLiteral(" typed"));
        ASSERT_EQ(window->DMQXClient()->ffEditMusic->state(), DbTable::State::Edit);
        ModalWindows refusal;
        refusal.programMessage(QStringLiteral("OK"));
        clickNavigator(DBNavigator::Post);
        ASSERT_TRUE(WaitUntil([&] { return refusal.finished(); }, 20000))
            << refusal.failure().toStdString();
        // In the window's language, with the server's own words as it gives them.
        ASSERT_EQ(refusal.messages().size(), 1);
        EXPECT_TRUE(refusal.messages()[0].startsWith(Text(texts.mayNotChange)))
            << refusal.messages()[0].toStdString();
        EXPECT_TRUE(
            refusal.messages()[0].contains(QStringLiteral("permission denied for table Music")))
            << refusal.messages()[0].toStdString();
        EXPECT_EQ(window->MusicDataPage->wwDBTitle->text(), "Title 1 typed");
        EXPECT_EQ(window->DMQXClient()->ffEditMusic->state(), DbTable::State::Edit);
        clickNavigator(DBNavigator::Cancel);

        const QString log = closedWindowsLog();
        EXPECT_TRUE(log.contains(QStringLiteral(
            "Error: You may not change the library: ask the music director (the server says: "
            "permission denied for table Music).\r\n")))
            << log.toStdString();
        for (const char* translated : {texts.connectedTo, texts.signedInAsReader})
            EXPECT_FALSE(log.contains(Text(translated))) << translated;
    }
}

std::string LanguageName(const ::testing::TestParamInfo<ServerTexts>& info) {
    return info.param.language;
}

INSTANTIATE_TEST_SUITE_P(Languages, StandbyLanguageTest, ::testing::ValuesIn(kTexts), LanguageName);
INSTANTIATE_TEST_SUITE_P(Languages, RolesLanguageTest, ::testing::ValuesIn(kTexts), LanguageName);

} // namespace
