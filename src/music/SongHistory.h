#pragma once
#include "platform/db/cursor/DbHistory.h"

#include <QString>
#include <QVector>

class DbConnection;

// The changes of one song, newest first: what windows did to it (the library's
// history, by its cart number and by the ids of the songs that hold it now) and what
// runs did to it (the rows the runs kept of it, with the run's kind, who ran it and
// when). A library without the runs' tables has only the first.
namespace SongHistory {
DbResult read(DbConnection& link, const QString& cartNo, QVector<DbHistoryEntry>& entries);
// One change as a line: time, who, action (with the run), old values → new values.
QString line(const DbHistoryEntry& entry);
// The action as shown: "update", or for a run's change "update (run 7, import-append)".
QString actionText(const DbHistoryEntry& entry);
} // namespace SongHistory
