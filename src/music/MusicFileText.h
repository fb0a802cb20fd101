#pragma once
#include "platform/os/ShownText.h"

#include <QString>

// The text of a file that cannot be opened, as the program reports it.
inline ShownText FileOpenErrorText(const QString& fileName, const ShownText& reason) {
    return ShownText::worded("MusicFileText",
                             QT_TRANSLATE_NOOP("MusicFileText", "Cannot open file \"%1\". %2"),
                             fileName, reason);
}

// The text without the blanks at both ends: space characters only, so a tab at either
// end stays, as the scheduling systems' files are read.
inline QString TrimBlanks(const QString& text) {
    qsizetype begin = 0, end = text.size();
    while (begin < end && text[begin] == u' ')
        ++begin;
    while (end > begin && text[end - 1] == u' ')
        --end;
    return text.mid(begin, end - begin);
}

// The letters a to z in upper case; every other character stays.
inline QString AsciiUpper(QString text) {
    for (QChar& c : text)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - u'a' + u'A');
    return text;
}
