#include "MusicCaseRun.h"

#include "MusicRunFeedback.h"
#include "MusicRunRecord.h"
#include "ffMusicUtil.h"

#include "about/ztUtils.h"
#include "platform/db/bulk/DbBatchWriter.h"
#include "platform/db/cursor/DbTable.h"
#include "platform/db/cursor/DbTableScan.h"
#include "platform/db/link/DbDatabase.h"
#include "platform/db/link/DbTransactionGuard.h"

#include <utility>

namespace {
constexpr int kRewriteRows = 500; // rows a statement writes back
} // namespace

QString MusicCaseRun::asciiUpperCase(const QString& text) {
    QString result = text;
    for (QChar& c : result)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - ('a' - 'A'));
    return result;
}

QString MusicCaseRun::converted(const QString& text, int width) const {
    const QString result = upperCase_ ? asciiUpperCase(text) : keep_.apply(ToProperCase(text));
    return width > 0 ? CutToWidth(result, width) : result;
}

// The songs are read a page at a time by key and written back in batches by row id,
// each only while it is still the version that was read: a song another user changed
// meanwhile fails the run rather than being overwritten.
bool MusicCaseRun::run(DbTable& table, qint64 n, bool showProgress, QString& error) {
    rewritten_ = 0;
    DbDatabase& db = *table.database();
    if (!table.checkBrowseMode()) {
        error = table.lastError();
        return false;
    }
    DbTransactionGuard work(db);
    if (!work.begin().passes(error))
        return false;
    const QStringList fields{QStringLiteral("Title"), QStringLiteral("Artist")};
    QVector<int> widths;
    for (const QString& field : fields)
        widths.append(table.fields()[table.fieldIndex(field)].size);
    DbTableScan scan(table, fields);
    DbBatchWriter writer(db, table.tableName());
    if (record_ && !record_->keepWhole(writer, error))
        return false;
    QVector<DbBatchWriter::StampedRow> changed; // waiting to be written back
    const auto writeBack = [&] {
        return writer.rewriteMany(fields, std::exchange(changed, {})).passes(error);
    };
    const int k = TffMusicImportClass::ProgressInterval(n);
    qint64 counter = 1;
    QVector<QStringList> rows;
    QVector<DbRowStamp> stamps;
    bool ok = true;
    do {
        if (!(ok = scan.nextPage(rows, &stamps))) {
            error = scan.lastError();
            break;
        }
        for (qsizetype i = 0; ok && i < rows.size(); ++i, ++counter) {
            const QString title = converted(rows[i][0], widths[0]);
            const QString artist = converted(rows[i][1], widths[1]);
            // Only songs that change are written; the rest already read as converted.
            if (title != rows[i][0] || artist != rows[i][1]) {
                changed.append({stamps[i].rowId, stamps[i].version, {title, artist}});
                ++rewritten_;
                ok = changed.size() < kRewriteRows || writeBack();
            }
            if (counter % k == 0) {
                if (showProgress)
                    feedback_.ProgressPosition(int(counter));
                feedback_.ProcessMessages();
            }
        }
    } while (ok && !rows.isEmpty());
    ok = ok && writeBack() && work.commit().passes(error);
    if (!ok) {
        work.rollback();
        rewritten_ = 0;
    }
    return ok;
}
