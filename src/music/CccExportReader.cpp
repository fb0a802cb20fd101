#include "CccExportReader.h"

#include "ImportTextEncoding.h"

#include <QIODevice>

namespace {
constexpr qint64 kBlock = 1 << 16;

// Field layout, counted from the marker.
constexpr int kCartAt = 1, kCartLength = 4;
constexpr int kArtistAt = 7, kArtistLength = 37;
constexpr int kTitleAt = 44, kTitleLength = 48;

bool isWhitespace(char c) {
    return static_cast<unsigned char>(c) <= ' ';
}

// Only space characters count as blanks here: a tab at either end stays.
QString trimBlanks(const QString& field) {
    qsizetype begin = 0, end = field.size();
    while (begin < end && field[begin] == u' ')
        ++begin;
    while (end > begin && field[end - 1] == u' ')
        --end;
    return field.mid(begin, end - begin);
}

// The three fields of a song line, as text: cut at their byte distances from the
// marker in a single-byte file, at their character distances in a UTF-8 one.
QStringList fieldsAt(const QByteArray& line, qsizetype marker, const ImportTextEncoding& encoding) {
    const int at[] = {kCartAt, kArtistAt, kTitleAt};
    const int length[] = {kCartLength, kArtistLength, kTitleLength};
    QStringList fields;
    if (encoding.kind() == ImportTextEncoding::Kind::Utf8) {
        const QString text = encoding.decode(line.mid(marker));
        for (int i = 0; i < 3; ++i)
            fields.append(text.mid(at[i], length[i]));
    } else {
        for (int i = 0; i < 3; ++i) {
            const qsizetype from = marker + at[i];
            fields.append(from < line.size() ? encoding.decode(line.mid(from, length[i]))
                                             : QString());
        }
    }
    return fields;
}
} // namespace

// Keeps unread bytes and appends the next block; false when nothing more came.
bool CccExportReader::fill() {
    if (atEnd_)
        return false;
    buffer_.remove(0, at_);
    at_ = 0;
    const qsizetype kept = buffer_.size();
    buffer_.resize(kept + kBlock);
    const qint64 got = device_.read(buffer_.data() + kept, kBlock);
    if (got < 0) {
        buffer_.resize(kept);
        error_ = device_.errorString();
        return false;
    }
    buffer_.resize(kept + got);
    bytesRead_ += got;
    if (got == 0)
        atEnd_ = true;
    return got > 0;
}

CccExportReader::Step CccExportReader::refuse(const QString& error) {
    error_ = error;
    atEnd_ = true;
    return Step::Error;
}

// A zero byte may stand in a song's fields, where it is read as a blank; anywhere else
// (before the marker, in a line without one, between lines) the file is binary data.
bool CccExportReader::zeroBytesInFields(const QByteArray& line) {
    const qsizetype marker = line.indexOf('@');
    for (qsizetype at = line.indexOf('\0'); at >= 0; at = line.indexOf('\0', at + 1))
        if (marker < 0 || at < marker || at > marker + kTitleAt + kTitleLength - 1)
            return false;
    return true;
}

CccExportReader::Step CccExportReader::next(QByteArray& line) {
    line.clear();
    if (!error_.isEmpty())
        return Step::Error;
    const auto zeroByte = [&] {
        return refuse(QStringLiteral("%1 holds a zero byte on line %2 outside a song's fields; it "
                                     "is not a CCC export file.")
                          .arg(fileName_)
                          .arg(lineNumber_));
    };
    for (;;) { // skip whitespace
        while (at_ < buffer_.size() && isWhitespace(buffer_[at_])) {
            if (buffer_[at_] == '\n')
                ++lineNumber_;
            else if (buffer_[at_] == '\0')
                return zeroByte();
            ++at_;
        }
        if (at_ < buffer_.size())
            break;
        if (!fill())
            return error_.isEmpty() ? Step::End : Step::Error;
    }
    // The rest of the line; what was searched stays searched when more is read.
    qsizetype scanned = 0;
    for (;;) {
        qsizetype end = at_ + scanned;
        while (end < buffer_.size() && buffer_[end] != '\r' && buffer_[end] != '\n')
            ++end;
        scanned = end - at_;
        if (scanned > MaxLineBytes)
            return refuse(QStringLiteral("Line %1 of %2 is longer than 1 MB; it is not a CCC "
                                         "export line.")
                              .arg(lineNumber_)
                              .arg(fileName_));
        if (end < buffer_.size() || atEnd_) {
            line = buffer_.mid(at_, end - at_);
            at_ = end;
            break;
        }
        if (!fill()) {
            if (!error_.isEmpty())
                return Step::Error;
            line = buffer_.mid(at_);
            at_ = buffer_.size();
            break;
        }
    }
    if (!zeroBytesInFields(line)) {
        line.clear();
        return zeroByte();
    }
    return Step::Line;
}

bool CccExportReader::parseSongLine(const QByteArray& line, CccSong& song,
                                    const ImportTextEncoding& encoding) {
    const qsizetype marker = line.indexOf('@');
    if (marker < 0)
        return false;
    const QStringList fields = fieldsAt(line, marker, encoding);
    QString cart = trimBlanks(fields[0]);
    for (QChar& c : cart)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - u'a' + u'A');
    song.cartNo = cart;
    song.artist = trimBlanks(fields[1]);
    song.title = trimBlanks(fields[2]);
    return true;
}
