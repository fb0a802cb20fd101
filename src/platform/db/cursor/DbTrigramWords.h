#pragma once
#include "platform/db/link/DbResult.h"

#include <QString>
#include <QStringList>

class DbConnection;
struct DbTableDef;

// The words of a located value worth asking a trigram index for. Both engines read the
// whole list of rows of every trigram they are asked for, so a word that most rows hold
// ("Song" in "Song 0999900") costs a pass over the library while it narrows nothing
// down; the rarer words of the value alone name few rows, cheaply. Which words are
// common a sample of the rows tells: on PostgreSQL the server's statistics of the
// column (its most common values and its histogram), embedded a few hundred rows
// spread over the table.
class DbTrigramWords {
public:
    // The words of three characters or more, as pg_trgm splits a text (at anything that
    // is not a letter or a digit).
    static QStringList split(const QString& value);
    // The words of `value` that few rows of `field` hold, when the value also has words
    // that many rows hold; empty otherwise (no statistics yet, an empty table, a single
    // word, none common or all of them common): the index is then asked for the whole
    // value.
    static DbResult rare(DbConnection& link, const DbTableDef& table, const QString& field,
                         const QString& value, QStringList& words);
    // The share of rows from which on a word counts as common: two values of a
    // histogram of a hundred, since one alone may be chance.
    static constexpr double kCommon = 0.02;
    // The rows an embedded sample reads.
    static constexpr int kSample = 200;
};
