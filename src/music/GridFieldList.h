#pragma once
#include <QString>
#include <QStringList>
#include <QVector>

// A grid's field list: one entry per displayed column, in display order. An entry is
// the field name, a tab, the display width in characters, a tab, the column title, a
// tab, and optionally a read-only flag and a tab ("Title\t70\tTitle\t").
namespace GridFieldList {

// One entry for a column of that field.
QString entry(const QString& fieldName, int width, const QString& title);
// The text before the entry's first tab (the whole entry when it has none).
QString fieldName(const QString& entry);
// The entry's display width in characters (0 when it has none).
int width(const QString& entry);
// The entry's column title (the field name when it has none).
QString title(const QString& entry);
// Whether the entry's read-only flag is set ("T").
bool readOnly(const QString& entry);
// The entry with another display width.
QString withWidth(const QString& entry, int width);

// The music grid's columns before any layout was stored.
QStringList musicDefault();

// One item of the field selection: a field of the data set and whether it is ticked.
struct FieldChoice {
    QString name;
    bool checked = false;
    int displayWidth = 0;
    QString displayLabel;
};

// Which of fieldNames the list shows (names compared without regard to case).
QVector<bool> shownFields(const QStringList& entries, const QStringList& fieldNames);

// The list after the user's choice: for each item in order, the first entry of that
// exact field name stays untouched while ticked and goes when unticked; a ticked field
// without an entry is appended at the end with its display width and label.
QStringList applyChoices(const QStringList& entries, const QVector<FieldChoice>& choices);

} // namespace GridFieldList
