#pragma once
#include <QCoreApplication>
#include <QString>

// A text the window shows in its language while the logs keep it in English: both are
// worded where the text is made, from one source text and the same arguments. A plain
// text (the database server's own words, a file name) is both at once.
struct ShownText {
    QString logged; // English, byte for byte as the logs keep it
    QString shown;  // in the window's language

    ShownText(const QString& text = QString()) : logged(text), shown(text) {}
    ShownText(QString english, QString translated)
        : logged(std::move(english)), shown(std::move(translated)) {}

    // `source` is an English text marked with QT_TRANSLATE_NOOP under `context`, its
    // placeholders filled in order with `args`: texts, or shown texts of their own, of
    // which the English goes into the English and the translation into the translation.
    template <typename... Args>
    static ShownText worded(const char* context, const char* source, const Args&... args) {
        return {fill(QString::fromUtf8(source), false, args...),
                fill(QCoreApplication::translate(context, source), true, args...)};
    }

    bool isEmpty() const { return logged.isEmpty(); }
    void clear() { *this = ShownText(); }

    // Both texts followed by `more` (its own two).
    ShownText operator+(const ShownText& more) const {
        return {logged + more.logged, shown + more.shown};
    }

private:
    static const QString& part(const QString& text, bool) { return text; }
    static const QString& part(const ShownText& text, bool shown) {
        return shown ? text.shown : text.logged;
    }
    template <typename... Args>
    static QString fill(const QString& text, bool shown, const Args&... args) {
        if constexpr (sizeof...(Args) == 0)
            return text;
        else
            return text.arg(part(args, shown)...);
    }
};
