#pragma once
#include "platform/db/link/DbResult.h"

#include <QPointer>

class DbDatabase;

// A transaction of a database, ended on every way out: begun by begin() (or
// beginRead()), made by commit(), and rolled back when it is left open, by
// rollback() or when the guard goes. A commit that fails ends it too; whether the
// server made a commit whose answer was lost is commitInDoubt().
class DbTransactionGuard {
public:
    explicit DbTransactionGuard(DbDatabase& database);
    ~DbTransactionGuard();
    DbTransactionGuard(const DbTransactionGuard&) = delete;
    DbTransactionGuard& operator=(const DbTransactionGuard&) = delete;

    DbResult begin();
    // A transaction that only reads (DbDatabase::startReadTransaction).
    DbResult beginRead();
    DbResult commit();
    // Rolls back what is still open; a success when nothing was.
    DbResult rollback();
    // Begun here and not ended, neither here nor with the link it was begun on.
    bool isOpen() const;
    bool commitInDoubt() const { return inDoubt_; }
    DbDatabase* database() const;

private:
    DbResult begun(DbResult result);

    QPointer<DbDatabase> database_;
    bool open_ = false;
    bool inDoubt_ = false;
};
