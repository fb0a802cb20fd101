// The "Music Data" tab on a 1,000,000-song table, embedded and on PostgreSQL
// (QX_TEST_PG) over loopback: showing the tab (grid bound and first paint), Ctrl+End
// to the last song, paging, sorting by Title, a locate that finds a title near the
// end, and the memory the tab holds. The filled database is kept between runs (in
// QXCLIENT_HOME, or /tmp/qx_bench_music; on PostgreSQL the database "qxbench_music").
// Run by hand:
//   build/bin/bench_music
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

// Fills the music table once: a prepared INSERT loop in one transaction.
bool fill(TDMQXClient& dm) {
    DbTable& music = *dm.ffEditMusic;
    const qint64 count = music.recordCount();
    if (count == kRows)
        return true;
    QString error;
    QElapsedTimer timer;
    timer.start();
    DbDatabase& db = *dm.ffDb1;
    if (!db.startTransaction() || !db.link()->exec(QStringLiteral("DELETE FROM \"Music\""), error))
        return false;
    const QString sql = QStringLiteral(
        "INSERT INTO \"Music\" (\"CartNo\", \"Title\", \"Artist\", \"Misc\") VALUES (?, ?, ?, ?)");
    for (int i = 0; i < kRows; ++i)
        if (!db.link()->exec(
                sql,
                {cart(i), title(i), QStringLiteral("Artist %1").arg(i % 7000), QStringLiteral("")},
                error)) {
            std::fprintf(stderr, "insert failed: %s\n", qPrintable(error));
            return false;
        }
    if (!db.commit())
        return false;
    if (db.link()->isRemote())
        db.link()->exec(QStringLiteral("ANALYZE \"Music\""), error);
    std::printf("filled %d songs in %.1f s\n", kRows, timer.elapsed() / 1000.0);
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
    if (!s->dm->fStartDB(server) || !fill(*s->dm)) {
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
        if (auto s = prepare("postgres", qEnvironmentVariable("QX_TEST_PG"),
                             QStringLiteral("qxbench_music")))
            setups.push_back(std::move(s));
    for (auto& s : setups) {
        const std::string p = s->label.toStdString() + "/";
        Setup* raw = s.get();
        benchmark::RegisterBenchmark((p + "show tab (bind + first paint)").c_str(), showTab, raw)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((p + "Ctrl+End").c_str(), ctrlEnd, raw)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((p + "PageDown").c_str(), pageDown, raw)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((p + "sort by Title").c_str(), sortByTitle, raw)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((p + "locate title near the end").c_str(), locateNearEnd, raw)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((p + "memory held by the tab").c_str(), memoryHeld, raw)
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
