/*
 * Opens the database of an alias through the session's client and runs its transactions over that
 * one link. Activation connects, upgrades the schema unless the link is read-only, and reads the
 * login's rights; a failure in any of these leaves no link. A transaction goes from begin() to
 * commit() or rollback(), with inTransaction_ allowing one at a time. Outcomes, successes
 * included, go through fail() into last_.
 */
#include "platform/db/link/DbDatabase.h"

#include "platform/db/bulk/DbRunLock.h"
#include "platform/db/link/DbClient.h"
#include "platform/db/link/DbConnection.h"
#include "platform/db/link/DbSession.h"
#include "platform/db/schema/DbSchemaInstaller.h"
#include "platform/db/schema/DbSchemaSet.h"

DbDatabase::DbDatabase(DbSession* session, const QString& aliasName, const QString& databaseName,
                       QObject* parent)
    : QObject(parent), session_(session), aliasName_(aliasName), databaseName_(databaseName) {
    connect(session_, &DbSession::closing, this, &DbDatabase::close);
    // The client reports a loss twice, with starting true and then false; passing on only the
    // first gives one linkChanged, and none while no link is open.
    connect(session_->client(), &DbClient::connectionLost, this,
            [this](QObject*, bool starting, bool&) {
                if (starting && link_)
                    emit linkChanged();
            });
}

DbDatabase::~DbDatabase() {
    close();
}

const DbSchemaSet& DbDatabase::schema() const {
    return session_->client()->schema();
}

const DbTableDef* DbDatabase::table(const QString& name) const {
    return schema().table(name);
}

bool DbDatabase::setActive(bool active) {
    last_ = DbResult();
    if (!active) {
        close();
        return true;
    }
    if (link_)
        return true;
    if (!session_->isActive() && !session_->setActive(true))
        return fail(session_->lastResult()).ok();
    link_ = session_->client()->connectDatabase(aliasName_);
    // fail() stores whatever result it is given and hands it back, so ok() here yields the false
    // to return, with the client's reason kept in last_.
    if (!link_)
        return fail(session_->client()->lastResult()).ok();
    // A database made by an earlier version is brought up to date on first use; a
    // standby is read as it is.
    upgradeNotes_.clear();
    QString error;
    if (!link_->isReadOnly() &&
        !DbSchemaInstaller::upgrade(*link_, schema(), upgradeNotes_, error)) {
        fail(DbResult::other(ShownText::worded(
            "DbDatabase",
            QT_TRANSLATE_NOOP("DbDatabase", "The database %1 could not be brought up to date: %2"),
            aliasName_, error)));
        // The link is dropped directly and not through close(), so no closing() is raised for a
        // database that never became usable.
        link_.reset();
        return false;
    }
    if (!fail(DbRoles::readRights(*link_, rights_))) {
        link_.reset();
        return false;
    }
    return true;
}

bool DbDatabase::reconnect() {
    last_ = DbResult();
    // The new link is held apart until its rights are read, so a failure leaves the old link in
    // place and the tables still have one to refer to.
    std::unique_ptr<DbConnection> link = session_->client()->connectDatabase(aliasName_);
    if (!link)
        return fail(session_->client()->lastResult()).ok();
    // The rights may have changed meanwhile.
    if (!fail(DbRoles::readRights(*link, rights_)))
        return false;
    // A transaction open on the lost link died with it on the server.
    link_ = std::move(link);
    inTransaction_ = false;
    // Raised last, so that slots asking for link() or inTransaction() see the new state.
    emit linkChanged();
    return true;
}

bool DbDatabase::isReadOnly() const {
    return link_ && link_->isReadOnly();
}

QString DbDatabase::readOnlyReason() const {
    return readOnlyReport().logged;
}

ShownText DbDatabase::readOnlyReport() const {
    if (isReadOnly())
        return DbConnection::readOnlyReport();
    // The empty detail picks the general sentence, which then follows the login's own text after
    // ". ". Without a link neither case applies and the report is empty.
    if (link_ && !rights_.mayEdit)
        return DbRoles::readOnlyText(rights_.user) + ShownText(QStringLiteral(". ")) +
               DbConnection::refusedReport(QString());
    return {};
}

QString DbDatabase::runRefusal() const {
    if (!link_ || rights_.mayRun)
        return {};
    // A login that may edit but not run gets the text about runs; one that may not even edit gets
    // the read-only text.
    return (rights_.mayEdit ? DbRoles::noRunsText(rights_.user)
                            : DbRoles::readOnlyText(rights_.user))
               .logged +
           QStringLiteral(". ") + DbConnection::refusedText(QString());
}

bool DbDatabase::isLost() const {
    return link_ && (link_->isLost() || !session_->client()->isActive());
}

void DbDatabase::close() {
    if (!link_)
        return;
    // Raised while the link still stands, so slots can use it a last time. An open transaction
    // gets no ROLLBACK and no rolledBack(): its uncommitted work goes with the link.
    emit closing();
    link_.reset();
    inTransaction_ = false;
}

const DbResult& DbDatabase::run(const QString& sql) {
    if (!link_)
        return fail(
            DbResult::other(QStringLiteral("The database %1 is not open.").arg(aliasName_)));
    return fail(link_->exec(sql));
}

const DbResult& DbDatabase::begin(const QString& sql) {
    if (inTransaction_)
        return fail(DbResult::other(QStringLiteral("A transaction is already open.")));
    if (run(sql))
        inTransaction_ = true;
    return last_;
}

DbResult DbDatabase::startTransaction() {
    // Without a link the plain BEGIN is never sent, as run() answers that the database is not
    // open; it only spares asking a missing link for its engine.
    return begin(link_ ? link_->engine().beginWriteSql() : QStringLiteral("BEGIN"));
}

DbResult DbDatabase::startReadTransaction() {
    return begin(link_ ? link_->engine().beginReadSql() : QStringLiteral("BEGIN"));
}

DbResult DbDatabase::commit() {
    commitInDoubt_ = false;
    if (!inTransaction_)
        return fail(DbResult::other(QStringLiteral("No transaction is open.")));
    // PostgreSQL answers COMMIT of a transaction that had a failed statement with a
    // rollback and no error: the work is gone and must be reported as such.
    if (link_ && link_->transactionFailed())
        return commitFailed(
            DbResult::other(QStringLiteral("The transaction was rolled back by the server "
                                           "because one of its statements failed; none of its "
                                           "changes were saved.")));
    // The run vouches before COMMIT goes out, while a refusal can still roll everything back.
    if (runLock_)
        if (const DbResult vouched = runLock_->vouchForCommit(); !vouched)
            return commitFailed(vouched);
    // A COMMIT that goes out on a working link and whose answer is lost with it may have
    // been made by the server all the same.
    const bool sent = link_ && !link_->isLost();
    if (run(QStringLiteral("COMMIT"))) {
        inTransaction_ = false;
        if (runLock_)
            runLock_->committed();
        return last_;
    }
    if (!sent || !link_->isLost())
        return commitFailed(last_);
    // Without a run lock there is nothing to look the commit up by, so it stays in doubt. Made
    // turns the stored failure into a success and raises no rolledBack().
    switch (runLock_ ? runLock_->lookUpLostCommit() : DbRunMark::Outcome::InDoubt) {
    case DbRunMark::Outcome::Made:
        inTransaction_ = false;
        return fail(DbResult());
    case DbRunMark::Outcome::NotMade:
        return commitFailed(last_);
    case DbRunMark::Outcome::InDoubt:
        break;
    }
    commitInDoubt_ = true;
    return commitFailed(DbResult::failure(
        last_.kind(),
        last_.text() + ShownText(QStringLiteral(" Whether the server made the commit under "
                                                "way could not be found out.")),
        last_.nativeCode()));
}

DbResult DbDatabase::commitFailed(const DbResult& reason) {
    fail(reason);
    // A failed commit ends the transaction on both engines; make sure of it.
    if (link_ && !link_->isLost())
        link_->exec(QStringLiteral("ROLLBACK"));
    inTransaction_ = false;
    emit rolledBack();
    return last_;
}

DbResult DbDatabase::rollback() {
    if (!inTransaction_)
        return fail(DbResult::other(QStringLiteral("No transaction is open.")));
    // Cleared first, so the transaction counts as ended even when the ROLLBACK fails, and
    // rolledBack() is raised either way. The result is a copy because slots that run statements
    // here may change last_.
    inTransaction_ = false;
    const DbResult result = run(QStringLiteral("ROLLBACK"));
    emit rolledBack();
    return result;
}
