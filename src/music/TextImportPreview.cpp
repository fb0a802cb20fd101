/*
 * Pulls songs from a table and keeps each with the findings a user should see before an import.
 * load() works in file order, because seen.meet() can compare a song only with those handed to it
 * earlier. note() later words one row from its stored flags, without going back to the file.
 */
#include "TextImportPreview.h"

namespace {
const char* const kContext = "TextImportPreview";
}

ShownText TextImportPreview::Row::note() const {
    QList<ShownText> notes;
    if (refused)
        notes << ShownText::worded(
            kContext, QT_TRANSLATE_NOOP("TextImportPreview", "Refused: no cart number"));
    else if (same.byCut)
        notes << ShownText::worded(kContext, QT_TRANSLATE_NOOP("TextImportPreview", "Warning: %1"),
                                   CartNumbersSeen::cutText(song, same));
    else if (same.line > 0)
        notes << ShownText::worded(kContext,
                                   QT_TRANSLATE_NOOP("TextImportPreview", "Duplicate of line %1"),
                                   QString::number(same.line));
    QStringList cut;
    for (int field = 0; field < TextColumnMap::FieldCount; ++field)
        if (song.cut[field])
            cut << TextColumnMap::fieldName(field);
    if (!cut.isEmpty())
        notes << ShownText::worded(kContext, QT_TRANSLATE_NOOP("TextImportPreview", "Cut: %1"),
                                   cut.join(QStringLiteral(", ")));
    ShownText joined;
    for (const ShownText& note : notes)
        joined = joined.isEmpty() ? note : joined + ShownText(QStringLiteral("; ")) + note;
    return joined;
}

bool TextImportPreview::load(TextSongTable& table, ShownText& error) {
    rows_.clear();
    if (!table.start(error))
        return false;
    CartNumbersSeen seen;
    rows_.reserve(MaxRows);
    TextSong song;
    // The limit counts songs, not lines: next() passes over the heading and blank records itself.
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
        row.same = seen.meet(song);
        rows_.append(row);
    }
    return true;
}
