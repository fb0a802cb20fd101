#pragma once
// Import files made by the tests: CCC export lines, music data files and POWERGOLD
// song records, byte for byte as the scheduling systems write them.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QtEndian>
#include <vector>

namespace musicfiles {

// A CCC song line: `prefix`, "@", the cart field (4), two blanks, artist padded to
// 37, title padded to 48, then `tail`.
inline QByteArray cccLine(const QByteArray& cart, const QByteArray& artist, const QByteArray& title,
                          const QByteArray& prefix = {}, const QByteArray& tail = {}) {
    auto pad = [](QByteArray text, int width) {
        text.append(qMax(0, int(width - text.size())), ' ');
        return text;
    };
    return prefix + '@' + pad(cart, 4) + "  " + pad(artist, 37) + pad(title, 48) + tail;
}

struct ZtmSong {
    QByteArray cart, title, artist;
};

// A music data file: header (version, identification), the records, `trailing` bytes.
inline QByteArray ztmFile(const std::vector<ZtmSong>& songs, qint32 version = 1,
                          const QByteArray& identification = "Music Data File Version 1",
                          int trailing = 0) {
    QByteArray file(256, '\0');
    qToLittleEndian(version, file.data());
    file.replace(4, identification.size(), identification);
    for (const ZtmSong& s : songs) {
        QByteArray record(218, '\0');
        record.replace(0, qMin<qsizetype>(8, s.cart.size()), s.cart.left(8));
        record.replace(8, qMin<qsizetype>(70, s.title.size()), s.title.left(70));
        record.replace(78, qMin<qsizetype>(70, s.artist.size()), s.artist.left(70));
        record.replace(148, 10, "not read!!");
        file += record;
    }
    file.append(trailing, 'x');
    return file;
}

// A POWERGOLD song record. `titleLength` etc. override the length bytes.
struct PgSong {
    qint32 status = 0;
    QByteArray title, artist, cart;
    int artistLength = -1;
};

inline QByteArray pgRecord(const PgSong& s) {
    QByteArray record(1024, '\0');
    for (int i = 300; i < 1024; ++i)
        record[i] = char('a' + i % 26); // bytes nobody reads
    qToLittleEndian(s.status, record.data());
    auto put = [&record](int at, const QByteArray& text, int length) {
        record[at] = char(length < 0 ? text.size() : length);
        record.replace(at + 1, text.size(), text);
    };
    put(4, s.title, -1);
    put(45, s.artist, s.artistLength);
    put(168, s.cart, -1);
    return record;
}

inline QByteArray pgFile(const std::vector<PgSong>& songs, int trailing = 0) {
    QByteArray file;
    for (const PgSong& s : songs)
        file += pgRecord(s);
    return file.append(trailing, 'z');
}

inline bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
}

} // namespace musicfiles
