/*
 * Gathers evidence about a file's encoding and decodes its texts accordingly. scanStart and scan
 * only set flags; kind weighs them on each call, with an explicit choice above all of them. decode
 * asks kind every time, so the scans have to be complete before the first text is decoded, or
 * texts of one file could be read in different encodings.
 */
#include "ImportTextEncoding.h"

#include "Windows1252.h"

namespace {

const QByteArray kUtf8Mark = QByteArrayLiteral("\xEF\xBB\xBF");

// The length of the valid UTF-8 sequence at `at` (1 for ASCII), or 0 when it is not
// one: overlong forms, surrogates and values above U+10FFFF are not.
int sequenceAt(const unsigned char* s, qsizetype at, qsizetype size) {
    const unsigned char lead = s[at];
    if (lead < 0x80)
        return 1;
    int length = 0;
    unsigned char low = 0x80, high = 0xBF; // the range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // E0 80 80 would be an overlong form and ED A0 80 the surrogate U+D800, so these two leads
        // narrow the second byte.
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        // F0 below 90 would be overlong, and F4 above 8F would pass U+10FFFF.
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    // The length test comes first to keep the reads inside the piece; a sequence cut off by its
    // end counts as invalid.
    if (at + length > size || s[at + 1] < low || s[at + 1] > high)
        return 0;
    for (int i = 2; i < length; ++i)
        if ((s[at + i] & 0xC0) != 0x80)
            return 0;
    return length;
}

bool isControl(char16_t c) {
    return (c < 0x20 && c != u'\t') || (c >= 0x7F && c <= 0x9F);
}

} // namespace

void ImportTextEncoding::scanStart(const QByteArray& firstBytes) {
    if (firstBytes.startsWith(kUtf8Mark)) {
        utf8Mark_ = true;
        return;
    }
    // A byte-order mark, or the zero byte beside each ASCII letter of UTF-16 text.
    const auto at = [&](qsizetype i) { return i < firstBytes.size() ? firstBytes[i] : '\x01'; };
    // "AB" without a mark is 41 00 42 00 or 00 41 00 42.
    utf16_ = firstBytes.startsWith("\xFF\xFE") || firstBytes.startsWith("\xFE\xFF") ||
             (at(0) != 0 && at(1) == 0 && at(2) != 0 && at(3) == 0) ||
             (at(0) == 0 && at(1) != 0 && at(2) == 0 && at(3) != 0);
}

void ImportTextEncoding::scan(const char* data, qsizetype size) {
    // One invalid sequence decides for the whole file, so later pieces need no look.
    if (invalidUtf8_)
        return;
    const auto* bytes = reinterpret_cast<const unsigned char*>(data);
    for (qsizetype i = 0; i < size;) {
        const int length = sequenceAt(bytes, i, size);
        if (length == 0) {
            invalidUtf8_ = true;
            return;
        }
        multibyte_ = multibyte_ || length > 1;
        i += length;
    }
}

ImportTextEncoding::Kind ImportTextEncoding::kind() const {
    if (chosen_)
        return *chosen_;
    if (utf16_)
        return Kind::Utf16;
    // The mark wins even over invalid bytes. Plain ASCII falls through to Windows-1252, which
    // reads it the same.
    if (utf8Mark_ || (!invalidUtf8_ && multibyte_))
        return Kind::Utf8;
    return Kind::Windows1252;
}

QString ImportTextEncoding::name() const {
    switch (kind()) {
    case Kind::Utf8:
        return QStringLiteral("UTF-8");
    case Kind::Utf16:
        return QStringLiteral("UTF-16");
    case Kind::Windows1252:
        break;
    }
    return QStringLiteral("Windows-1252");
}

QString ImportTextEncoding::decode(const char* data, qsizetype size) const {
    // Utf16 has no decoding of its own and takes this path too.
    if (kind() != Kind::Utf8)
        return withoutControls(DecodeWindows1252(data, size));
    QByteArrayView bytes(data, size);
    if (bytes.startsWith(kUtf8Mark))
        bytes = bytes.sliced(kUtf8Mark.size());
    return withoutControls(QString::fromUtf8(bytes));
}

QString ImportTextEncoding::withoutControls(QString text) {
    for (QChar& c : text)
        if (isControl(c.unicode()))
            c = QLatin1Char(' ');
    return text;
}
