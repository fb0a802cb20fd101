// The "Music Data" tab on a 1,000,000-song table, embedded and on PostgreSQL
// (QX_TEST_PG) over loopback: showing the tab (grid bound and first paint), Ctrl+End
// to the last song, paging, sorting by Title, a locate that finds a title near the
// end, and the memory the tab holds. The filled database is kept between runs (in
// QXCLIENT_HOME, or /tmp/qx_bench_music; on PostgreSQL the database "qxbench_music").
// Each step stands beside the plain SELECT paging that fetches the same rows.
// Run by hand (bench/run runs it with the others):
//   build/bin/bench_music
#include "MusicFill.h"
#include "app/MusicPage.h"
#include "data/DM_QXClient.h"
#include "platform/db/DbConnection.h"
#include "platform/db/DbSchemaInstaller.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/LocateForm.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QTableView>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>
#include <unistd.h>

namespace {

constexpr int kRows = 1000000;
constexpr int kTarget = 999900; // the song the locate looks for, near the end

QString cart(int n) {
    return QString::number(n, 36).toUpper().rightJustified(4, QLatin1Char('0'));
}

QString title(int n) {
    return QStringLiteral("Song %1").arg(n, 7, 10, QLatin1Char('0'));
}

double residentMiB() {
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> parts = statm.readAll().split(' ');
    return parts.size() > 1 ? parts[1].toDouble() * double(sysconf(_SC_PAGESIZE)) / (1 << 20) : 0;
}

QStringList song(int n) {
    return {cart(n), title(n), QStringLiteral("Artist %1").arg(n % 7000), QStringLiteral("")};
}

// Fills the music table once, the fastest way the engine has.
bool fill(TDMQXClient& dm, const QString& server) {
    DbTable& music = *dm.ffEditMusic;
    if (music.recordCount() == kRows)
        return true;
    QString error;
    QElapsedTimer timer;
    timer.start();
    DbDatabase& db = *dm.ffDb1;
    if (!db.link()->exec(QStringLiteral("DELETE FROM \"Music\""), error) ||
        !qxbench::fillSongs(db, server, 0, kRows, song))
        return false;
    if (db.link()->isRemote())
        db.link()->exec(QStringLiteral("ANALYZE \"Music\""), error);
    std::fprintf(stderr, "filled %d songs in %.1f s\n", kRows, timer.elapsed() / 1000.0);
    return music.refresh();
}

// One engine: the data module connected to the filled table, and a main window.
struct Setup {
    QString label;
    std::unique_ptr<QMainWindow> window;
    std::unique_ptr<TDMQXClient> dm;
    MusicPage* page = nullptr;

    void showPage() {
        page = new MusicPage(dm.get());
        window->setCentralWidget(page); // replaces (and deletes) the page before
        window->show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(window->grab());
    }
    void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* view = page->wwDBGridMusic->view();
        QKeyEvent press(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(view, &press);
        QApplication::processEvents();
        benchmark::DoNotOptimize(page->wwDBGridMusic->grab());
    }
};

std::unique_ptr<Setup> prepare(const QString& label, const QString& server, const QString& alias) {
    auto s = std::make_unique<Setup>();
    s->label = label;
    s->window = std::make_unique<QMainWindow>();
    s->window->resize(1000, 700);
    s->dm = std::make_unique<TDMQXClient>(s->window.get());
    s->dm->ffTCPIPTransport->setServerName(server);
    DbSession& session = *s->dm->ffSessionMain;
    DbClient& client = *s->dm->ffClientMain;
    if (!session.setActive(true) ||
        (client.findAlias(alias).isEmpty() && !client.createAlias(alias))) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(label), qPrintable(client.lastError()));
        return nullptr;
    }
    {
        std::unique_ptr<DbConnection> link = client.connectDatabase(alias);
        QStringList done;
        QString error;
        if (!link || !DbSchemaInstaller::install(*link, done, error)) {
            std::fprintf(stderr, "%s: schema: %s\n", qPrintable(label), qPrintable(error));
            return nullptr;
        }
    }
    s->dm->ffDb1->setAliasName(alias);
    if (!s->dm->fStartDB(server) || !fill(*s->dm, server)) {
        std::fprintf(stderr, "%s: could not start or fill the database\n", qPrintable(label));
        return nullptr;
    }
    return s;
}

void showTab(benchmark::State& state, Setup* s) {
    for (auto _ : state) {
        state.PauseTiming();
        s->dm->ffEditMusic->first();
        state.ResumeTiming();
        s->showPage();
    }
}

void ctrlEnd(benchmark::State& state, Setup* s) {
    s->showPage();
    for (auto _ : state) {
        state.PauseTiming();
        s->key(Qt::Key_Home, Qt::ControlModifier);
        state.ResumeTiming();
        s->key(Qt::Key_End, Qt::ControlModifier);
    }
}

void pageDown(benchmark::State& state, Setup* s) {
    s->showPage();
    s->dm->ffEditMusic->first();
    for (auto _ : state)
        s->key(Qt::Key_PageDown);
}

void sortByTitle(benchmark::State& state, Setup* s) {
    s->showPage();
    for (auto _ : state) {
        state.PauseTiming();
        s->page->wwDBGridMusicTitleButtonClick(QStringLiteral("CartNo"));
        state.ResumeTiming();
        s->page->wwDBGridMusicTitleButtonClick(QStringLiteral("Title"));
        QApplication::processEvents();
        benchmark::DoNotOptimize(s->page->wwDBGridMusic->grab());
    }
    s->page->wwDBGridMusicTitleButtonClick(QStringLiteral("CartNo"));
}

// Locate as the dialog does it (from the start, anywhere in the title, any case),
// then the edit cursor to that cart, as OK does.
void locateNearEnd(benchmark::State& state, Setup* s) {
    s->showPage();
    LocateForm form(s->dm->DSMusicSearch);
    form.setFieldName(QStringLiteral("Title"));
    form.SearchValue->setText(title(kTarget).toLower());
    for (auto _ : state) {
        if (!form.FindFirstClick())
            state.SkipWithError("not found");
        s->dm->ffEditMusic->locate(QStringLiteral("CartNo"),
                                   s->dm->ffMusicSearch->fieldText(QStringLiteral("CartNo")), 0);
        QApplication::processEvents();
        benchmark::DoNotOptimize(s->page->wwDBGridMusic->grab());
    }
}

// The memory the tab holds after showing, going to the end and paging: it should
// follow the rows on screen, not the table.
void memoryHeld(benchmark::State& state, Setup* s) {
    delete s->window->takeCentralWidget();
    QApplication::processEvents();
    double grown = 0;
    for (auto _ : state) {
        const double before = residentMiB();
        s->showPage();
        s->key(Qt::Key_End, Qt::ControlModifier);
        for (int i = 0; i < 50; ++i)
            s->key(Qt::Key_PageUp);
        grown = residentMiB() - before;
    }
    state.counters["RSS before MiB"] = residentMiB() - grown;
    state.counters["RSS grown MiB"] = grown;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("QXCLIENT_HOME")) {
        QDir().mkpath(QStringLiteral("/tmp/qx_bench_music"));
        qputenv("QXCLIENT_HOME", "/tmp/qx_bench_music");
    }
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);

    std::vector<std::unique_ptr<Setup>> setups;
    if (auto s = prepare("embedded", QStringLiteral("Local"), QStringLiteral("Qvorda")))
        setups.push_back(std::move(s));
    if (!qEnvironmentVariableIsEmpty("QX_TEST_PG"))
        if (auto s = prepare("postgresql", qEnvironmentVariable("QX_TEST_PG"),
                             QStringLiteral("qxbench_music")))
            setups.push_back(std::move(s));
    // The rows a grid page shows, fetched by plain queries.
    const QString select = QStringLiteral("SELECT \"CartNo\", \"Title\", \"Artist\", \"Misc\" FROM "
                                          "\"Music\" ");
    const auto none = [] { return QVariantList(); };
    for (auto& s : setups) {
        const std::string p = s->label.toStdString() + "/";
        Setup* raw = s.get();
        DbConnection* link = s->dm->ffDb1->link();
        const auto floor = [&](const std::string& name, const QString& sql,
                               std::function<QVariantList()> args) {
            const std::string full = p + "floor: " + name;
            qxbench::add(full, "", qxbench::plainQuery, link, sql, args)
                ->Unit(benchmark::kMillisecond);
            return full;
        };
        const auto add = [&](const std::string& name, const std::string& floorName, auto fn) {
            return qxbench::add(p + name, floorName, fn, raw)->Unit(benchmark::kMillisecond);
        };
        add("show tab (bind + first paint)",
            floor("SELECT count(*) and the first 50 rows",
                  QStringLiteral("SELECT (SELECT count(*) FROM \"Music\"), \"CartNo\", "
                                 "\"Title\", \"Artist\", \"Misc\" FROM \"Music\" ORDER BY "
                                 "\"CartNo\" LIMIT 50"),
                  none),
            showTab);
        add("Ctrl+End",
            floor("SELECT the last 50 rows",
                  select + QStringLiteral("ORDER BY \"CartNo\" DESC LIMIT 50"), none),
            ctrlEnd);
        add("PageDown",
            floor("SELECT the next 50 rows by key",
                  select + QStringLiteral("WHERE \"CartNo\" > ? ORDER BY \"CartNo\" LIMIT 50"),
                  [n = std::make_shared<int>(0)] {
                      *n = (*n + 50) % kRows;
                      return QVariantList{cart(*n)};
                  }),
            pageDown);
        add("sort by Title",
            floor("SELECT the first 50 rows by Title",
                  select + QStringLiteral("ORDER BY \"Title\" LIMIT 50"), none),
            sortByTitle);
        add("locate title near the end",
            floor("SELECT the first title containing the text, any case",
                  select + QStringLiteral("WHERE lower(\"Title\") LIKE ? ORDER BY \"CartNo\" "
                                          "LIMIT 1"),
                  [] { return QVariantList{QLatin1Char('%') + title(kTarget).toLower() + '%'}; }),
            locateNearEnd);
        add("memory held by the tab", "", memoryHeld)->Iterations(1);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
