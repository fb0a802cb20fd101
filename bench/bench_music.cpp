// The "Music Data" tab on a 1,000,000-song table (--songs=N for another size),
// embedded and on PostgreSQL (QX_TEST_PG) over loopback: showing the tab (grid bound
// and first paint), Ctrl+End to the last song, paging, sorting by each index, the index
// search by a title's beginning, locates through the trigram index (a title near the
// end, an artist some songs have), the memory the tab holds and the size of the
// database and of its trigram index. The filled database is kept between runs (in
// QXCLIENT_HOME, or /tmp/qx_bench_music; on PostgreSQL the database
// "qxbench_music_N"). Each step stands beside the plain SELECT that fetches the same
// rows. Run by hand (bench/run runs it with the others):
//   build/bin/bench_music [--songs=N] [benchmark flags]
#include "MusicFill.h"
#include "app/MusicPage.h"
#include "data/DM_QXClient.h"
#include "data/QxSchema.h"
#include "platform/db/link/DbConnection.h"
#include "platform/db/schema/DbSchemaInstaller.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/IndexSearchForm.h"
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

int gRows = 1000000;

int target() { // the song the locate looks for, near the end
    return gRows - 100;
}

// Four characters, of 36 kinds while they give each song its own, else of 62.
QString cart(int n) {
    static const char digits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    const int base = gRows <= 36 * 36 * 36 * 36 ? 36 : 62;
    QString text(4, QLatin1Char('0'));
    for (int i = 3; i >= 0; --i, n /= base)
        text[i] = QLatin1Char(digits[n % base]);
    return text;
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

// Fills the music table once, the fastest way the engine has: without the trigram
// index, which the schema installer then makes from the rows, as the upgrade of an
// existing library does.
bool fill(TDMQXClient& dm, const QString& server) {
    DbTable& music = *dm.ffEditMusic;
    if (music.recordCount() == gRows)
        return true;
    QString error;
    QElapsedTimer timer;
    timer.start();
    DbDatabase& db = *dm.ffDb1;
    if (!qxbench::dropTextIndex(*db.link()) ||
        !db.link()->exec(QStringLiteral("DELETE FROM \"Music\"")).passes(error) ||
        !qxbench::fillSongs(db, server, 0, gRows, song))
        return false;
    std::fprintf(stderr, "filled %d songs in %.1f s\n", gRows, timer.elapsed() / 1000.0);
    timer.restart();
    QStringList done;
    if (!DbSchemaInstaller::install(*db.link(), QxSchema::set(), done, error)) {
        std::fprintf(stderr, "trigram index: %s\n", qPrintable(error));
        return false;
    }
    std::fprintf(stderr, "%s (%d songs, %.1f s)\n", qPrintable(done.join(' ')), gRows,
                 timer.elapsed() / 1000.0);
    if (db.link()->isRemote())
        db.link()->exec(QStringLiteral("ANALYZE \"Music\"")).passes(error);
    return music.refresh();
}

// One engine: the data module connected to the filled table, and a main window.
struct Setup {
    QString label;
    std::unique_ptr<QMainWindow> window;
    std::unique_ptr<TDMQXClient> dm;
    MusicPage* page = nullptr;

    // The page shown before goes at once: QMainWindow would only delete it later, in an
    // event loop the benchmark never runs, and every page left bound to the tables
    // follows each of their moves.
    void dropPage() {
        delete window->takeCentralWidget();
        page = nullptr;
    }
    void showPage() {
        dropPage();
        page = new MusicPage(dm.get());
        window->setCentralWidget(page);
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
        if (!link || !DbSchemaInstaller::install(*link, QxSchema::set(), done, error)) {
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
        s->dropPage();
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

// A click on the title of `field`'s column, from the cart number order.
void sortBy(benchmark::State& state, Setup* s, QString field) {
    s->showPage();
    for (auto _ : state) {
        state.PauseTiming();
        s->page->wwDBGridMusicTitleButtonClick(QStringLiteral("CartNo"));
        state.ResumeTiming();
        s->page->wwDBGridMusicTitleButtonClick(field);
        QApplication::processEvents();
        benchmark::DoNotOptimize(s->page->wwDBGridMusic->grab());
    }
    s->page->wwDBGridMusicTitleButtonClick(QStringLiteral("CartNo"));
}

// The index search as the dialog runs it: the title index chosen, the beginning of a
// title near the end typed; the search table and the dialog's grid follow.
void searchByIndex(benchmark::State& state, Setup* s) {
    IndexSearchForm form(s->dm->ffMusicSearch);
    form.setIndexName(QStringLiteral("TitleIdx"));
    form.show();
    const QString typed = title(target()).left(10);
    for (auto _ : state) {
        state.PauseTiming();
        s->dm->ffMusicSearch->first();
        QApplication::processEvents();
        state.ResumeTiming();
        form.SearchValue->setText(typed);
        form.SearchValueChange();
        QApplication::processEvents();
        benchmark::DoNotOptimize(form.grab());
    }
    s->dm->ffMusicSearch->setIndexName(QStringLiteral("CartIdx"));
}

// Locate as the dialog does it (from the start, anywhere in the field, any case),
// then the edit cursor to that cart, as OK does.
void locate(benchmark::State& state, Setup* s, QString field, QString value) {
    s->showPage();
    LocateForm form(s->dm->DSMusicSearch);
    form.setFieldName(field);
    form.SearchValue->setText(value);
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
    s->dropPage();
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

void databaseSize(benchmark::State& state, Setup* s) {
    double total = 0, textIndex = 0;
    for (auto _ : state)
        if (!qxbench::databaseSize(*s->dm->ffDb1->link(), total, textIndex))
            state.SkipWithError("no size");
    state.counters["database MiB"] = total;
    state.counters["trigram index MiB"] = textIndex;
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
    for (int i = 1; i < argc; ++i)
        if (QByteArray(argv[i]).startsWith("--songs="))
            gRows = QByteArray(argv[i]).mid(8).toInt();
    benchmark::Initialize(&argc, argv);
    const QString alias = QStringLiteral("qxbench_music_%1").arg(gRows);

    std::vector<std::unique_ptr<Setup>> setups;
    if (auto s = prepare("embedded", QStringLiteral("Local"), alias))
        setups.push_back(std::move(s));
    if (!qEnvironmentVariableIsEmpty("QX_TEST_PG"))
        if (auto s = prepare("postgresql", qEnvironmentVariable("QX_TEST_PG"), alias))
            setups.push_back(std::move(s));
    // The rows a grid page shows, fetched by plain queries.
    const QString select = QStringLiteral("SELECT \"CartNo\", \"Title\", \"Artist\", \"Misc\" FROM "
                                          "\"Music\" ");
    const auto none = [] { return QVariantList(); };
    const std::string songs = std::to_string(gRows) + " songs/";
    for (auto& s : setups) {
        const std::string p = s->label.toStdString() + "/" + songs;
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
                      *n = (*n + 50) % gRows;
                      return QVariantList{cart(*n)};
                  }),
            pageDown);
        for (const QString& field : {QStringLiteral("Title"), QStringLiteral("Artist")})
            qxbench::add(
                p + "sort by " + field.toStdString(),
                floor("SELECT the first 50 rows by " + field.toStdString(),
                      select + QStringLiteral("ORDER BY %1 LIMIT 50").arg(quoteIdent(field)), none),
                sortBy, raw, field)
                ->Unit(benchmark::kMillisecond);
        add("Search by Index, beginning of a title near the end",
            floor("SELECT the first 50 rows from a title",
                  select + QStringLiteral("WHERE \"Title\" >= ? ORDER BY \"Title\" LIMIT 50"),
                  [] { return QVariantList{title(target()).left(10)}; }),
            searchByIndex);
        const QString near = title(target()).toLower();
        qxbench::add(p + "locate title near the end",
                     floor("SELECT the first title containing the text, any case",
                           select + QStringLiteral("WHERE lower(\"Title\") LIKE ? ORDER BY "
                                                   "\"CartNo\" LIMIT 1"),
                           [near] { return QVariantList{QLatin1Char('%') + near + '%'}; }),
                     locate, raw, QStringLiteral("Title"), near)
            ->Unit(benchmark::kMillisecond);
        // "Artist 6999" and its like: one song in 7000, the first far from the start.
        qxbench::add(p + "locate an artist of one song in 7000", "", locate, raw,
                     QStringLiteral("Artist"), QStringLiteral("rtist 6999"))
            ->Unit(benchmark::kMillisecond);
        add("memory held by the tab", "", memoryHeld)->Iterations(1);
        add("database size", "", databaseSize)->Iterations(1);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
