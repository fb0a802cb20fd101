#include "platform/db/schema/DbSchemaSet.h"

const DbTableDef* DbSchemaSet::table(const QString& name) const {
    for (const DbTableDef& t : tables)
        if (t.name == name)
            return &t;
    return nullptr;
}
