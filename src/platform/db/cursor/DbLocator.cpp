#include "platform/db/cursor/DbLocator.h"

#include "platform/db/cursor/DbCursor.h"
#include "platform/db/cursor/DbStatementBuilder.h"
#include "platform/db/cursor/DbTextIndex.h"
#include "platform/db/link/DbConnection.h"
#include "platform/db/link/DbDatabase.h"

DbLocator::DbLocator(DbDatabase* database, const DbTableDef* def, const DbStatementBuilder& sql,
                     DbCursor& cursor, DbResult& error)
    : database_(database), def_(def), sql_(sql), cursor_(cursor), error_(error) {}

bool DbLocator::find(const DbFieldDef& field, const QString& value, int options, const DbRow* from,
                     bool& found) {
    const DbStatementBuilder::Condition cond = sql_.locateCondition(field, value, options);
    bool indexed = false;
    if (field.type == DbFieldType::Text && !textIndexServes(field.name, value, indexed))
        return false;
    if (!indexed)
        return cursor_.moveToFirst(cond, from, found);
    // A value that many rows hold is found among the next few at once; a rarer one is
    // looked up in the trigram index, and of the rows it names (a few, since the value
    // was not among the next ones) the first in index order is taken.
    if (window_ > 0) {
        DbStatementBuilder::RowSource window;
        window.sql =
            QLatin1Char('(') +
            sql_.select({}, {}, DbStatementBuilder::Dir::Forward, from, window_, window.values) +
            QStringLiteral(") AS qx_window");
        if (!cursor_.moveToFirst(cond, from, found, window))
            return false;
        if (found)
            return true;
    }
    DbConnection* link = database_->link();
    DbStatementBuilder::RowSource hits;
    if (!DbTextIndex::catchUp(*link, *def_).passes(error_) ||
        !DbTextIndex::rowSource(*link, *def_, field.name, value, hits.sql, hits.values)
             .passes(error_))
        return false;
    return cursor_.moveToFirst(cond, from, found, hits);
}

bool DbLocator::textIndexServes(const QString& fieldName, const QString& value, bool& serves) {
    serves = false;
    DbConnection* link = database_->link();
    if (!def_->textIndexed.contains(fieldName) || !DbTextIndex::serves(*link, value))
        return true;
    if (!indexesKnown_) {
        if (!DbTextIndex::indexedFields(*link, *def_, indexed_).passes(error_))
            return false;
        indexesKnown_ = true;
    }
    serves = indexed_.contains(fieldName);
    return true;
}
