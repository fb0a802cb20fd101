#include "TextSongTable.h"

#include "ExportWriter.h"
#include "MusicFileText.h"
#include "platform/db/QxSchema.h"

#include <QIODevice>

namespace {
const QByteArray kUtf8Mark = QByteArrayLiteral("\xEF\xBB\xBF");
constexpr qint64 kSeparatorSample = 1 << 16;

} // namespace

TextSongTable::TextSongTable(QIODevice& device, const QString& fileName,
                             const TextImportOptions& options)
    : device_(device), fileName_(fileName), options_(options) {}

TextSongTable::~TextSongTable() = default;

int TextSongTable::fieldWidth(int field) {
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
    if (cell.startsWith(QLatin1Char('\'')) &&
        ExportWriter::looksLikeFormula(QStringView(cell).sliced(1)))
        return cell.mid(1);
    return cell;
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
    encoding_.scanStart(device_.peek(4));
    if (encoding_.kind() == ImportTextEncoding::Kind::Utf16)
        return true; // it is refused as it is, before its zero bytes refuse it as no text
    separator_ = options_.separator;
    if (separator_ == 0) {
        const QByteArray sample = device_.peek(kSeparatorSample);
        separator_ = DelimitedTextReader::detectSeparator(sample, sample.size() < kSeparatorSample);
    }
    if (!start(error))
        return false;
    QList<QByteArray> first, values;
    songs_ = 0;
    DelimitedTextReader::Step step;
    while ((step = reader_->next(values)) == DelimitedTextReader::Step::Record) {
        for (const QByteArray& value : std::as_const(values))
            encoding_.scan(value);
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
        heading_ = !first.isEmpty();
        break;
    case TextImportOptions::Heading::No:
        heading_ = false;
        break;
    case TextImportOptions::Heading::Detect:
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
        columns_ = QVector<int>(TextColumnMap::FieldCount, -1);
        return true;
    }
    if (!map_.resolve(fileName_, cells.size(), heading_, cells, columns_, error))
        return false;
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
    if (device_.peek(kUtf8Mark.size()) == kUtf8Mark)
        device_.skip(kUtf8Mark.size());
    reader_ = std::make_unique<DelimitedTextReader>(device_, fileName_, separator_);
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
        if (column >= 0 && column < values.size())
            texts[field] = valueOf(encoding_.decode(values[column]));
        if (field != TextColumnMap::CartNo && texts[field].size() > fieldWidth(field)) {
            song.cut[field] = true;
            texts[field].truncate(fieldWidth(field));
        }
    }
    song.cartText = AsciiUpper(TrimBlanks(texts[TextColumnMap::CartNo]));
    song.cartNo = song.cartText.left(fieldWidth(TextColumnMap::CartNo));
    song.cut[TextColumnMap::CartNo] = song.cartNo.size() < song.cartText.size();
    song.title = texts[TextColumnMap::Title];
    song.artist = texts[TextColumnMap::Artist];
    song.hasMisc = columns_[TextColumnMap::Misc] >= 0;
    song.misc = texts[TextColumnMap::Misc];
}
