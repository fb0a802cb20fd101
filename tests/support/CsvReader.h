#pragma once
// Reads delimited text back into rows of values: values in double quotes may hold the
// delimiter, line breaks and doubled quotes; unquoted values run to the next delimiter.
// Lines end in CR LF or LF. Without `quoting` a double quote is an ordinary character.
#include <QString>
#include <QStringList>
#include <QVector>

inline QVector<QStringList> ReadDelimited(const QString& text, QChar delimiter,
                                          bool quoting = true) {
    QVector<QStringList> rows;
    QStringList row;
    QString value;
    bool quoted = false;
    bool any = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == QLatin1Char('"')) {
                if (i + 1 < text.size() && text[i + 1] == QLatin1Char('"')) {
                    value += c;
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                value += c;
            }
            continue;
        }
        if (quoting && c == QLatin1Char('"') && value.isEmpty()) {
            quoted = true;
            any = true;
        } else if (c == delimiter) {
            row.append(value);
            value.clear();
            any = true;
        } else if (c == QLatin1Char('\r') && i + 1 < text.size() &&
                   text[i + 1] == QLatin1Char('\n')) {
            continue;
        } else if (c == QLatin1Char('\n')) {
            row.append(value);
            rows.append(row);
            row.clear();
            value.clear();
            any = false;
        } else {
            value += c;
            any = true;
        }
    }
    if (any || !value.isEmpty()) {
        row.append(value);
        rows.append(row);
    }
    return rows;
}
