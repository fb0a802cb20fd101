/*
 * Runs two jobs over a whole music table, emptying it and changing the letter case of titles and
 * artists, each in one transaction that is rolled back on failure. Both report through Log, which
 * SaveLog can store, and count failures in ErrorCount. Guard objects restore the bound controls
 * and close the progress window on every way out. The case change reads pages through DbTableScan
 * and passes changed rows to DbBatchUpdate, which is flushed before the commit.
 */
#include "MusicMaintenance.h"

#include "MusicProgress.h"
#include "about/ztUtils.h"
#include "platform/db/DbBatchUpdate.h"
#include "platform/db/DbConnection.h"
#include "platform/db/DbDatabase.h"
#include "platform/db/DbTable.h"
#include "platform/db/DbTableScan.h"

#include <QDateTime>
#include <QSaveFile>

namespace {

// Turns the bound controls off for a run and, however it ends, puts the table on its
// first record (showing what the run left) and turns them on again.
class ControlsOff {
public:
    explicit ControlsOff(DbTable& table) : table_(table) { table_.disableControls(); }
    ~ControlsOff() {
        // The controls come on last, after the table has been read again and the cursor has moved,
        // so they meet only the final state.
        table_.refresh();
        table_.first();
        table_.enableControls();
    }
    ControlsOff(const ControlsOff&) = delete;
    ControlsOff& operator=(const ControlsOff&) = delete;

private:
    DbTable& table_;
};

// Shows the progress window for a run and closes it however the run ends.
class ProgressShown {
public:
    ProgressShown(MusicProgress* progress, const QString& label, qint64 maximum)
        : progress_(progress) {
        // A null progress is allowed and turns the whole guard into a no-op.
        if (progress_)
            progress_->start(label, maximum);
    }
    ~ProgressShown() {
        if (progress_)
            progress_->finish();
    }
    ProgressShown(const ProgressShown&) = delete;
    ProgressShown& operator=(const ProgressShown&) = delete;
    void advance(qint64 position) {
        if (progress_)
            progress_->advance(position);
    }

private:
    MusicProgress* progress_;
};

QString notServerTable(const QString& name) {
    return QStringLiteral("Dataset ") + name + QStringLiteral(" is not a FlashFiler table.");
}

} // namespace

void MusicMaintenance::AddLogLine(const QString& message) {
    Log.append(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz")) +
               QStringLiteral(" [ffMusicUtil] ") + message);
}

bool MusicMaintenance::SaveLog(const QString& path, QString& error) const {
    QSaveFile file(path);
    QByteArray bytes;
    for (const QString& line : Log)
        bytes += line.toUtf8() + "\r\n";
    // QSaveFile replaces the target only in commit, so a failed write leaves the file stored
    // before as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        error = QStringLiteral("Cannot write %1: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

// Shifts only a to z, by 32: "Café 1" becomes "CAFé 1".
QString MusicMaintenance::AsciiUpperCase(const QString& text) {
    QString result = text;
    for (QChar& c : result)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - ('a' - 'A'));
    return result;
}

bool MusicMaintenance::EmptyMusicTable(DbTable& table, bool reset, MusicProgress* progress) {
    // Without `reset` the count runs on from earlier calls, so a caller can add up several steps.
    if (reset)
        ErrorCount = 0;
    const QString name = table.tableName();
    if (!table.isActive()) {
        AddLogLine(notServerTable(name));
        ++ErrorCount;
        return false;
    }
    const qint64 n = table.recordCount();
    if (n == 0) {
        AddLogLine(QStringLiteral("Table ") + name +
                   QStringLiteral(" has no records, empty table process skipped."));
        return true;
    }
    const QString label = QStringLiteral("Deleting music. %1 records to process.").arg(n);
    AddLogLine(label);
    ProgressShown shown(progress, label, n);
    DbDatabase& db = *table.database();
    bool ok;
    {
        // The inner block ends after the commit or rollback, so the guard's refresh reads the
        // settled table.
        const ControlsOff off(table);
        ok = table.checkBrowseMode() && db.startTransaction();
        // Rows go in batches by row id, so the bar can move between them; rows others
        // add meanwhile go too, as the table must end up empty.
        const qint64 step = ProgressInterval(n);
        qint64 done = 0;
        // Starts at 1 to let the first pass in; a batch that deletes no row ends the loop.
        int affected = 1;
        QString error;
        // A batch is ten progress steps but at least 1000 rows: a step of 50 gives 1000, a step of
        // 250 gives 2500.
        const QString sql = QStringLiteral("DELETE FROM %1 WHERE %2 IN (SELECT %2 FROM %1 ORDER BY "
                                           "%2 LIMIT %3)")
                                .arg(quoteIdent(name), quoteIdent(QLatin1String(kRowIdColumn)))
                                .arg(qMax<qint64>(step * 10, 1000));
        while (ok && affected > 0) {
            ok = db.link() && db.link()->exec(sql, {}, error, nullptr, &affected);
            done += affected;
            // `done` can pass `n` when others add rows during the run, so the bar is capped.
            shown.advance(qMin(done, n));
        }
        ok = ok && db.commit();
        // When the transaction never started there is nothing to roll back.
        if (!ok && db.inTransaction())
            db.rollback();
    }
    if (!ok) {
        AddLogLine(QStringLiteral("Attempt to empty music table ") + name +
                   QStringLiteral(" failed."));
        ++ErrorCount;
    }
    return ok;
}

// A mode other than ProperCase means upper case. On an inactive table the failure is added to the
// existing ErrorCount; otherwise the count starts again from 0.
void MusicMaintenance::pCapitalizeMusic(int mode, DbTable& table, MusicProgress* progress) {
    if (!table.isActive()) {
        AddLogLine(notServerTable(table.tableName()));
        ++ErrorCount;
        return;
    }
    // A negative count becomes 0. It serves only the texts and the progress step, as the rewrite
    // itself runs until the scan has no more rows.
    const qint64 n = qMax<qint64>(table.recordCount(), 0);
    ErrorCount = 0;
    const QString label = mode == ProperCase
                              ? QStringLiteral("Proper-casing music. %1 records to process.").arg(n)
                              : QStringLiteral("Upper-casing music. %1 records to process.").arg(n);
    AddLogLine(label);
    {
        ProgressShown shown(progress, label, n);
        // Declared after the progress guard and so destroyed before it: the controls are back on
        // when the window closes.
        const ControlsOff off(table);
        QString error;
        if (!rewriteCase(mode, table, n, progress, error))
            ++ErrorCount; // rolled back; the failure itself is not logged
    }
    AddLogLine((mode == ProperCase ? QStringLiteral("Music Proper-Cased. %1 records processed.")
                                   : QStringLiteral("Music UPPER-CASED. %1 records processed."))
                   .arg(n) +
               QStringLiteral(" [pCapitalizeMusic]"));
}

bool MusicMaintenance::rewriteCase(int mode, DbTable& table, qint64 count, MusicProgress* progress,
                                   QString& error) {
    DbDatabase& db = *table.database();
    if (!table.checkBrowseMode() || !db.startTransaction()) {
        error = table.lastError();
        return false;
    }
    const QStringList fields{QStringLiteral("Title"), QStringLiteral("Artist")};
    QVector<int> widths;
    // The table must have both fields. Widths keep the order of `fields`, so widths[0] belongs to
    // Title here and in each row read.
    for (const QString& field : fields)
        widths.append(table.fields()[table.fieldIndex(field)].size);
    const auto convert = [&](const QString& text, int width) {
        const QString result =
            mode == ProperCase ? Keep.apply(ToProperCase(text)) : AsciiUpperCase(text);
        // A width of 0 means no limit; with a width of 70, a result of 75 characters loses its
        // last 5.
        return width > 0 ? result.left(width) : result;
    };
    DbTableScan scan(table, fields);
    DbBatchUpdate update(db, table.tableName(), fields);
    const qint64 step = ProgressInterval(count);
    qint64 counter = 1;
    QVector<QStringList> rows;
    QVector<DbRowStamp> stamps;
    bool ok = true;
    do {
        // An empty page without a failure marks the end and stops the loop below.
        if (!(ok = scan.nextPage(rows, &stamps))) {
            error = scan.lastError();
            break;
        }
        // `counter` runs on across pages and is the row's number in the whole run: a step of 100
        // moves the bar at rows 100, 200 and so on.
        for (qsizetype i = 0; ok && i < rows.size(); ++i, ++counter) {
            const QString title = convert(rows[i][0], widths[0]);
            const QString artist = convert(rows[i][1], widths[1]);
            // Only rows that change are written; the rest already read as converted.
            if (title != rows[i][0] || artist != rows[i][1])
                ok = update.add(stamps[i].rowId, stamps[i].version, {title, artist});
            if (progress && counter % step == 0)
                progress->advance(counter);
        }
        // A failed scan has already left the loop, so a failure seen here comes from adding a row.
        if (!ok)
            error = update.lastError();
    } while (ok && !rows.isEmpty());
    // Rows still waiting in the last batch must go out before the commit, or their changes would
    // be missing from it.
    ok = ok && update.flush();
    if (ok && !db.commit()) {
        error = db.lastError();
        ok = false;
    }
    if (!ok && db.inTransaction())
        db.rollback();
    return ok;
}
