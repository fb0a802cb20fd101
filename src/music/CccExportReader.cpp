#include "CccExportReader.h"

#include "Windows1252.h"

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
QByteArray trimBlanks(const QByteArray& field) {
    qsizetype begin = 0, end = field.size();
    while (begin < end && field[begin] == ' ')
        ++begin;
    while (end > begin && field[end - 1] == ' ')
        --end;
    return field.mid(begin, end - begin);
}

QByteArray fieldAt(const QByteArray& line, qsizetype marker, int offset, int length) {
    const qsizetype from = marker + offset;
    return from < line.size() ? line.mid(from, length) : QByteArray();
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
    if (got == 0)
        atEnd_ = true;
    return got > 0;
}

CccExportReader::Step CccExportReader::next(QByteArray& line) {
    line.clear();
    for (;;) { // skip whitespace
        while (at_ < buffer_.size() && isWhitespace(buffer_[at_]))
            ++at_;
        if (at_ < buffer_.size())
            break;
        if (!fill())
            return error_.isEmpty() ? Step::End : Step::Error;
    }
    for (;;) { // the rest of the line
        qsizetype end = at_;
        while (end < buffer_.size() && buffer_[end] != '\r' && buffer_[end] != '\n')
            ++end;
        if (end < buffer_.size() || atEnd_) {
            line = buffer_.mid(at_, end - at_);
            at_ = end;
            return Step::Line;
        }
        if (!fill()) {
            if (!error_.isEmpty())
                return Step::Error;
            line = buffer_.mid(at_);
            at_ = buffer_.size();
            return Step::Line;
        }
    }
}

bool CccExportReader::parseSongLine(const QByteArray& line, CccSong& song) {
    const qsizetype marker = line.indexOf('@');
    if (marker < 0)
        return false;
    QByteArray cart = trimBlanks(fieldAt(line, marker, kCartAt, kCartLength));
    for (char& c : cart)
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    song.cartNo = DecodeWindows1252(cart);
    song.artist = DecodeWindows1252(trimBlanks(fieldAt(line, marker, kArtistAt, kArtistLength)));
    song.title = DecodeWindows1252(trimBlanks(fieldAt(line, marker, kTitleAt, kTitleLength)));
    return true;
}
