/*
 * Turns delimited bytes into songs in separate passes over one seekable device. survey() must come
 * first: it settles separator, quoting, encoding, heading and columns, and leaves them in members.
 * start() then builds a fresh reader from these, and next() hands each record to takeSong(), which
 * decodes, trims and cuts it. All passes share the device position and reader_, so they cannot be
 * interleaved; a new one begins again at byte 0.
 */
#include "TextSongTable.h"

#include "ExportWriter.h"
#include "MusicFileText.h"
#include "data/QxSchema.h"

#include <QIODevice>

namespace {
const QByteArray kUtf8Mark = QByteArrayLiteral("\xEF\xBB\xBF");
// 65536 bytes. A sample shorter than this is taken as the whole file.
constexpr qint64 kSeparatorSample = 1 << 16;

} // namespace

TextSongTable::TextSongTable(QIODevice& device, const QString& fileName,
                             const TextImportOptions& options)
    : device_(device), fileName_(fileName), options_(options) {}

TextSongTable::~TextSongTable() = default;

int TextSongTable::fieldWidth(int field) {
    // Built once, on the first call. The outer loop runs over the fields so that the position in
    // the list equals the field number; this needs each field to be found once in the schema
    // table.
    static const QVector<int> widths = [] {
        QVector<int> all;
        const DbTableDef* music = QxSchema::table(QStringLiteral("Music"));
        for (int f = 0; f < TextColumnMap::FieldCount; ++f)
            for (const DbFieldDef& def : music->fields)
                if (def.name == TextColumnMap::fieldName(f))
                    all.append(def.size);
        return all;
    }();
    return widths[field];
}

QString TextSongTable::valueOf(const QString& cell) {
    // The apostrophe goes only when the rest would have needed it: "'=A1" becomes "=A1", while
    // "'Round" stays as it is. Just one is removed, so "''=A1" becomes "'=A1".
    if (cell.startsWith(QLatin1Char('\'')) &&
        ExportWriter::needsFormulaMark(QStringView(cell).sliced(1)))
        return cell.mid(1);
    return cell;
}

// Only the value's ASCII characters decide, so its bytes do, whatever the encoding.
bool TextSongTable::unmarkedFormula(const QByteArray& value) {
    return !value.isEmpty() && ExportWriter::formulaStart(QLatin1Char(value.front())) &&
           ExportWriter::looksLikeFormula(QString::fromLatin1(value));
}

bool TextSongTable::blank(const QList<QByteArray>& values) const {
    for (const QByteArray& value : values)
        for (const char c : value)
            if (c != ' ' && c != '\t')
                return false;
    return true;
}

bool TextSongTable::rewind(QString& error) {
    if (device_.seek(0))
        return true;
    error = device_.errorString();
    return false;
}

bool TextSongTable::survey(QString& error) {
    if (!rewind(error))
        return false;
    encoding_ = ImportTextEncoding();
    // peek() leaves the position alone, so the sample below still begins at byte 0.
    encoding_.scanStart(device_.peek(4));
    if (encoding_.kind() == ImportTextEncoding::Kind::Utf16)
        return true; // it is refused as it is, before its zero bytes refuse it as no text
    QByteArray sample = device_.peek(kSeparatorSample);
    const bool complete = sample.size() < kSeparatorSample;
    if (sample.startsWith(kUtf8Mark))
        sample.remove(0, kUtf8Mark.size());
    separator_ = options_.separator ? options_.separator
                                    : DelimitedTextReader::detectSeparator(sample, complete);
    quoting_ = DelimitedTextReader::quotedThroughout(sample, complete, separator_);
    if (!start(error))
        return false;
    QList<QByteArray> first, values;
    songs_ = 0;
    formulaMarks_ = true;
    longest_.clear();
    DelimitedTextReader::Step step;
    // Reads from reader_ and not through next(), since the columns and heading that next() relies
    // on are not known yet. The heading line is therefore scanned, measured and counted like a
    // song at first.
    while ((step = reader_->next(values)) == DelimitedTextReader::Step::Record) {
        if (longest_.size() < values.size())
            longest_.resize(values.size());
        for (qsizetype i = 0; i < values.size(); ++i) {
            const QByteArray& value = values[i];
            encoding_.scan(value);
            longest_[i] = qMax(longest_[i], value.size());
            // A single unmarked formula anywhere clears this for the whole file, which is why no
            // song can be given out before the pass is over.
            formulaMarks_ = formulaMarks_ && !unmarkedFormula(value);
        }
        if (blank(values))
            continue;
        if (first.isEmpty())
            first = values;
        ++songs_;
    }
    if (step == DelimitedTextReader::Step::Error) {
        error = reader_->errorString();
        return false;
    }
    // A chosen encoding has to replace the one found by the scan before the first cells are
    // decoded, as the heading is matched on the decoded text.
    if (options_.encoding == TextImportOptions::Encoding::Utf8)
        encoding_.choose(ImportTextEncoding::Kind::Utf8);
    else if (options_.encoding == TextImportOptions::Encoding::Windows1252)
        encoding_.choose(ImportTextEncoding::Kind::Windows1252);
    QStringList& cells = firstCells_;
    cells.clear();
    for (const QByteArray& value : std::as_const(first))
        cells << encoding_.decode(value);
    switch (options_.heading) {
    case TextImportOptions::Heading::Yes:
        // An empty file gets no heading even when one is asked for, so the count below stays 0 for
        // this choice.
        heading_ = !first.isEmpty();
        break;
    case TextImportOptions::Heading::No:
        heading_ = false;
        break;
    case TextImportOptions::Heading::Detect:
        // A map that names headings implies a heading line even if the cells don't look like one;
        // resolve() then reports the names it cannot find.
        heading_ = options_.map.namesHeadings() || options_.map.looksLikeHeading(cells);
        break;
    }
    if (heading_)
        --songs_;
    map_ = options_.map;
    if (map_.isEmpty())
        map_ = heading_ ? TextColumnMap::byHeadings(cells)
                        : TextColumnMap::inExportOrder(cells.size());
    if (first.isEmpty()) { // nothing to map: the file gives no song
        // Keeps one entry for each field, so that columns_ can be indexed by field as usual.
        columns_ = QVector<int>(TextColumnMap::FieldCount, -1);
        return true;
    }
    if (!map_.resolve(fileName_, cells.size(), heading_, cells, columns_, error))
        return false;
    // Relies on the order of the enum: CartNo, Title and Artist come first, and Misc, which may be
    // left out, lies beyond the range.
    for (int field = TextColumnMap::CartNo; field <= TextColumnMap::Artist; ++field)
        if (columns_[field] < 0) {
            error = QStringLiteral("No column of %1 is named %2; give the column map.")
                        .arg(fileName_, TextColumnMap::fieldName(field));
            return false;
        }
    return true;
}

bool TextSongTable::start(QString& error) {
    if (!rewind(error))
        return false;
    // The mark has to be skipped before the reader sees the data, or it would become part of the
    // first value and spoil a match with a heading.
    if (device_.peek(kUtf8Mark.size()) == kUtf8Mark)
        device_.skip(kUtf8Mark.size());
    reader_ = std::make_unique<DelimitedTextReader>(device_, fileName_, separator_, quoting_);
    headingPending_ = heading_;
    return true;
}

qint64 TextSongTable::bytesRead() const {
    return device_.pos();
}

QString TextSongTable::errorString() const {
    return reader_ ? reader_->errorString() : QString();
}

DelimitedTextReader::Step TextSongTable::next(TextSong& song) {
    QList<QByteArray> values;
    DelimitedTextReader::Step step;
    while ((step = reader_->next(values)) == DelimitedTextReader::Step::Record) {
        // Blank records are dropped before the heading is looked for, as in survey(). Empty lines
        // above the heading thus don't use up headingPending_, which would let the heading through
        // as a song.
        if (blank(values))
            continue;
        if (headingPending_) {
            headingPending_ = false;
            continue;
        }
        takeSong(values, reader_->recordLine(), song);
        break;
    }
    return step;
}

void TextSongTable::takeSong(const QList<QByteArray>& values, qint64 line, TextSong& song) const {
    song = TextSong();
    song.line = line;
    QString texts[TextColumnMap::FieldCount];
    for (int field = 0; field < TextColumnMap::FieldCount; ++field) {
        const int column = columns_[field];
        // A record may have fewer values than the first one; a field beyond its end is left empty.
        if (column >= 0 && column < values.size()) {
            texts[field] = encoding_.decode(values[column]);
            // The mark is undone before the cut, so the apostrophe takes up no room in the field:
            // with a width of 5, "'=ABCD" is stored whole as "=ABCD".
            if (formulaMarks_)
                texts[field] = valueOf(texts[field]);
        }
        // The cart number waits until its blanks are trimmed, since cutting first could lose
        // characters to leading blanks.
        if (field != TextColumnMap::CartNo) {
            const qsizetype whole = texts[field].size();
            texts[field] = CutToWidth(texts[field], fieldWidth(field));
            song.cut[field] = texts[field].size() < whole;
        }
    }
    // With a field of 4, "  ab12x " gives the cartText "AB12X" and the cartNo "AB12", marked as
    // cut. Trimmed blanks alone don't count as a cut.
    song.cartText = AsciiUpper(TrimBlanks(texts[TextColumnMap::CartNo]));
    song.cartNo = CutToWidth(song.cartText, fieldWidth(TextColumnMap::CartNo));
    song.cut[TextColumnMap::CartNo] = song.cartNo.size() < song.cartText.size();
    song.title = texts[TextColumnMap::Title];
    song.artist = texts[TextColumnMap::Artist];
    // Goes by the mapping and not by the value, so an empty cell in a mapped column still counts
    // as Misc.
    song.hasMisc = columns_[TextColumnMap::Misc] >= 0;
    song.misc = texts[TextColumnMap::Misc];
}

bool TextSongTable::cutCartNumbers(QSet<QString>& cartNos, QString& error) {
    cartNos.clear();
    // The defaults cover a table without columns. longest_ also includes the heading and untrimmed
    // blanks, so it can cause a needless pass but never skip a needed one.
    const int column = columns_.value(TextColumnMap::CartNo, -1);
    // A value no longer in bytes than the field is no longer in characters either.
    if (column < 0 || longest_.value(column) <= fieldWidth(TextColumnMap::CartNo))
        return true;
    if (!start(error))
        return false;
    TextSong song;
    DelimitedTextReader::Step step;
    // Goes through next() so that the numbers are trimmed, put in upper case and cut just as they
    // are for the import.
    while ((step = next(song)) == DelimitedTextReader::Step::Record)
        if (song.cut[TextColumnMap::CartNo])
            cartNos.insert(song.cartNo);
    if (step == DelimitedTextReader::Step::End)
        return true;
    error = errorString();
    return false;
}
