// What a failure of each engine means to the program, and transactions that end on
// every way out of the code that opened them.
#include "platform/db/link/DbConnection.h"
#include "platform/db/link/DbResult.h"
#include "platform/db/link/DbTransactionGuard.h"
#include "support/DbTestServer.h"

#include <gtest/gtest.h>

using namespace dbtest;

namespace {

using Kind = DbResult::Kind;

// Each row is a failure as one engine words it, paired with the kind it must become. The code
// alone does not always settle the kind: "19" with a UNIQUE text is DuplicateKey, while "19" with
// a NOT NULL text is Other.
TEST(DbResultKinds, EachEnginesCodesNameTheirKind) {
    const struct {
        Engine engine;
        // For the embedded engine this is an SQLite result code in decimal, for the remote one a
        // five-character SQLSTATE. The same text means different things to each: "2067" is
        // DuplicateKey on Embedded and Other on Remote.
        const char* code;
        const char* text;
        // Only the remote rows use this. A broken link outranks the code the server sent: "42501"
        // is Refused while the link stands and LostLink once it is broken, and an empty code with
        // a broken link is LostLink too.
        bool broken;
        Kind kind;
    } cases[] = {
        {Engine::Embedded, "2067", "UNIQUE constraint failed: Music.CartNo", false,
         Kind::DuplicateKey},
        {Engine::Embedded, "1555", "UNIQUE constraint failed: Music.qx_rowid", false,
         Kind::DuplicateKey},
        {Engine::Embedded, "19", "UNIQUE constraint failed: Music.CartNo", false,
         Kind::DuplicateKey},
        {Engine::Embedded, "19", "NOT NULL constraint failed: Music.CartNo", false, Kind::Other},
        {Engine::Embedded, "8", "attempt to write a readonly database", false, Kind::ReadOnly},
        {Engine::Embedded, "1032", "attempt to write a readonly database", false, Kind::ReadOnly},
        {Engine::Embedded, "13", "database or disk is full", false, Kind::NotWritable},
        {Engine::Embedded, "5", "database is locked", false, Kind::Busy},
        {Engine::Embedded, "1", "no such table: Songs", false, Kind::Other},
        {Engine::Embedded, "", "Parameter count mismatch", false, Kind::Other},
        {Engine::Remote, "23505", "duplicate key value violates unique constraint", false,
         Kind::DuplicateKey},
        {Engine::Remote, "25006", "cannot execute INSERT in a read-only transaction", false,
         Kind::ReadOnly},
        {Engine::Remote, "53100", "could not extend file", false, Kind::NotWritable},
        {Engine::Remote, "42501", "permission denied for table Music", false, Kind::Refused},
        {Engine::Remote, "40001", "could not serialize access", false, Kind::Conflict},
        {Engine::Remote, "55P03", "canceling statement due to lock timeout", false, Kind::Busy},
        {Engine::Remote, "42704", "role \"qx_reader\" does not exist", false, Kind::Undefined},
        {Engine::Remote, "08006", "server closed the connection unexpectedly", false,
         Kind::LostLink},
        {Engine::Remote, "57P01", "terminating connection due to administrator command", false,
         Kind::LostLink},
        {Engine::Remote, "", "no connection to the server", true, Kind::LostLink},
        {Engine::Remote, "42501", "permission denied for table Music", true, Kind::LostLink},
        {Engine::Remote, "2067", "an SQLite code means nothing here", false, Kind::Other},
        {Engine::Remote, "42P01", "relation \"Songs\" does not exist", false, Kind::Other},
    };
    for (const auto& c : cases) {
        const QString code = QString::fromLatin1(c.code);
        const QString text = QString::fromLatin1(c.text);
        SCOPED_TRACE(c.code);
        const DbResult result = c.engine == Engine::Embedded
                                    ? DbSqliteResult(code, text)
                                    : DbPostgresResult(code, text, c.broken);
        // Every row is a failure, including those with an empty code, so an empty code must not be
        // taken for success.
        EXPECT_FALSE(result.ok());
        EXPECT_EQ(result.kind(), c.kind);
        // The engine's code is kept as it came, even where the kind was settled by something else,
        // as in the "42501" row with a broken link.
        EXPECT_EQ(result.nativeCode(), code);
        // Three kinds mean that the database takes no writes. Busy, Conflict and LostLink stay
        // outside, so a caller can tell a database that refuses changes from a statement that met
        // a lock, a clash or a dead link.
        EXPECT_EQ(result.takesNoWrites(), c.kind == Kind::ReadOnly || c.kind == Kind::NotWritable ||
                                              c.kind == Kind::Refused);
        // The engine's words, but for a lost link and a right the login lacks, which
        // the program words itself.
        const QString message = c.kind == Kind::LostLink  ? DbConnection::lostText()
                                : c.kind == Kind::Refused ? DbConnection::refusedText(text)
                                                          : text;
        EXPECT_EQ(result.message(), message);
    }
}

// Both helpers send their SQL straight through the link of the inherited database, so an insert
// falls inside whatever transaction is open there. The guard tests rest on this: they insert
// through the fixture and then see whether the guard kept or dropped the row.
class DbResultTest : public EngineTest {
protected:
    // Reports failure by its return value and does not fail the test itself, so one helper serves
    // inserts that must work and inserts that must be refused.
    bool insert(const QString& cartNo, DbResult* failure = nullptr) {
        const DbResult result = db->link()->exec(
            QStringLiteral("INSERT INTO \"Music\" (\"CartNo\") VALUES (?)"), {cartNo});
        // Filled on success as well as on failure, so a caller that passes a result never reads
        // one left from before.
        if (failure)
            *failure = result;
        return result.ok();
    }
    // Sorted by key, so that the lists compared do not depend on the order in which rows were
    // stored. A failed query marks the test as failed but does not stop it; the caller then gets
    // an empty list.
    QStringList cartNumbers() {
        QVector<QVariantList> rows;
        QString error;
        EXPECT_TRUE(db->link()
                        ->exec(QStringLiteral("SELECT \"CartNo\" FROM \"Music\" ORDER BY "
                                              "\"CartNo\""),
                               {}, &rows)
                        .passes(error))
            << error.toStdString();
        QStringList carts;
        for (const QVariantList& row : rows)
            carts << row.value(0).toString();
        return carts;
    }
};

TEST_P(DbResultTest, ASecondRowWithTheKeyIsADuplicateKeyOnEitherEngine) {
    ASSERT_TRUE(insert(QStringLiteral("A001")));
    DbResult failure;
    EXPECT_FALSE(insert(QStringLiteral("A001"), &failure));
    EXPECT_EQ(failure.kind(), Kind::DuplicateKey) << failure.message().toStdString();
    // The link keeps the result of its latest statement, so this has to be read before the next
    // insert replaces it.
    EXPECT_EQ(db->link()->lastResult().kind(), Kind::DuplicateKey);
    // A different key goes in after the refusal, which shows that the failed statement left the
    // link usable; the success also clears the failure from the last result.
    EXPECT_TRUE(insert(QStringLiteral("A002")));
    EXPECT_TRUE(db->link()->lastResult().ok());
}

// Three scopes share one database, and each guard ends its work differently: by commit, by its
// destructor, and by an explicit rollback. A001 from the first scope must be the only row left
// after each of the other two.
TEST_P(DbResultTest, AGuardCommitsWhatItIsToldAndRollsBackWhatItIsNot) {
    {
        DbTransactionGuard work(*db);
        ASSERT_TRUE(work.begin().ok());
        EXPECT_TRUE(work.isOpen());
        ASSERT_TRUE(insert(QStringLiteral("A001")));
        ASSERT_TRUE(work.commit().ok());
        EXPECT_FALSE(work.isOpen());
        // The commit was answered with success, so there is no doubt about how it ended.
        EXPECT_FALSE(work.commitInDoubt());
    }
    // Left by a return or an error half way: rolled back when the guard goes.
    {
        DbTransactionGuard work(*db);
        ASSERT_TRUE(work.begin().ok());
        ASSERT_TRUE(insert(QStringLiteral("A002")));
        // Asked inside the scope, so that the same question after the closing brace shows that the
        // guard's destructor ended the transaction.
        EXPECT_TRUE(db->inTransaction());
    }
    EXPECT_FALSE(db->inTransaction());
    EXPECT_EQ(cartNumbers(), QStringList{QStringLiteral("A001")});
    // Rolled back by hand, then left: nothing more happens.
    {
        DbTransactionGuard work(*db);
        ASSERT_TRUE(work.begin().ok());
        ASSERT_TRUE(insert(QStringLiteral("A003")));
        EXPECT_TRUE(work.rollback().ok());
        EXPECT_FALSE(work.isOpen());
        // A second rollback with nothing open still counts as success, so code may roll back on an
        // error path without first asking whether the guard is open.
        EXPECT_TRUE(work.rollback().ok());
    }
    EXPECT_EQ(cartNumbers(), QStringList{QStringLiteral("A001")});
}

// The outer transaction belongs to the database, not to the guard. A guard whose begin was refused
// owns nothing, so neither its commit nor its destructor may end the work of others.
TEST_P(DbResultTest, AGuardLeavesATransactionItDidNotBeginAlone) {
    ASSERT_TRUE(db->startTransaction().ok());
    ASSERT_TRUE(insert(QStringLiteral("A001")));
    {
        // The inner scope makes this guard go while the outer transaction is still open. If its
        // destructor rolled back regardless, A001 would be lost and the checks after the brace
        // would fail.
        DbTransactionGuard inner(*db);
        const DbResult begun = inner.begin();
        EXPECT_FALSE(begun.ok());
        EXPECT_EQ(begun.message(), QStringLiteral("A transaction is already open."));
        EXPECT_FALSE(inner.isOpen());
        EXPECT_FALSE(inner.commit().ok());
    }
    EXPECT_TRUE(db->inTransaction());
    ASSERT_TRUE(db->commit().ok()) << db->lastError().toStdString();
    EXPECT_EQ(cartNumbers(), QStringList{QStringLiteral("A001")});
}

TEST_P(DbResultTest, AGuardOutlivingItsDatabaseDoesNothing) {
    // Held by pointer, so the test can choose the moment the guard is destroyed, after the
    // database and not before it.
    auto work = std::make_unique<DbTransactionGuard>(*db);
    ASSERT_TRUE(work->begin().ok());
    db.reset();
    EXPECT_FALSE(work->isOpen());
    EXPECT_EQ(work->commit().message(), QStringLiteral("The database is not open."));
    // Runs the guard's destructor with the database already gone, although its transaction was
    // begun and never committed. It must not reach for the database it was given.
    work.reset();
}

QX_INSTANTIATE_ON_BOTH_ENGINES(DbResultTest);

} // namespace
