/*
 * Reads up to the first 50 songs of a table and words what the user should know of each: load()
 * runs the table's start() and next() and keeps the findings in rows, from which note() later
 * builds the text.
 */
#include "TextImportPreview.h"

QString TextImportPreview::Row::note() const {
    QStringList notes;
    // A refusal hides the other two findings, and a clash through the cut outranks a plain
    // duplicate.
    if (refused)
        notes << QStringLiteral("Refused: no cart number");
    else if (same.byCut)
        notes << QStringLiteral("Warning: ") + CartNumbersSeen::cutText(song, same);
    else if (same.line > 0)
        notes << QStringLiteral("Duplicate of line %1").arg(same.line);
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
    CartNumbersSeen seen;
    rows_.reserve(MaxRows);
    TextSong song;
    while (rows_.size() < MaxRows) {
        const DelimitedTextReader::Step step = table.next(song);
        if (step == DelimitedTextReader::Step::End)
            break;
        if (step == DelimitedTextReader::Step::Error) {
            error = table.errorString();
            // The rows read before the failure stay in rows().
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
