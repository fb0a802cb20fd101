/*
 * Records which column of a text file each song field comes from, given either as a column index
 * or as a heading. A map is read from its written form by parse(), or built from a heading line,
 * the export order or a list of chosen columns. resolve() then turns it into plain indexes for one
 * file and refuses a map that does not fit. Columns count from 0 in memory and from 1 in the
 * written form and the messages.
 */
#include "TextColumnMap.h"

namespace {
// Indexed by field number, so the order has to match the field constants.
const char* const kFields[TextColumnMap::FieldCount] = {"CartNo", "Title", "Artist", "Misc"};

// A heading as it is compared with a field name: without blanks, in lower case.
QString comparable(const QString& heading) {
    // simplified() turns tabs and runs of blanks into single spaces, which the next step removes:
    // " Cart  No " becomes "cartno".
    QString text = heading.simplified();
    text.remove(QLatin1Char(' '));
    return text.toLower();
}

int fieldOfName(const QString& name) {
    for (int field = 0; field < TextColumnMap::FieldCount; ++field)
        if (comparable(name) == comparable(QLatin1String(kFields[field])))
            return field;
    return -1;
}

// The words a heading line names each field by: the field's name, the window's label
// of it and the common words for it, compared as comparable() makes them.
int fieldOfHeading(const QString& heading) {
    // Only the heading goes through comparable(), so a word added here must already be in lower
    // case and without blanks, or it matches nothing.
    static const struct {
        const char* word;
        int field;
    } kWords[] = {
        {"cart", TextColumnMap::CartNo},        {"cartnumber", TextColumnMap::CartNo},
        {"cartno", TextColumnMap::CartNo},      {"title", TextColumnMap::Title},
        {"songtitle", TextColumnMap::Title},    {"artist", TextColumnMap::Artist},
        {"performer", TextColumnMap::Artist},   {"misc", TextColumnMap::Misc},
        {"miscellaneous", TextColumnMap::Misc}, {"notes", TextColumnMap::Misc},
        {"comment", TextColumnMap::Misc},
    };
    const QString text = comparable(heading);
    for (const auto& [word, field] : kWords)
        if (text == QLatin1String(word))
            return field;
    return -1;
}

// Decides whether a reference is a column number or a heading. Only 0 to 9 count, so "-1" or "2a"
// is taken as a heading.
bool allDigits(const QString& text) {
    if (text.isEmpty())
        return false;
    for (const QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}
} // namespace

QString TextColumnMap::fieldName(int field) {
    return QLatin1String(kFields[field]);
}

// Reads parts such as "CartNo=1,Title=Song Name,Artist=3". The old map is dropped first, and after
// a failure the map holds just the parts read before it, so it must not be used then.
bool TextColumnMap::parse(const QString& text, QString& error) {
    *this = TextColumnMap();
    for (const QString& part : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const qsizetype equals = part.indexOf(QLatin1Char('='));
        // Without an equals sign the index is -1 and left() returns the whole part, so "Title"
        // alone is known as a field and reported as having no column.
        const QString name = part.left(equals).trimmed();
        const QString ref = equals < 0 ? QString() : part.mid(equals + 1).trimmed();
        const int field = fieldOfName(name);
        if (field < 0) {
            error = QStringLiteral("the column map names \"%1\", which is no field; the fields "
                                   "are CartNo, Title, Artist and Misc")
                        .arg(name);
            return false;
        }
        if (ref.isEmpty()) {
            error = QStringLiteral("the column map gives no column for %1").arg(fieldName(field));
            return false;
        }
        if (hasField(field)) {
            error = QStringLiteral("the column map gives %1 twice").arg(fieldName(field));
            return false;
        }
        if (!allDigits(ref)) {
            setHeading(field, ref);
            continue;
        }
        bool ok = false;
        const int column = ref.toInt(&ok);
        // A number too large for an int fails through `ok`, and 0 fails because the written form
        // counts from 1.
        if (!ok || column < 1) {
            error = QStringLiteral("the column map gives %1 column %2; columns are counted from 1")
                        .arg(fieldName(field), ref);
            return false;
        }
        setColumn(field, column - 1);
    }
    // Misc may be missing; the loop stops at Artist because only the first three fields are
    // required.
    for (int field = CartNo; field <= Artist; ++field)
        if (!hasField(field)) {
            error = QStringLiteral("the column map gives no column for %1").arg(fieldName(field));
            return false;
        }
    return true;
}

// Writes the form parse() reads, adding back the 1 it takes off: index 2 is written as 3. Fields
// without a reference are left out.
QString TextColumnMap::text() const {
    QStringList parts;
    for (int field = 0; field < FieldCount; ++field) {
        const Ref& ref = refs_[field];
        if (ref.column >= 0)
            parts << fieldName(field) + QLatin1Char('=') + QString::number(ref.column + 1);
        else if (!ref.heading.isEmpty())
            parts << fieldName(field) + QLatin1Char('=') + ref.heading;
    }
    return parts.join(QLatin1Char(','));
}

bool TextColumnMap::isEmpty() const {
    for (int field = 0; field < FieldCount; ++field)
        if (hasField(field))
            return false;
    return true;
}

// True when at least one field can be found only through a heading line, without which resolve()
// fails.
bool TextColumnMap::namesHeadings() const {
    for (const Ref& ref : refs_)
        if (ref.column < 0 && !ref.heading.isEmpty())
            return true;
    return false;
}

void TextColumnMap::setColumn(int field, int column) {
    // Setting one kind of reference clears the other, so a field has either a column or a heading.
    refs_[field] = Ref{column, QString()};
}

void TextColumnMap::setHeading(int field, const QString& heading) {
    refs_[field] = Ref{-1, heading.trimmed()};
}

bool TextColumnMap::resolve(const QString& fileName, qsizetype firstValues, bool heading,
                            const QStringList& headings, QVector<int>& columns,
                            ShownText& error) const {
    // A field the map does not give keeps -1, which is no error here.
    columns = QVector<int>(FieldCount, -1);
    for (int field = 0; field < FieldCount; ++field) {
        const Ref& ref = refs_[field];
        // With 3 columns the valid indexes are 0 to 2, so index 3 is refused and reported as
        // column 4. A heading reference has -1 and passes on.
        if (ref.column >= firstValues) {
            error = ShownText::worded(
                "TextColumnMap",
                QT_TRANSLATE_NOOP("TextColumnMap", "The column map gives %1 column %2, but the "
                                                   "first line of %3 has %4 columns."),
                fieldName(field), QString::number(ref.column + 1), fileName,
                QString::number(firstValues));
            return false;
        }
        if (ref.column >= 0) {
            columns[field] = ref.column;
            continue;
        }
        if (ref.heading.isEmpty())
            continue;
        if (!heading) {
            error = ShownText::worded(
                "TextColumnMap",
                QT_TRANSLATE_NOOP("TextColumnMap", "The column map gives %1 the heading \"%2\", "
                                                   "but %3 has no heading line."),
                fieldName(field), ref.heading, fileName);
            return false;
        }
        // The first matching heading wins. Case and outer blanks are ignored but inner ones count,
        // so "CartNo" does not find "Cart No" here, unlike in fieldOfHeading().
        for (qsizetype i = 0; i < headings.size() && columns[field] < 0; ++i)
            if (headings[i].trimmed().compare(ref.heading, Qt::CaseInsensitive) == 0)
                columns[field] = int(i);
        if (columns[field] < 0) {
            error = ShownText::worded(
                "TextColumnMap",
                QT_TRANSLATE_NOOP("TextColumnMap", "The column map gives %1 the heading \"%2\", "
                                                   "which the heading line of %3 does not have."),
                fieldName(field), ref.heading, fileName);
            return false;
        }
    }
    return true;
}

// One cell equal to a heading the map names is enough. Otherwise two cells must hold known words,
// since a song could by chance have a single text such as "Title".
bool TextColumnMap::looksLikeHeading(const QStringList& cells) const {
    int fields = 0;
    for (const QString& cell : cells) {
        if (fieldOfHeading(cell) >= 0)
            ++fields;
        for (const Ref& ref : refs_)
            if (ref.column < 0 && !ref.heading.isEmpty() &&
                cell.trimmed().compare(ref.heading, Qt::CaseInsensitive) == 0)
                return true;
    }
    return fields >= 2;
}

TextColumnMap TextColumnMap::byHeadings(const QStringList& headings) {
    TextColumnMap map;
    for (const QString& heading : headings) {
        const int field = fieldOfHeading(heading);
        // The first heading for a field is kept: of "Cart" and "Cart Number", the second is passed
        // over.
        if (field >= 0 && !map.hasField(field))
            map.setHeading(field, heading);
    }
    return map;
}

TextColumnMap TextColumnMap::inExportOrder(qsizetype columns) {
    TextColumnMap map;
    const int order[] = {CartNo, Title, Artist, Misc};
    // The first three fields are mapped whatever the count, so for a file of 2 columns resolve()
    // reports the missing Artist. Misc is added only from 4 columns on.
    for (int i = 0; i < FieldCount && (i < Misc || i < columns); ++i)
        map.setColumn(order[i], i);
    return map;
}

TextColumnMap TextColumnMap::ofColumns(const QVector<int>& columns, const QStringList& headings) {
    TextColumnMap map;
    for (int field = 0; field < FieldCount && field < columns.size(); ++field) {
        const int column = columns[field];
        if (column < 0)
            continue;
        // value() gives an empty text for a column past the headings, which leads to the column
        // number below.
        const QString heading = headings.value(column).trimmed();
        qsizetype named = 0;
        for (const QString& other : headings)
            named += other.trimmed().compare(heading, Qt::CaseInsensitive) == 0;
        // A heading is used only if it leads back to this column. It must occur once, as resolve()
        // takes the first match; digits would be read by parse() as a column number, and a comma
        // would split the part. With "Title,Artist,title", column 0 is therefore kept by number
        // and column 1 by its heading.
        const bool alone = named == 1 && !heading.isEmpty() && !allDigits(heading) &&
                           !heading.contains(QLatin1Char(',')) &&
                           !heading.contains(QLatin1Char('='));
        if (alone)
            map.setHeading(field, heading);
        else
            map.setColumn(field, column);
    }
    return map;
}
