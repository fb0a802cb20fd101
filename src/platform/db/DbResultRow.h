#pragma once
#include <QString>
#include <QVariant>
#include <functional>

// One row of a query's result, readable while a reader is handed it.
class DbResultRow {
public:
    virtual ~DbResultRow() = default;
    // The column's value as the engine gives it (an integer, a number, text or null).
    virtual QVariant value(int column) const = 0;
    // The column as text; a null reads as the empty text.
    virtual QString text(int column) const = 0;
};

using DbResultReader = std::function<void(const DbResultRow& row)>;
