// Long scans of the embedded database read rows off SQLite itself rather than through
// the driver: each value they hand over, and each value they bind, must be what the
// driver's own reading gives, and a failure must say why as the driver does.
#include "platform/db/link/DbConnection.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Both ways of reading run over the same link: forEachRow hands out the driver's query,
// forEachResultRow hands out a DbResultRow. The driver's answer is the yardstick, so the tests
// compare the two and seldom spell out an expected value.
class DbResultRowsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        QString error;
        ASSERT_TRUE(
            link.openEmbedded(dir.filePath(QStringLiteral("rows.sqlite")), true).passes(error))
            << error.toStdString();
    }

    // Declared before the link, because members are destroyed in reverse order: the link goes
    // first, and only then is the folder that holds its file removed.
    QTemporaryDir dir;
    DbConnection link;
};

TEST_F(DbResultRowsTest, EveryValueAndBoundParameterReadsAsTheDriverReadsIt) {
    // The values sit where a reader may slip. -9007199254740993 is one past what a double holds
    // exactly, so a detour through a double would change its last digit. The byte array has a zero
    // in the middle, which would cut it to one byte if read as a C string. The musical note takes
    // two UTF-16 units.
    const QVariant cases[] = {
        QVariant(qint64(-9007199254740993)),
        QVariant(42),
        QVariant(true),
        QVariant(2.5),
        QVariant(QStringLiteral("plain")),
        QVariant(QStringLiteral("Ünïcødé € 日本語 \U0001F3B5")),
        QVariant(QStringLiteral("")),
        QVariant(QByteArray("a\0b", 3)),
        QVariant(QMetaType(QMetaType::QString)), // null
    };
    for (const QVariant& bound : cases) {
        SCOPED_TRACE(bound.toString().toStdString());
        // The value is bound twice: the first column gives it back, the second names the type
        // SQLite stored it as. 42 must come out as "integer" and 2.5 as "real", so a number bound
        // as text shows up even if it prints the same.
        const QString sql = QStringLiteral("SELECT ?, typeof(?)");
        QVariantList driver, ours;
        QStringList driverTexts, ourTexts;
        QString error;
        ASSERT_TRUE(link.forEachRow(sql, {bound, bound},
                                    [&](const QSqlQuery& query) {
                                        driver << query.value(0) << query.value(1);
                                        driverTexts << query.value(0).toString();
                                    })
                        .passes(error))
            << error.toStdString();
        ASSERT_TRUE(link.forEachResultRow(sql, {bound, bound},
                                          [&](const DbResultRow& row) {
                                              ours << row.value(0) << row.value(1);
                                              ourTexts << row.text(0);
                                          })
                        .passes(error))
            << error.toStdString();
        // One row of two columns. This stops the test before the indexing below if no row was
        // handed over.
        ASSERT_EQ(ours.size(), 2);
        EXPECT_EQ(ours[1], driver[1]) << "bound as the same type";
        // Checked apart from the text, because a null and an empty string both give an empty
        // QString and would compare equal.
        EXPECT_EQ(ours[0].isNull(), driver[0].isNull());
        EXPECT_EQ(ours[0].toString(), driver[0].toString());
        EXPECT_EQ(ourTexts, driverTexts);
    }
}

// A scan reads each page into the strings of the page before: what a string held, or
// shares with a copy kept elsewhere, must neither show through nor be overwritten.
TEST_F(DbResultRowsTest, ATextReadIntoAStringInUseReadsAsTheDriverReadsIt) {
    const QVariant cases[] = {
        QVariant(QStringLiteral("plain")),
        QVariant(QStringLiteral("Ünïcødé € 日本語 \U0001F3B5")),
        QVariant(QStringLiteral("")),
        QVariant(QMetaType(QMetaType::QString)), // null
        QVariant(QStringLiteral("a text longer than every string it is read into, and then some")),
    };
    // Longer than most of the cases, so that a read which failed to shorten the string would leave
    // a tail of these words behind. The last case is longer still and makes the string grow.
    const QString held = QString::fromLatin1("what the string held before: a longer text");
    for (const QVariant& bound : cases) {
        SCOPED_TRACE(bound.toString().toStdString());
        // Building from pointer and length copies the characters, so this string owns its buffer,
        // whereas the plain assignment below shares one with the held string.
        QString into(held.constData(), held.size()); // a string of its own, with room
        QString shared = held;
        QString driverText;
        QString error;
        ASSERT_TRUE(
            link.forEachRow(QStringLiteral("SELECT ?"), {bound},
                            [&](const QSqlQuery& query) { driverText = query.value(0).toString(); })
                .passes(error))
            << error.toStdString();
        ASSERT_TRUE(link.forEachResultRow(QStringLiteral("SELECT ?"), {bound},
                                          [&](const DbResultRow& row) {
                                              row.readText(0, into);
                                              row.readText(0, shared);
                                          })
                        .passes(error))
            << error.toStdString();
        EXPECT_EQ(into, driverText);
        EXPECT_EQ(shared, driverText);
        // QString shares its data until one copy is changed. Writing into the shared buffer
        // without detaching first would alter this string too.
        EXPECT_EQ(held, QStringLiteral("what the string held before: a longer text"))
            << "a copy sharing the string is left as it was";
    }
}

// One statement fails because its table is missing, the other because it has two placeholders and
// only one value.
TEST_F(DbResultRowsTest, AFailureSaysWhyAsTheDriverDoes) {
    struct Case {
        const char* name;
        QString sql;
        QVariantList values;
    };
    const Case cases[] = {
        {"no such table", QStringLiteral("SELECT x FROM missing WHERE x > ?"), {1}},
        {"too few values", QStringLiteral("SELECT ?, ?"), {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString driverError, ourError;
        EXPECT_FALSE(link.forEachRow(c.sql, c.values, [](const QSqlQuery&) {}).passes(driverError));
        EXPECT_FALSE(
            link.forEachResultRow(c.sql, c.values, [](const DbResultRow&) {}).passes(ourError));
        // Compares the two messages with each other and not with a fixed text, so the test holds
        // whatever words the driver uses.
        EXPECT_EQ(ourError, driverError);
    }
}

} // namespace
