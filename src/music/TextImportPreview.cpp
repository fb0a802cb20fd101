#include "TextImportPreview.h"

#include <QHash>

QString TextImportPreview::Row::note() const {
    QStringList notes;
    if (refused)
        notes << QStringLiteral("Refused: no cart number");
    else if (madeEqualByCut)
        notes << QStringLiteral("Warning: %1 is cut to %2, the cart number of line %3")
                     .arg(song.cartText, song.cartNo)
                     .arg(sameAsLine);
    else if (sameAsLine > 0)
        notes << QStringLiteral("Duplicate of line %1").arg(sameAsLine);
    QStringList cut;
    for (int field = 0; field < TextColumnMap::FieldCount; ++field)
        if (song.cut[field])
            cut << TextColumnMap::fieldName(field);
    if (!cut.isEmpty())
        notes << QStringLiteral("Cut: ") + cut.join(QStringLiteral(", "));
    return notes.join(QStringLiteral("; "));
}

bool TextImportPreview::load(TextSongTable& table, QString& error) {
    rows_.clear();
    if (!table.start(error))
        return false;
    QHash<QString, const TextSong*> seen; // by stored cart number, the first song
    rows_.reserve(MaxRows);
    TextSong song;
    while (rows_.size() < MaxRows) {
        const DelimitedTextReader::Step step = table.next(song);
        if (step == DelimitedTextReader::Step::End)
            break;
        if (step == DelimitedTextReader::Step::Error) {
            error = table.errorString();
            return false;
        }
        Row row;
        row.song = song;
        row.refused = song.empty();
        rows_.append(row);
    }
    for (Row& row : rows_) {
        if (row.refused)
            continue;
        const TextSong*& first = seen[row.song.cartNo];
        if (!first) {
            first = &row.song;
            continue;
        }
        row.sameAsLine = first->line;
        row.madeEqualByCut = first->cartText != row.song.cartText;
    }
    return true;
}
