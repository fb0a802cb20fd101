#include "SongHistory.h"

#include "data/QxSchema.h"
#include "platform/db/link/DbConnection.h"
#include "platform/db/schema/DbSchemaInstaller.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <optional>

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

QString jsonText(const QJsonObject& object) {
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

// The songs that hold the cart number now (at most one): their ids, and the song's
// values when there is one.
DbResult currentSong(DbConnection& link, const QString& cartNo, QList<qint64>& ids,
                     std::optional<QJsonObject>& song) {
    QVector<QVariantList> rows;
    DbResult read = link.exec(QStringLiteral("SELECT \"qx_rowid\", \"CartNo\", \"Title\", "
                                             "\"Artist\", \"Misc\" FROM \"Music\" WHERE "
                                             "\"CartNo\" = ?"),
                              {cartNo}, &rows);
    if (!read)
        return read;
    for (const QVariantList& row : std::as_const(rows)) {
        ids.append(row.value(0).toLongLong());
        QJsonObject values;
        for (int i = 0; i < 4; ++i)
            values.insert(QLatin1String(kSongFields[i]), row.value(1 + i).toString());
        song = values;
    }
    return read;
}

// The fields of `from` whose values differ in `to`.
QJsonObject changed(const QJsonObject& from, const QJsonObject& to) {
    QJsonObject fields;
    for (auto it = from.begin(); it != from.end(); ++it)
        if (to.value(it.key()) != it.value())
            fields.insert(it.key(), it.value());
    return fields;
}

// A run keeps a song whole as it found it, whether it changed it or not. Walking back
// from the song as it is now, each change of the window tells the song before it, so a
// run's kept song is shown as what the run did to it: the fields it changed, before
// and after, or its delete; a run that left the song as it was is left out.
void showRunChanges(QVector<DbHistoryEntry>& entries, std::optional<QJsonObject> song) {
    QVector<DbHistoryEntry> shown;
    for (DbHistoryEntry& entry : entries) {
        const QJsonObject old = QJsonDocument::fromJson(entry.oldValues.toUtf8()).object();
        const bool kept = entry.runId != 0 && entry.action != QLatin1String("insert");
        if (kept && song) {
            const QJsonObject before = changed(old, *song);
            if (before.isEmpty()) {
                song = old;
                continue;
            }
            entry.action = QStringLiteral("update");
            entry.oldValues = jsonText(before);
            entry.newValues = jsonText(changed(*song, old));
        } else if (kept) {
            entry.action = QStringLiteral("delete");
        }
        if (entry.action == QLatin1String("insert")) {
            song.reset();
        } else if (entry.action == QLatin1String("delete") || kept || !song) {
            song = old;
        } else {
            for (auto it = old.begin(); it != old.end(); ++it)
                song->insert(it.key(), it.value());
        }
        shown.append(entry);
    }
    entries = shown;
}

// The rows the runs kept of the song: the song as it was before a run rewrote or
// deleted it (its old values), and its adding by a run (named by its cart number, or
// by the id of a song that holds it now).
DbResult runRows(DbConnection& link, const QString& cartNo, const QList<qint64>& ids,
                 QVector<DbHistoryEntry>& entries) {
    bool runs = false, rows = false;
    if (DbResult read = DbSchemaInstaller::tableExists(link, QStringLiteral("qx_runs"), runs);
        !read ||
        !(read = DbSchemaInstaller::tableExists(link, QStringLiteral("qx_run_rows"), rows)))
        return read;
    if (!runs || !rows)
        return {};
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
    if (DbResult read = link.exec(sql, values, &found); !read)
        return read;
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
            entry.action = QStringLiteral("update"); // worked out by showRunChanges
            QJsonObject old;
            for (int i = 0; i < 4; ++i)
                old.insert(QLatin1String(kSongFields[i]), r.value(6 + i).toString());
            entry.oldValues = jsonText(old);
        }
        entries.append(entry);
    }
    return {};
}
} // namespace

namespace SongHistory {
DbResult read(DbConnection& link, const QString& cartNo, QVector<DbHistoryEntry>& entries) {
    QList<qint64> ids;
    std::optional<QJsonObject> song;
    QVector<DbHistoryEntry> runs;
    DbResult read = currentSong(link, cartNo, ids, song);
    if (read)
        read = DbHistory::read(link, kMusic, cartNo, ids, entries);
    if (read)
        read = runRows(link, cartNo, ids, runs);
    if (!read)
        return read;
    entries += runs;
    // Newest first by the server's clock; of changes at one time, the later recorded.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const DbHistoryEntry& a, const DbHistoryEntry& b) {
                         return a.at != b.at ? a.at > b.at : a.id > b.id;
                     });
    showRunChanges(entries, song);
    return read;
}

QString actionText(const DbHistoryEntry& entry) {
    if (entry.runId == 0)
        return entry.action;
    return QStringLiteral("%1 (run %2, %3)").arg(entry.action).arg(entry.runId).arg(entry.runKind);
}

QString line(const DbHistoryEntry& entry) {
    const DbTableDef* table = QxSchema::table(entry.table);
    const QString old = DbHistory::describe(entry.oldValues, table);
    const QString now = DbHistory::describe(entry.newValues, table);
    return QStringLiteral("%1  %2  %3  %4 \u2192 %5")
        .arg(entry.at, entry.who, actionText(entry), old.isEmpty() ? QStringLiteral("-") : old,
             now.isEmpty() ? QStringLiteral("-") : now);
}
} // namespace SongHistory
