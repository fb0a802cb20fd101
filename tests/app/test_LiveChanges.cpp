// Two studios on one library: what the second studio changes appears in the first
// one's window without anyone there doing anything, while what the first studio is
// typing stays as typed. The main window on both engines, driven with clicks and keys;
// the second studio works through a connection of its own.
#include "../music/MusicFiles.h"
#include "StudioWindow.h"
#include "app/CartMasksPage.h"
#include "app/MusicPage.h"
#include "music/MusicRunFeedback.h"
#include "music/ffMusicUtil.h"
#include "music/ztMusicDefines.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/DBNavigator.h"
#include "platform/widgets/DBRecordCountLabel.h"
#include "platform/widgets/IndexSearchForm.h"
#include "support/ModalWindows.h"
#include "support/OtherProgramActive.h"

#include <QEventLoop>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <functional>
#include <sys/resource.h>

namespace {

// Long enough for a change to show on a busy machine; the program shows it within a
// second.
constexpr int kShowsWithin = 5000;

class LiveChangesTest : public StudioWindowTest {
public: // the cases' steps click as the test does
    using StudioWindowTest::clickCell;
    using StudioWindowTest::otherCursor;
    using StudioWindowTest::showTab;
    using StudioWindowTest::window;

    static bool showsSoon(const std::function<bool()>& shown) {
        return QTest::qWaitFor(shown, kShowsWithin);
    }
    // The texts of a grid's column, top to bottom.
    static QStringList column(const DBGrid* grid, int c) {
        QStringList texts;
        for (int row = 0; row < grid->model().rowCount(); ++row)
            texts << grid->model().index(row, c).data().toString();
        return texts;
    }
    // The second studio changes one field of the record whose `key` field holds `value`.
    void otherSets(const QString& table, const QString& key, const QString& value,
                   const QString& field, const QString& text) {
        std::unique_ptr<DbTable> other = otherCursor(table);
        ASSERT_TRUE(other->locate(key, value, 0)) << value.toStdString();
        ASSERT_TRUE(other->edit());
        other->setFieldText(field, text);
        ASSERT_TRUE(other->post()) << other->lastError().toStdString();
    }
    void otherDeletes(const QString& table, const QString& key, const QString& value) {
        std::unique_ptr<DbTable> other = otherCursor(table);
        ASSERT_TRUE(other->locate(key, value, 0)) << value.toStdString();
        ASSERT_TRUE(other->deleteRecord()) << other->lastError().toStdString();
    }
    void otherInserts(const QString& table, const QList<QPair<QString, QString>>& values) {
        std::unique_ptr<DbTable> other = otherCursor(table);
        ASSERT_TRUE(other->append());
        for (const auto& [field, text] : values)
            other->setFieldText(field, text);
        ASSERT_TRUE(other->post()) << other->lastError().toStdString();
    }
    MusicPage& page() { return *window->MusicDataPage; }
    CartMasksPage& masks() { return *window->MasksPage; }
    DbTable& music() { return *window->DMQXClient()->ffEditMusic; }
    QString countText() { return page().abcDBRecordCount1->text(); }
};

// The second studio's run: it answers the append question, and the window goes on
// drawing while the run works.
class OtherStudioRun : public MusicRunFeedback {
public:
    explicit OtherStudioRun(AppendAnswer answer = AppendAnswer::No) : answer_(answer) {}
    AppendAnswer AskAppend() override { return answer_; }
    void ProcessMessages() override { QApplication::processEvents(); }

private:
    AppendAnswer answer_;
};

struct LiveCase {
    const char* change;
    int tab;
    std::function<void(LiveChangesTest&)> select; // where the user stands
    std::function<void(LiveChangesTest&)> other;  // what the second studio does
    std::function<bool(LiveChangesTest&)> shown;  // what the window then shows
};

TEST_P(LiveChangesTest, WhatAnotherStudioChangesShowsWithoutAUserAction) {
    const auto onSong = [](const char* cart) {
        return [cart](LiveChangesTest& t) {
            t.clickCell(t.page().wwDBGridMusic, QString::fromLatin1(cart));
        };
    };
    const LiveCase cases[] = {
        {"a song inserted before the current one", 1, onSong("S005"),
         [](LiveChangesTest& t) {
             t.otherInserts("Music", {{"CartNo", "A000"}, {"Title", "Early"}});
         },
         [](LiveChangesTest& t) {
             // The count moves; the view and the current song stay where they were.
             return t.countText() == "41 Records" && t.music().fieldText("CartNo") == "S005" &&
                    t.page().wwDBGridMusic->model().currentRow() == 5 &&
                    t.column(t.page().wwDBGridMusic, 0).mid(0, 6) ==
                        QStringList({"S000", "S001", "S002", "S003", "S004", "S005"});
         }},
        {"a song above the current one edited", 1, onSong("S005"),
         [](LiveChangesTest& t) { t.otherSets("Music", "CartNo", "S002", "Title", "Retitled"); },
         [](LiveChangesTest& t) {
             return t.column(t.page().wwDBGridMusic, 1).value(2) == "Retitled";
         }},
        {"the current song edited", 1, onSong("S005"),
         [](LiveChangesTest& t) { t.otherSets("Music", "CartNo", "S005", "Artist", "New Band"); },
         [](LiveChangesTest& t) {
             return t.page().wwDBArtist->text() == "New Band" &&
                    t.column(t.page().wwDBGridMusic, 2).value(5) == "New Band";
         }},
        {"the current song deleted", 1, onSong("S005"),
         [](LiveChangesTest& t) { t.otherDeletes("Music", "CartNo", "S005"); },
         [](LiveChangesTest& t) {
             return t.page().wwDBCartNo->text() == "S006" && t.countText() == "40 Records" &&
                    !t.column(t.page().wwDBGridMusic, 0).contains("S005");
         }},
        {"a category inserted", 0,
         [](LiveChangesTest& t) { t.clickCell(t.masks().DBGrid1, "News"); },
         [](LiveChangesTest& t) {
             t.otherInserts("CARTCAT", {{"Category", "Jingles"}});
         },
         [](LiveChangesTest& t) {
             return t.column(t.masks().DBGrid1, 0) ==
                        QStringList({"Ads", "Jingles", "News", "Promos"}) &&
                    t.window->DMQXClient()->ffCartCat->fieldText("Category") == "News";
         }},
        {"the current category's masks changed", 0,
         [](LiveChangesTest& t) { t.clickCell(t.masks().DBGrid1, "News"); },
         [](LiveChangesTest& t) {
             t.otherSets("CARTCAT", "Category", "News", "Masks", "NW02,NW01");
         },
         [](LiveChangesTest& t) {
             return t.masks().LBMasks->count() == 2 && t.masks().LBMasks->item(0)->text() == "NW01";
         }},
        {"a message of the current category inserted", 0,
         [](LiveChangesTest& t) { t.clickCell(t.masks().DBGrid1, "News"); },
         [](LiveChangesTest& t) {
             t.otherInserts("MESSAGES", {{"Category", "News"}, {"Desc", "Weather"}});
         },
         [](LiveChangesTest& t) {
             return t.column(t.masks().DBGrid2, 0) ==
                    QStringList({"Headlines", "Sports", "Weather"});
         }},
        {"the current message's line edited", 0,
         [](LiveChangesTest& t) {
             t.clickCell(t.masks().DBGrid1, "News");
             t.clickCell(t.masks().DBGrid2, "Sports");
         },
         [](LiveChangesTest& t) {
             t.otherSets("MESSAGES", "Desc", "Sports", "Line1", "Results at eleven");
         },
         [](LiveChangesTest& t) { return t.masks().DBEdit1->text() == "Results at eleven"; }},
    };
    for (const LiveCase& c : cases) {
        SCOPED_TRACE(c.change);
        showTab(c.tab);
        c.select(*this);
        c.other(*this);
        if (HasFatalFailure())
            return;
        EXPECT_TRUE(showsSoon([&] { return c.shown(*this); }));
        EXPECT_TRUE(errors->isEmpty()) << errors->joined().toStdString();
    }
}

// What the user is typing stays, in an edit and in an open grid cell, while the rows
// around it change; a record changed or deleted underneath is marked, the status line
// says so (naming the other user where the engine tells), and its post is refused.
TEST_P(LiveChangesTest, AnEditInProgressIsNeverOverwritten) {
    showTab(1);
    clickCell(page().wwDBGridMusic, "S003");
    click(page().wwDBTitle);
    press(Qt::Key_End);
    type(" (mine)");
    ASSERT_EQ(music().state(), DbTable::State::Edit);

    // Another song changes: the edit stays untouched and unmarked.
    otherSets("Music", "CartNo", "S004", "Title", "Theirs");
    ASSERT_TRUE(showsSoon([&] { return column(page().wwDBGridMusic, 1).value(4) == "Theirs"; }));
    EXPECT_EQ(page().wwDBTitle->text(), "Song 3 (mine)");
    EXPECT_EQ(music().fieldText("Title"), "Song 3 (mine)");
    EXPECT_EQ(page().wwDBGridMusic->model().headerData(3, Qt::Vertical, Qt::DisplayRole).toString(),
              "I");

    // The song itself changes: marked, the edit stays, the post is refused.
    otherSets("Music", "CartNo", "S003", "Artist", "Their Band");
    ASSERT_TRUE(showsSoon([&] {
        return page()
                   .wwDBGridMusic->model()
                   .headerData(3, Qt::Vertical, Qt::DisplayRole)
                   .toString() == "!";
    }));
    const QString status = window->statusBar()->currentMessage();
    EXPECT_TRUE(status.endsWith("has changed the record you are editing: Artist \"Their Band\"."))
        << status.toStdString();
    if (GetParam() == dbtest::Engine::Remote) {
        EXPECT_TRUE(status.startsWith("Another user (" + qEnvironmentVariable("PGUSER")))
            << status.toStdString();
    }
    EXPECT_EQ(page().wwDBTitle->text(), "Song 3 (mine)");
    type("!");
    EXPECT_EQ(music().fieldText("Title"), "Song 3 (mine)!");
    click(page().wwDBNavigator1->button(DBNavigator::Post));
    ASSERT_EQ(errors->list().size(), 1);
    EXPECT_TRUE(errors->list()[0].contains("changed by another user"))
        << errors->joined().toStdString();
    errors->clear();
    click(page().wwDBNavigator1->button(DBNavigator::Cancel));
    EXPECT_EQ(page().wwDBArtist->text(), "Their Band");
    EXPECT_TRUE(window->statusBar()->currentMessage().isEmpty());

    // Typing in a grid cell: the cell editor stays open with what it holds while two
    // songs above go and the rows move up around it.
    clickCell(page().wwDBGridMusic, "S004");
    press(Qt::Key_Right);
    type("X");
    QWidget* editor = QApplication::focusWidget();
    ASSERT_TRUE(qobject_cast<QLineEdit*>(editor));
    otherDeletes("Music", "CartNo", "S001");
    otherDeletes("Music", "CartNo", "S002");
    ASSERT_TRUE(showsSoon([&] {
        return column(page().wwDBGridMusic, 0).mid(0, 3) == QStringList({"S000", "S003", "S004"});
    }));
    EXPECT_EQ(page().wwDBGridMusic->model().currentRow(), 2);
    EXPECT_EQ(QApplication::focusWidget(), editor);
    EXPECT_EQ(qobject_cast<QLineEdit*>(editor)->text(), "X");
    type("Y");
    press(Qt::Key_Return);
    click(page().wwDBNavigator1->button(DBNavigator::Post));
    EXPECT_TRUE(errors->isEmpty()) << errors->joined().toStdString();
    std::unique_ptr<DbTable> other = otherCursor("Music");
    ASSERT_TRUE(other->locate("CartNo", "S004", 0));
    EXPECT_EQ(other->fieldText("Title"), "XY");
}

// The question before a delete is about the record on screen: while it is open,
// another studio deleting that record does not move the window on to its neighbour,
// and OK then deletes nothing else.
TEST_P(LiveChangesTest, AnOpenQuestionKeepsTheRecordItAsksAbout) {
    showTab(1);
    clickCell(page().wwDBGridMusic, "S003");
    QString whileAsked;
    ModalWindows script;
    script.step(
        "the delete question",
        [](QWidget* modal) { return modal->findChild<QLabel*>("Message") != nullptr; },
        [&](QWidget* modal) {
            otherDeletes("Music", "CartNo", "S003");
            QTest::qWait(3 * DbChangeListener::kPollMs);
            whileAsked = music().fieldText("CartNo");
            QTest::mouseClick(modal->findChild<QPushButton*>("OK"), Qt::LeftButton);
        });
    click(page().wwDBNavigator1->button(DBNavigator::Delete));
    ASSERT_TRUE(script.finished()) << script.failure().toStdString();
    EXPECT_EQ(whileAsked, "S003");
    ASSERT_EQ(errors->list().size(), 1);
    EXPECT_TRUE(errors->list()[0].contains("already deleted by another user"))
        << errors->joined().toStdString();
    std::unique_ptr<DbTable> other = otherCursor("Music");
    EXPECT_TRUE(other->locate("CartNo", "S004", 0));
    EXPECT_EQ(other->recordCount(), kSongs - 1);
}

// The second studio's import, as its window runs it: appended, the songs commit a
// hundred at a time, and the first studio's window refreshes at most once per batch,
// not once per song; a replace is one transaction and shows once, at its end. The
// count is right at the end, and the first studio's song stays current while it exists.
TEST_P(LiveChangesTest, AnotherStudiosImportShowsOncePerCommittedBatch) {
    showTab(1);
    clickCell(page().wwDBGridMusic, "S002");
    int refreshes = 0;
    // Counts for this test only: the window's tables still report while it closes.
    QObject counting;
    QObject::connect(window->DMQXClient()->DSEditMusic, &DbDataSource::dataChange, &counting,
                     [&refreshes](const QString& field) { refreshes += field.isEmpty(); });
    const struct {
        const char* run;
        MusicRunFeedback::AppendAnswer answer;
        int songs;
        int mostRefreshes;
        const char* count;
        const char* current;
    } runs[] = {
        {"appending 250 songs", MusicRunFeedback::AppendAnswer::Yes, 250, 3, "290 Records", "S002"},
        {"replacing the library", MusicRunFeedback::AppendAnswer::No, 120, 1, "120 Records",
         "T000"},
    };
    for (const auto& r : runs) {
        SCOPED_TRACE(r.run);
        QByteArray file;
        for (int i = 0; i < r.songs; ++i)
            file += musicfiles::cccLine("T" + QByteArray::number(i).rightJustified(3, '0'), "Band",
                                        "Imported " + QByteArray::number(i)) +
                    "\r\n";
        const QString path = home.file("other.asc");
        ASSERT_TRUE(musicfiles::writeFile(path, file));
        std::unique_ptr<DbTable> other = otherCursor("Music");
        refreshes = 0;
        OtherStudioRun feedback(r.answer);
        TffMusicImportClass run(&feedback);
        ASSERT_TRUE(run.ImportMusic(path, msMusicMaster, other.get()))
            << run.UncaughtError().toStdString();
        ASSERT_TRUE(showsSoon([&] { return countText() == r.count; })) << countText().toStdString();
        QTest::qWait(2 * DbChangeListener::kPollMs); // anything still to come
        EXPECT_GE(refreshes, 1);
        EXPECT_LE(refreshes, r.mostRefreshes);
        EXPECT_EQ(music().fieldText("CartNo"), r.current);
    }
}

// The second studio replaces the library, then restores it as it was before the
// replace: the window shows the songs back by itself.
TEST_P(LiveChangesTest, AnotherStudiosRestoreShowsWithoutAUserAction) {
    showTab(1);
    clickCell(page().wwDBGridMusic, "S002");
    const QString path = home.file("other.asc");
    ASSERT_TRUE(musicfiles::writeFile(path, musicfiles::cccLine("T000", "Band", "Imported")));
    std::unique_ptr<DbTable> other = otherCursor("Music");
    OtherStudioRun feedback;
    TffMusicImportClass replace(&feedback);
    ASSERT_TRUE(replace.ImportMusic(path, msMusicMaster, other.get()))
        << replace.UncaughtError().toStdString();
    ASSERT_TRUE(showsSoon([&] { return countText() == "1 Records"; })) << countText().toStdString();

    TffMusicImportClass restore(&feedback);
    ASSERT_TRUE(restore.RestoreMusic(replace.Record().id(), other.get(), false, false))
        << restore.Log.join('\n').toStdString();
    ASSERT_TRUE(showsSoon([&] { return countText() == "40 Records"; }))
        << countText().toStdString();
    EXPECT_TRUE(music().fieldText("CartNo").startsWith('S')) << "the grid stands on no song";
    EXPECT_TRUE(errors->isEmpty()) << errors->joined().toStdString();
}

// The user works in another program, the window still on screen: what the second
// studio adds shows all the same, without the window getting the focus back.
TEST_P(LiveChangesTest, AddedSongsShowWhileAnotherProgramHasTheFocus) {
    showTab(1);
    OtherProgramActive away;
    ASSERT_EQ(QGuiApplication::applicationState(), Qt::ApplicationInactive);
    otherInserts("Music", {{"CartNo", "S040"}, {"Title", "Added elsewhere"}});
    EXPECT_TRUE(showsSoon([&] { return countText() == "41 Records"; }))
        << countText().toStdString();
    click(page().wwDBNavigator1->button(DBNavigator::Last));
    EXPECT_EQ(page().wwDBTitle->text(), "Added elsewhere");
}

// This studio opens the search window after the second studio retitled the first
// song, which it retitles again while the window is open: the chosen row shows the
// title stored each time, as the rows below do.
TEST_P(LiveChangesTest, TheSearchWindowsChosenSongFollowsAnotherStudio) {
    showTab(1);
    otherSets("Music", "CartNo", "S000", "Title", "Changed before");
    otherSets("Music", "CartNo", "S001", "Title", "Below before");
    QTest::qWait(2 * DbChangeListener::kPollMs);
    QStringList seen;
    inWindow<IndexSearchForm>(window->abcSpeedBtnSearch, [&](IndexSearchForm& form) {
        const DBGrid& grid = *form.Grid;
        const auto shown = [&] {
            return column(&grid, 1).mid(grid.model().currentRow(), 2).join(" / ");
        };
        seen << shown();
        otherSets("Music", "CartNo", "S000", "Title", "Changed while open");
        otherSets("Music", "CartNo", "S001", "Title", "Below while open");
        showsSoon([&] { return shown() == "Changed while open / Below while open"; });
        seen << shown();
        QTest::mouseClick(form.CancelButton, Qt::LeftButton);
    });
    EXPECT_EQ(seen, QStringList({"Changed before / Below before",
                                 "Changed while open / Below while open"}));
}

// Nobody changes anything for a minute: the window spends next to no processor time
// and wakes no more often than the embedded database's poll asks (PostgreSQL needs
// no poll). Minimised, it does not poll; restored, it shows what changed meanwhile.
TEST_P(LiveChangesTest, AnIdleWindowOnlyWakesForThePoll) {
    showTab(1);
    QTest::qWait(1000);
    const auto cpuSeconds = [] {
        rusage use{};
        getrusage(RUSAGE_SELF, &use);
        return use.ru_utime.tv_sec + use.ru_stime.tv_sec +
               (use.ru_utime.tv_usec + use.ru_stime.tv_usec) / 1e6;
    };
    const auto wakeUps = [] {
        rusage use{};
        getrusage(RUSAGE_THREAD, &use); // the window's thread, each time it went to sleep
        return use.ru_nvcsw;
    };
    constexpr int kSeconds = 60;
    const double cpuBefore = cpuSeconds();
    const long wakeBefore = wakeUps();
    QEventLoop idle;
    QTimer::singleShot(kSeconds * 1000, &idle, &QEventLoop::quit);
    idle.exec();
    const double cpu = cpuSeconds() - cpuBefore;
    const long wakes = wakeUps() - wakeBefore;
    RecordProperty("wakeUps", int(wakes));
    RecordProperty("cpuMilliseconds", int(cpu * 1000));
    const bool polls = GetParam() == dbtest::Engine::Embedded;
    EXPECT_EQ(window->DMQXClient()->Changes->listener().isPolling(), polls);
    // Each poll wakes the thread once or twice (a coarse timer may wake it a moment
    // early); everything else together, no more than once a second.
    const long allowed = (polls ? 2 * kSeconds * 1000 / DbChangeListener::kPollMs : 0) + kSeconds;
    EXPECT_LE(wakes, allowed) << "woke " << wakes << " times in " << kSeconds << " s";
    EXPECT_LT(cpu, 0.5) << cpu << " s of processor time in " << kSeconds << " s";

    window->showMinimized();
    QApplication::processEvents();
    EXPECT_FALSE(window->DMQXClient()->Changes->listener().isPolling());
    otherSets("Music", "CartNo", "S001", "Title", "While away");
    window->showNormal();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    EXPECT_TRUE(
        showsSoon([&] { return column(page().wwDBGridMusic, 1).value(1) == "While away"; }));
}

QX_INSTANTIATE_ON_BOTH_ENGINES(LiveChangesTest);

} // namespace
