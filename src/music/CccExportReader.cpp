/*
 * Splits a CCC export into lines and cuts songs out of them at fixed byte distances from the
 * marker. next() works through the read buffer, moving its position past what it has taken, and
 * hands out one line per call. parseSongLine() and scanSongTexts() keep no state and share
 * fieldsAt(), so the encoding is judged on the same bytes that are later decoded.
 */
#include "CccExportReader.h"

#include "ImportTextEncoding.h"
#include "MusicFileText.h"

#include <QIODevice>
#include <array>

namespace {

// Field layout, counted from the marker.
constexpr int kCartAt = 1, kCartLength = 4;
// The artist fills offsets 7 to 43 and the title 44 to 91; offsets 5 and 6 belong to no field.
constexpr int kArtistAt = 7, kArtistLength = 37;
constexpr int kTitleAt = 44, kTitleLength = 48;

// The cast keeps bytes from 0x80 up from counting as blanks where char is signed. A zero byte
// counts as whitespace too, so next() has to test for it separately.
bool isWhitespace(char c) {
    return static_cast<unsigned char>(c) <= ' ';
}

// The bytes of the three fields of a song line whose marker is at `marker`.
std::array<QByteArrayView, 3> fieldsAt(const QByteArray& line, qsizetype marker) {
    const int at[] = {kCartAt, kArtistAt, kTitleAt};
    const int length[] = {kCartLength, kArtistLength, kTitleLength};
    std::array<QByteArrayView, 3> fields;
    for (int i = 0; i < 3; ++i) {
        // Clamping lets a short line give short or empty fields: with the marker at 0 and 20
        // bytes, the artist gets 13 bytes and the title none. The views point into the line, which
        // must outlive them.
        const qsizetype from = qMin(marker + at[i], line.size());
        fields[i] =
            QByteArrayView(line).sliced(from, qMin<qsizetype>(length[i], line.size() - from));
    }
    return fields;
}
} // namespace

// The error stays in the buffer, so each later next() returns Error at once.
CccExportReader::Step CccExportReader::refuse(const ShownText& error) {
    in_.error = error;
    in_.atEnd = true;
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
    if (!in_.error.isEmpty())
        return Step::Error;
    const auto zeroByte = [&] {
        return refuse(QStringLiteral("%1 holds a zero byte on line %2 outside a song's fields; it "
                                     "is not a CCC export file.")
                          .arg(fileName_)
                          .arg(lineNumber_));
    };
    for (;;) { // skip whitespace
        while (in_.at < in_.bytes.size() && isWhitespace(in_.bytes[in_.at])) {
            if (in_.bytes[in_.at] == '\n')
                ++lineNumber_;
            else if (in_.bytes[in_.at] == '\0')
                return zeroByte();
            ++in_.at;
        }
        if (in_.at < in_.bytes.size())
            break;
        if (!in_.fill())
            return in_.error.isEmpty() ? Step::End : Step::Error;
    }
    // The rest of the line; what was searched stays searched when more is read.
    qsizetype scanned = 0;
    // The scanned length is counted from the read position, so it does not depend on where fill()
    // leaves the bytes. Testing the limit before reading more stops a file without line breaks
    // from piling up in memory.
    for (;;) {
        qsizetype end = in_.at + scanned;
        while (end < in_.bytes.size() && in_.bytes[end] != '\r' && in_.bytes[end] != '\n')
            ++end;
        scanned = end - in_.at;
        if (scanned > MaxLineBytes)
            return refuse(ShownText::worded(
                "CccExportReader",
                QT_TRANSLATE_NOOP(
                    "CccExportReader",
                    "Line %1 of %2 is longer than 1 MB; it is not a CCC export line."),
                QString::number(lineNumber_), fileName_));
        if (end < in_.bytes.size() || in_.atEnd) {
            line = in_.bytes.mid(in_.at, end - in_.at);
            // The line break stays unread; the next call skips and counts it, so the line number
            // still fits this line in the zero byte error below.
            in_.at = end;
            break;
        }
        if (!in_.fill()) {
            if (!in_.error.isEmpty())
                return Step::Error;
            line = in_.bytes.mid(in_.at);
            in_.at = in_.bytes.size();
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
    const std::array<QByteArrayView, 3> fields = fieldsAt(line, marker);
    const auto text = [&](int i) { return encoding.decode(fields[i].data(), fields[i].size()); };
    song.cartNo = AsciiUpper(TrimBlanks(text(0)));
    song.artist = TrimBlanks(text(1));
    song.title = TrimBlanks(text(2));
    return true;
}

void CccExportReader::scanSongTexts(const QByteArray& line, ImportTextEncoding& encoding) {
    const qsizetype marker = line.indexOf('@');
    if (marker < 0)
        return;
    for (const QByteArrayView field : fieldsAt(line, marker))
        encoding.scan(field.data(), field.size());
}
