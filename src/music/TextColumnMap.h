#pragma once
#include "platform/os/ShownText.h"

#include <QString>
#include <QStringList>
#include <QVector>

// Which column of a text table fills each field of a song: CartNo, Title and Artist
// always, Misc when it is mapped. A column is given by its number (from 1) or by its
// heading. The text form is "CartNo=1,Title=3,Artist=2" or "CartNo=Cart,Title=Song,...";
// a value of digits only is a column number.
class TextColumnMap {
public:
    enum Field { CartNo, Title, Artist, Misc };
    static constexpr int FieldCount = 4;

    static QString fieldName(int field);

    // Reads the text form. False with the reason when it names a field twice, a field
    // that does not exist or column 0, or leaves out CartNo, Title or Artist.
    bool parse(const QString& text, QString& error);
    QString text() const;

    bool isEmpty() const;
    bool namesHeadings() const;
    bool hasField(int field) const {
        return refs_[field].column >= 0 || !refs_[field].heading.isEmpty();
    }
    void setColumn(int field, int column); // from 0; -1 leaves the field out
    void setHeading(int field, const QString& heading);

    // The column of each field (from 0, -1 for a field left out) in a file whose first
    // record has `firstValues` values and whose heading line, when it has one, reads
    // `headings`. False with the reason when the map names a column or a heading the
    // file does not have.
    bool resolve(const QString& fileName, qsizetype firstValues, bool heading,
                 const QStringList& headings, QVector<int>& columns, ShownText& error) const;

    // Whether the cells read as a heading line: at least two name a field (letter case
    // and blanks aside), or one names a heading of this map. A heading names a field
    // by the field's name, the window's label of it ("Cart Number", "Song Title",
    // "Artist", "Miscellaneous") or a common word for it: Cart, Title, Performer,
    // Notes, Comment.
    bool looksLikeHeading(const QStringList& cells) const;

    // The map of a file when none is given: the fields by the headings that name them,
    // or, without a heading line, the order of the program's own export (CartNo, Title,
    // Artist, then Misc when there is a fourth column).
    static TextColumnMap byHeadings(const QStringList& headings);
    // The map of chosen columns (from 0, -1 for a field left out): by heading where the
    // file has a heading line that names the column alone and reads back in the text
    // form, by number otherwise.
    static TextColumnMap ofColumns(const QVector<int>& columns, const QStringList& headings);
    static TextColumnMap inExportOrder(qsizetype columns);

private:
    struct Ref {
        int column = -1; // from 0
        QString heading; // used when column is -1
    };
    Ref refs_[FieldCount];
};
