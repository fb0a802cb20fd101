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
    // The same into `into`, in the room it already has where that suffices (a scan
    // reads each page into the strings of the page before).
    virtual void readText(int column, QString& into) const { into = text(column); }
};

using DbResultReader = std::function<void(const DbResultRow& row)>;
