#pragma once
#include "platform/os/ShownText.h"

#include <QString>
#include <QStringList>
#include <QVector>

// The shape of a table as this program expects it on the server: its fields in
// field order and its indexes. Every table also carries two hidden columns that are
// never shown as fields: a surrogate row id that addresses each row and a row
// version that detects changes made by other clients since a row was read.
enum class DbFieldType { Text, Date, DateTime };

struct DbFieldDef {
    QString name;
    DbFieldType type = DbFieldType::Text;
    int size = 0; // characters, text fields only
    int displayWidth() const { return type == DbFieldType::Text ? size : 19; }
};

// The text as a field `width` characters wide holds it: at most that many characters
// (code points, as a server's varchar counts them), and never part of one: a cut that
// would split a surrogate pair or a letter from its combining marks goes back to the
// start of that character. Every writer of a text field cuts through here.
QString CutToWidth(const QString& text, int width);

struct DbIndexDef {
    QString name;       // the name the program uses, e.g. "CartIdx"
    QStringList fields; // leading field first
    bool unique = false;
};

struct DbTableDef {
    QString name;
    QVector<DbFieldDef> fields;
    QVector<DbIndexDef> indexes;
    // Text fields whose values a locate finds by any part of them through a trigram
    // index (DbTextIndex) instead of reading every row.
    QStringList textIndexed = {};
    // Edited by several clients at once: its changes are announced to the others
    // (DbChangeNotice).
    bool shared = false;

    int fieldIndex(const QString& fieldName) const;          // case-insensitive; -1 when absent
    const DbIndexDef* index(const QString& indexName) const; // case-insensitive
    // The first index whose leading fields are `fieldNames` (case-insensitive).
    const DbIndexDef* indexLeadingWith(const QStringList& fieldNames) const;
    // Name of the index in the database: index names are shared by all tables of a
    // database, so the table name goes in front.
    QString physicalIndexName(const DbIndexDef& index) const { return name + "_" + index.name; }
    // What a row whose key another row of the table already has is refused with.
    ShownText duplicateKeyText() const;
};

// Hidden columns present in every table.
inline constexpr const char* kRowIdColumn = "qx_rowid";
inline constexpr const char* kRowVersionColumn = "qx_version";

// Identifier quoting shared by both engines: "name" with inner quotes doubled.
QString quoteIdent(const QString& name);
// Text as a LIKE pattern that matches it alone, with a backslash as the ESCAPE
// character: its own pattern characters (%, _ and the backslash) stand for themselves.
QString likeLiteral(const QString& text);
