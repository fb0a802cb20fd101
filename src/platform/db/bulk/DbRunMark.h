#pragma once
#include "platform/db/link/DbResult.h"

#include <QString>
#include <QStringList>

class DbConnection;

// What tells, on PostgreSQL, whether a commit of a run whose answer was lost with the
// connection was made: a row of the run's own in the library's table qx_run_marks,
// whose count each of the run's commits moves in its own transaction. A new link reads
// the row, after the old transaction has ended, to find out.
class DbRunMark {
public:
    enum class Outcome { Made, NotMade, InDoubt };

    // Starts the run's row on the link, outside any transaction. Where it cannot be
    // written (a library made before the table, a standby) the run goes unmarked and a
    // lost commit stays in doubt. A failure (Refused) when the server refuses the login
    // the right to write it: such a login may not run on the whole library.
    DbResult start(DbConnection& link);
    // Moves the count in the open transaction, just before its COMMIT; a failure when
    // the database refuses.
    DbResult mark(DbConnection& link);
    // The COMMIT after the last mark() was answered.
    void committed() { ++committed_; }
    // The answer to the COMMIT after the last mark() was lost with `lost`: the servers
    // are asked again, for a few seconds at most, whether it was made.
    Outcome lookUp(const DbConnection& lost);
    // Removes the run's row at its end, when the link still works.
    void finish(DbConnection& link);

    // Makes the table where it is missing (PostgreSQL only), with a line in `done`.
    static bool install(DbConnection& link, QStringList& done, QString& error);

private:
    // The count as `link` reads it once the run's old transaction has ended (on a
    // server that takes writes; a standby tells what it has applied); `found` is false
    // when the row is not there. False when it could not be read in `waitMs`.
    bool read(DbConnection& link, qint64 waitMs, qint64& commits, bool& found) const;

    QString run_;
    qint64 committed_ = 0; // the commits of the run that were answered
    bool started_ = false;
};
