// A soak of the main window on PostgreSQL: for a bounded time (60 s, or
// QX_SOAK_SECONDS) a user moves through the songs, edits titles, posts, refreshes and
// looks at the cart categories, while a second client on another connection keeps
// updating, inserting and deleting songs, categories and messages. Afterwards every
// title the window posted is stored (unless the other client deleted that song), no
// error but a refused post of a row the other client had changed or deleted came
// up, and the memory of the process stayed flat.
#include "app/CartMasksPage.h"
#include "app/Main.h"
#include "app/MusicPage.h"
#include "data/DM_QXClient.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/DBNavigator.h"
#include "settings/ztIniFiles.h"
#include "support/DbTestServer.h"
#include "support/ModalWindows.h"
#include "support/ReportedErrors.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QMutex>
#include <QRandomGenerator>
#include <QSet>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QThread>
#include <QToolButton>
#include <atomic>
#include <gtest/gtest.h>

using namespace dbtest;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif
#else
constexpr bool kAddressSanitizer = false;
#endif

namespace {

// The resident memory of this process, in kB.
qint64 residentKb() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

QString cartOf(int i) {
    return QString::number(i).rightJustified(4, QLatin1Char('0'));
}

// The second client: its own connection, changing rows as fast as a busy station
// would, until asked to stop. It never touches a song's title, the field the window
// edits, so a title that is not the window's last one was lost by the window.
class OtherClient {
public:
    OtherClient(const QString& server, const QString& alias) {
        thread_.reset(QThread::create([this, server, alias] { run(server, alias); }));
        thread_->start();
    }
    ~OtherClient() { stop(); }
    void stop() {
        stop_ = true;
        thread_->wait();
    }
    QSet<QString> deletedCarts() {
        QMutexLocker lock(&mutex_);
        return deleted_;
    }
    int changes() const { return changes_; }
    const QString& error() const { return error_; }

private:
    void run(const QString& serverText, const QString& alias) {
        DbServerName server;
        DbConnection link;
        if (!DbServerName::parse(serverText, server, error_) ||
            !link.openRemote(server, alias).passes(error_))
            return;
        QRandomGenerator random(20261213);
        const QString randomSong =
            QStringLiteral("(SELECT qx_rowid FROM \"Music\" ORDER BY random() LIMIT 1)");
        const QString randomCategory =
            QStringLiteral("(SELECT qx_rowid FROM \"CARTCAT\" ORDER BY random() LIMIT 1)");
        for (int n = 0; !stop_; ++n) {
            QString error;
            QVector<QVariantList> rows;
            bool ok = true;
            switch (random.bounded(8)) {
            case 0:
            case 1:
            case 2:
                ok = link.exec(QStringLiteral("UPDATE \"Music\" SET \"Artist\" = ?, \"Misc\" = ? "
                                              "WHERE qx_rowid = ") +
                                   randomSong,
                               {QStringLiteral("Band %1").arg(n), QStringLiteral("note %1").arg(n)})
                         .passes(error);
                break;
            case 3: // new songs carry cart numbers of their own: Z and a number
                ok = link.exec(QStringLiteral("INSERT INTO \"Music\" (\"CartNo\", \"Title\", "
                                              "\"Artist\", \"Misc\") VALUES (?, ?, ?, '')"),
                               {QStringLiteral("Z") + QString::number(n % 46656, 36)
                                                          .toUpper()
                                                          .rightJustified(3, QLatin1Char('0')),
                                QStringLiteral("Other %1").arg(n), QStringLiteral("Band")})
                         .passes(error);
                break;
            case 4:
                ok = link.exec(QStringLiteral("DELETE FROM \"Music\" WHERE qx_rowid = ") +
                                   randomSong + QStringLiteral(" RETURNING \"CartNo\""),
                               {}, &rows)
                         .passes(error);
                if (ok && !rows.isEmpty()) {
                    QMutexLocker lock(&mutex_);
                    deleted_.insert(rows[0].value(0).toString());
                }
                break;
            case 5:
                ok = link.exec(QStringLiteral("UPDATE \"CARTCAT\" SET \"Masks\" = ? WHERE "
                                              "qx_rowid = ") +
                                   randomCategory,
                               {QStringLiteral("A%1").arg(n % 1000, 3, 10, QLatin1Char('0'))})
                         .passes(error);
                break;
            case 6:
                ok = link.exec(QStringLiteral("INSERT INTO \"CARTCAT\" (\"Category\", \"Masks\") "
                                              "VALUES (?, 'B000')"),
                               {QStringLiteral("Other %1").arg(n)})
                         .passes(error) &&
                     link.exec(QStringLiteral("INSERT INTO \"MESSAGES\" (\"Category\", \"Desc\", "
                                              "\"Line1\") VALUES (?, 'Soak', 'Line')"),
                               {QStringLiteral("Other %1").arg(n)})
                         .passes(error);
                break;
            case 7:
                ok = link.exec(QStringLiteral("DELETE FROM \"CARTCAT\" WHERE qx_rowid = ") +
                               randomCategory + QStringLiteral(" AND \"Category\" LIKE 'Other%'"))
                         .passes(error);
                break;
            }
            // A duplicate cart number after many inserts is the other client's own affair.
            if (!ok && link.lastResult().kind() != DbResult::Kind::DuplicateKey) {
                error_ = error;
                return;
            }
            ++changes_;
            QThread::msleep(5);
        }
    }

    std::unique_ptr<QThread> thread_;
    std::atomic<bool> stop_{false};
    std::atomic<int> changes_{0};
    QMutex mutex_;
    QSet<QString> deleted_;
    QString error_;
};

class MainWindowSoak : public testing::Test {
protected:
    void SetUp() override {
        QX_SKIP_WITHOUT_POSTGRESQL();
        server = std::make_unique<ServerSession>(sharedPgServer());
        ASSERT_TRUE(server->ok()) << server->error().toStdString();
        DbDatabase db(&server->session, server->alias(), QStringLiteral("Master"));
        ASSERT_TRUE(db.setActive(true)) << db.lastError().toStdString();
        ASSERT_TRUE(db.startTransaction());
        DbTable music(&db, QStringLiteral("Music"));
        DbTable categories(&db, QStringLiteral("CARTCAT"));
        ASSERT_TRUE(music.open() && categories.open());
        for (int i = 0; i < kSongs; ++i) {
            ASSERT_TRUE(music.append());
            music.setFieldText(QStringLiteral("CartNo"), cartOf(i));
            music.setFieldText(QStringLiteral("Title"), QStringLiteral("Song %1").arg(i));
            music.setFieldText(QStringLiteral("Artist"), QStringLiteral("Band"));
            ASSERT_TRUE(music.post()) << music.lastError().toStdString();
        }
        for (int i = 0; i < 20; ++i) {
            ASSERT_TRUE(categories.append());
            categories.setFieldText(QStringLiteral("Category"), QStringLiteral("Cat %1").arg(i));
            categories.setFieldText(QStringLiteral("Masks"), QStringLiteral("A%1").arg(i));
            ASSERT_TRUE(categories.post()) << categories.lastError().toStdString();
        }
        ASSERT_TRUE(db.commit());
        TztIniFile(home.file(QStringLiteral("qxClient.ini")))
            .WriteString(QStringLiteral("Defaults"), QStringLiteral("DefaultServer"),
                         sharedPgServer());
    }

    // The stored title of every song, by cart number, read on a connection of our own.
    QHash<QString, QString> storedTitles() {
        QHash<QString, QString> titles;
        DbDatabase db(&server->session, server->alias(), QStringLiteral("Check"));
        DbTable music(&db, QStringLiteral("Music"));
        if (!db.setActive(true) || !music.open() || !music.first())
            return titles;
        while (!music.eof()) {
            titles.insert(music.fieldText(QStringLiteral("CartNo")),
                          music.fieldText(QStringLiteral("Title")));
            music.next();
        }
        return titles;
    }

    static constexpr int kSongs = 500;
    TempHome home;
    std::unique_ptr<ServerSession> server;
};

TEST_F(MainWindowSoak, EditsSurviveAnotherClientAndMemoryStaysFlat) {
    const int seconds = qEnvironmentVariableIsSet("QX_SOAK_SECONDS")
                            ? qEnvironmentVariableIntValue("QX_SOAK_SECONDS")
                            : 60;
    ModalWindows dialogs; // nothing should ask, but a dialog must not hang the run
    dialogs.thenAnswerEvery();
    auto window = std::make_unique<TfrmMain>(QStringList{QStringLiteral("qxClient")});
    window->DMQXClient()->ffDb1->setAliasName(server->alias());
    window->show();
    QApplication::processEvents();
    ASSERT_TRUE(window->Connected());
    ReportedErrors errors;
    MusicPage& page = *window->MusicDataPage;
    DbTable& music = *window->DMQXClient()->ffEditMusic;
    QTabBar* tabs = window->cxPageControlMain->tabBar();
    DBNavigator& navigator = *page.wwDBNavigator1;
    const auto click = [](QWidget* widget) {
        QTest::mouseClick(widget, Qt::LeftButton);
        QApplication::processEvents();
    };
    const auto showTab = [&](int index) {
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(index).center());
        QApplication::processEvents();
    };
    showTab(1);

    OtherClient other(sharedPgServer(), server->alias());
    QHash<QString, QString> posted; // cart number -> the last title the window posted
    int edits = 0, refusals = 0;
    QStringList unexpected;
    QRandomGenerator random(42);
    QElapsedTimer clock;
    clock.start();
    const qint64 warmUpMs = qMax<qint64>(5000, seconds * 1000 / 6);
    qint64 warmKb = -1;
    while (clock.elapsed() < seconds * 1000LL) {
        if (warmKb < 0 && clock.elapsed() >= warmUpMs)
            warmKb = residentKb();
        switch (random.bounded(10)) {
        case 0:
            click(navigator.button(DBNavigator::Next));
            break;
        case 1:
            click(navigator.button(DBNavigator::Prior));
            break;
        case 2: { // down a few rows in the grid with the keyboard
            QTableView* view = page.wwDBGridMusic->view();
            view->setFocus();
            for (int i = random.bounded(1, 6); i > 0; --i)
                QTest::keyClick(view, Qt::Key_Down);
            QApplication::processEvents();
            break;
        }
        case 3:
            click(navigator.button(random.bounded(2) ? DBNavigator::First : DBNavigator::Last));
            break;
        case 4:
            click(navigator.button(DBNavigator::Refresh));
            break;
        case 5: { // the cart categories, a few rows down, and back
            showTab(0);
            for (int i = random.bounded(1, 4); i > 0; --i)
                QTest::keyClick(window->MasksPage->DBGrid1->view(), Qt::Key_Down);
            QApplication::processEvents();
            showTab(1);
            break;
        }
        default: { // edit the title of the current song and post it
            const QString cart = music.fieldText(QStringLiteral("CartNo"));
            if (cart.isEmpty())
                break;
            const QString title = QStringLiteral("Edit %1").arg(++edits);
            QTest::mouseClick(page.wwDBTitle, Qt::LeftButton);
            page.wwDBTitle->selectAll();
            QTest::keyClicks(page.wwDBTitle, title);
            const qsizetype before = errors.list().size();
            click(navigator.button(DBNavigator::Post));
            if (errors.list().size() == before && music.state() == DbTable::State::Browse) {
                posted.insert(cart, title);
                break;
            }
            // Refused: the other client changed or deleted the song meanwhile. The user
            // gives the edit up and goes on.
            const QString why = errors.list().value(before);
            if (why.contains(QLatin1String("changed")) || why.contains(QLatin1String("deleted")))
                ++refusals;
            else
                unexpected << why;
            if (music.state() != DbTable::State::Browse)
                click(navigator.button(DBNavigator::Cancel));
            break;
        }
        }
        ASSERT_TRUE(window->Connected()) << errors.joined().toStdString();
    }
    const qint64 endKb = residentKb();
    other.stop();
    window->close();
    window.reset();

    EXPECT_TRUE(other.error().isEmpty()) << other.error().toStdString();
    EXPECT_EQ(unexpected, QStringList());
    EXPECT_EQ(dialogs.messages(), QStringList());
    const QSet<QString> deleted = other.deletedCarts();
    const QHash<QString, QString> stored = storedTitles();
    ASSERT_FALSE(stored.isEmpty());
    int kept = 0;
    for (auto it = posted.cbegin(); it != posted.cend(); ++it) {
        if (deleted.contains(it.key()))
            continue;
        EXPECT_EQ(stored.value(it.key(), QStringLiteral("<missing>")), it.value())
            << "the edit of " << it.key().toStdString() << " was lost";
        ++kept;
    }
    EXPECT_GT(kept, 0) << "no edit was posted";
    ASSERT_GT(warmKb, 0);
    // Under AddressSanitizer freed memory waits in its quarantine, so the resident size
    // grows with the work done; LeakSanitizer checks for leaks there instead.
    if (!kAddressSanitizer) {
        EXPECT_LT(endKb - warmKb, 30 * 1024) << "memory grew from " << warmKb << " kB to " << endKb;
    }
    std::printf("soak: %d s, %d edits posted (%d kept, %d refused), %d changes by the other "
                "client, memory %lld kB after warm-up, %lld kB at the end\n",
                seconds, int(posted.size()), kept, refusals, other.changes(),
                static_cast<long long>(warmKb), static_cast<long long>(endKb));
}

} // namespace
