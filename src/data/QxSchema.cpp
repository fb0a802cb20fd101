/*
 * Describes the program's tables, fields and indexes as data built once, on the first call of set.
 * The other two functions answer from that same object, so the list returned by tables stays valid
 * for the rest of the program.
 */
#include "data/QxSchema.h"

namespace {
// The size matters for text fields; the two date helpers below pass 0.
DbFieldDef text(const char* name, int size) {
    return {QString::fromLatin1(name), DbFieldType::Text, size};
}
DbFieldDef date(const char* name) {
    return {QString::fromLatin1(name), DbFieldType::Date, 0};
}
DbFieldDef dateTime(const char* name) {
    return {QString::fromLatin1(name), DbFieldType::DateTime, 0};
}
} // namespace

namespace QxSchema {
// CARTCAT, MESSAGES and Music are the tables several clients edit at once (shared).
const DbSchemaSet& set() {
    // Each entry gives name, fields, indexes, a list of field names and the shared mark. SysData
    // stops after its indexes, so it is not marked as shared. Index entries refer to fields by
    // name and must change along with them.
    static const DbSchemaSet program = {
        kAlias,
        {
            {"CARTCAT",
             {text("Category", 25), text("Masks", 255)},
             {{"CatIdx", {"Category"}, false}},
             {},
             true},
            {"MESSAGES",
             {text("Category", 30), text("Desc", 50), text("Line1", 70), text("Line2", 70),
              text("Line3", 70), dateTime("LastDate"), date("BegDate"), date("EndDate")},
             {{"CatIdx", {"Category"}, false}},
             {},
             true},
            {"SysData",
             {text("Item", 30), text("Data", 255), dateTime("RecEditDate"),
              dateTime("RecCreateDate"), text("RecEditBy", 50)},
             {{"ItemIdx", {"Item"}, false}}},
            {"Music",
             {text("CartNo", 4), text("Title", 70), text("Artist", 70), text("Misc", 70)},
             {{"CartIdx", {"CartNo"}, true},
              {"TitleIdx", {"Title"}, false},
              {"ArtistIdx", {"Artist"}, false}},
             {"Title", "Artist", "Misc"},
             true},
        }};
    return program;
}

const QVector<DbTableDef>& tables() {
    return set().tables;
}

const DbTableDef* table(const QString& name) {
    return set().table(name);
}
} // namespace QxSchema
