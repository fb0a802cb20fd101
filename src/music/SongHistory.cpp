#include "SongHistory.h"

#include "platform/db/DbConnection.h"
#include "platform/db/DbSchemaInstaller.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>

namespace {
const QString kMusic = QStringLiteral("Music");
const char* const kSongFields[] = {"CartNo", "Title", "Artist", "Misc"};

// A run's time in the history's own form (UTC, ISO 8601 to the millisecond), whether
// the engine hands it over as a time or as text.
QString timeText(const QVariant& value) {
    QDateTime time = value.toDateTime();
    if (value.typeId() == QMetaType::QString)
        time = QDateTime::fromString(value.toString(), Qt::ISODateWithMs);
    return time.isValid() ? time.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzzZ"))
                          : value.toString();
}

bool songIds(DbConnection& link, const QString& cartNo, QList<qint64>& ids, QString& error) {
    QVector<QVariantList> rows;
    if (!link.exec(QStringLiteral("SELECT \"qx_rowid\" FROM \"Music\" WHERE \"CartNo\" = ?"),
                   {cartNo}, error, &rows))
        return false;
    for (const QVariantList& row : std::as_const(rows))
        ids.append(row.value(0).toLongLong());
    return true;
}

// The rows the runs kept of the song: the song as it was before a run rewrote or
// deleted it (its old values), and its adding by a run (named by its cart number, or
// by the id of a song that holds it now).
bool runRows(DbConnection& link, const QString& cartNo, const QList<qint64>& ids,
             QVector<DbHistoryEntry>& entries, QString& error) {
    bool runs = false, rows = false;
    if (!DbSchemaInstaller::tableExists(link, QStringLiteral("qx_runs"), runs, error) ||
        !DbSchemaInstaller::tableExists(link, QStringLiteral("qx_run_rows"), rows, error))
        return false;
    if (!runs || !rows)
        return true;
    QString added;
    QVariantList values{cartNo};
    for (const qint64 id : ids) {
        added += added.isEmpty() ? QStringLiteral("?") : QStringLiteral(", ?");
        values.append(id);
    }
    QString sql = QStringLiteral(
        "SELECT u.\"id\", u.\"kind\", u.\"who\", u.\"started\", r.\"op\", r.\"song_id\", "
        "r.\"CartNo\", r.\"Title\", r.\"Artist\", r.\"Misc\" FROM \"qx_run_rows\" r JOIN "
        "\"qx_runs\" u ON u.\"id\" = r.\"run_id\" WHERE r.\"CartNo\" = ?");
    if (!added.isEmpty())
        sql += QStringLiteral(" OR (r.\"op\" = 'added' AND r.\"song_id\" IN (%1))").arg(added);
    QVector<QVariantList> found;
    if (!link.exec(sql, values, error, &found))
        return false;
    for (const QVariantList& r : std::as_const(found)) {
        DbHistoryEntry entry;
        entry.table = kMusic;
        entry.runId = r.value(0).toLongLong();
        entry.runKind = r.value(1).toString();
        entry.who = r.value(2).toString();
        entry.at = timeText(r.value(3));
        entry.rowId = r.value(5).toLongLong();
        entry.rowKey = cartNo;
        if (r.value(4).toString() == QLatin1String("added")) {
            entry.action = QStringLiteral("insert");
        } else {
            // Emptying and replacing take the old songs away; the other runs rewrite them.
            const bool removes = entry.runKind == QLatin1String("empty") ||
                                 entry.runKind == QLatin1String("import-replace");
            entry.action = removes ? QStringLiteral("delete") : QStringLiteral("update");
            QJsonObject old;
            for (int i = 0; i < 4; ++i)
                old.insert(QLatin1String(kSongFields[i]), r.value(6 + i).toString());
            entry.oldValues = QString::fromUtf8(QJsonDocument(old).toJson(QJsonDocument::Compact));
        }
        entries.append(entry);
    }
    return true;
}
} // namespace

namespace SongHistory {
bool read(DbConnection& link, const QString& cartNo, QVector<DbHistoryEntry>& entries,
          QString& error) {
    QList<qint64> ids;
    QVector<DbHistoryEntry> runs;
    if (!songIds(link, cartNo, ids, error) ||
        !DbHistory::read(link, kMusic, cartNo, ids, entries, error) ||
        !runRows(link, cartNo, ids, runs, error))
        return false;
    entries += runs;
    // Newest first by the server's clock; of changes at one time, the later recorded.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const DbHistoryEntry& a, const DbHistoryEntry& b) {
                         return a.at != b.at ? a.at > b.at : a.id > b.id;
                     });
    return true;
}

QString actionText(const DbHistoryEntry& entry) {
    if (entry.runId == 0)
        return entry.action;
    return QStringLiteral("%1 (run %2, %3)").arg(entry.action).arg(entry.runId).arg(entry.runKind);
}

QString line(const DbHistoryEntry& entry) {
    const QString old = DbHistory::describe(entry.oldValues, entry.table);
    const QString now = DbHistory::describe(entry.newValues, entry.table);
    return QStringLiteral("%1  %2  %3  %4 \u2192 %5")
        .arg(entry.at, entry.who, actionText(entry), old.isEmpty() ? QStringLiteral("-") : old,
             now.isEmpty() ? QStringLiteral("-") : now);
}
} // namespace SongHistory
