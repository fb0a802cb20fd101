#pragma once
#include "platform/db/link/DbResult.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

class DbConnection;
struct DbTableDef;

// Trigram indexes that name the rows holding a piece of text anywhere in a field, for
// the fields a table lists in `textIndexed`. Embedded: one FTS5 table with the trigram
// tokenizer over the table's rows (their text is not stored twice), kept in step by
// triggers whoever writes (they queue the rows changed, which a search folds in).
// PostgreSQL: a GIN index of the pg_trgm extension on each field. An index only narrows the rows
// down, in any letter case: the caller still applies its own condition to the rows it names.
// What each engine does its own way is its DbTextIndexDialect (DbEngine::textIndex).
namespace DbTextIndex {
// Makes what is missing. Where the engine cannot have the index (no trigram tokenizer,
// pg_trgm not offered or not allowed) nothing is made and `done` gets one line saying
// why: a locate then reads the rows as they come. A failure only when the database fails
// otherwise (a lost link).
DbResult install(DbConnection& link, const DbTableDef& table, QStringList& done);
// The fields of the table that have their index now.
DbResult indexedFields(DbConnection& link, const DbTableDef& table, QStringList& fields);
// Whether an index can narrow a search for this value: it needs one trigram, so three
// characters, and on PostgreSQL, whose trigrams are made of letters and digits, one
// ASCII letter or digit among them.
bool serves(const DbConnection& link, const QString& value);
// Embedded: folds the rows changed since the last time into the index, unless another
// program holds the write lock (then they stay candidates of every search). A failure
// only when the database fails otherwise.
DbResult catchUp(DbConnection& link, const DbTableDef& table);
// Embedded: the index lets go of every row at once, in the caller's transaction, and
// takes the table's rows as not seen yet (candidates of every search until the next
// fold). Made for emptying the table: deleting rows the index no longer holds queues
// nothing, where each deleted row would otherwise queue its text. Nothing to do on
// PostgreSQL or without the index.
DbResult forgetAll(DbConnection& link, const DbTableDef& table);
// A derived table of the rows of `table` whose `field` may hold `value`, read through
// the index on its own (the engine never merges it into the query around it, so it
// does not walk the whole table in order instead); `values` receives its bound values.
DbResult rowSource(DbConnection& link, const DbTableDef& table, const QString& field,
                   const QString& value, QString& sql, QVariantList& values);
} // namespace DbTextIndex
