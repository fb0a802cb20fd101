#include "platform/db/link/DbTransactionGuard.h"

#include "platform/db/link/DbDatabase.h"

DbTransactionGuard::DbTransactionGuard(DbDatabase& database) : database_(&database) {}

DbTransactionGuard::~DbTransactionGuard() {
    rollback();
}

DbResult DbTransactionGuard::begun(DbResult result) {
    // A transaction already open stays open, and this guard's when it was.
    if (result) {
        open_ = true;
        inDoubt_ = false;
    }
    return result;
}

DbResult DbTransactionGuard::begin() {
    return begun(database_->startTransaction());
}

DbResult DbTransactionGuard::beginRead() {
    return begun(database_->startReadTransaction());
}

DbDatabase* DbTransactionGuard::database() const {
    return database_;
}

bool DbTransactionGuard::isOpen() const {
    return open_ && database_ && database_->inTransaction();
}

DbResult DbTransactionGuard::commit() {
    if (!database_)
        return DbResult::notOpen();
    // A transaction begun elsewhere is not this guard's to end.
    if (!isOpen() && database_->inTransaction())
        return DbResult::other(QStringLiteral("The open transaction is another's."));
    // Without one the database answers that none is open.
    open_ = false;
    DbResult result = database_->commit();
    inDoubt_ = database_->commitInDoubt();
    return result;
}

DbResult DbTransactionGuard::rollback() {
    const bool open = isOpen();
    open_ = false;
    return open ? database_->rollback() : DbResult();
}
