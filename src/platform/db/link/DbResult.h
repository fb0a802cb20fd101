#pragma once
#include "platform/os/ShownText.h"

#include <QString>

// The outcome of a call on the database: success, or a failure of one kind with its
// text and the engine's own code (SQLite's result code, PostgreSQL's SQLSTATE). Each
// engine words its failures into one in one place (DbSqliteResult, DbPostgresResult);
// callers decide by the kind, never by the code. The text is English, as the logs keep
// it, and where the window shows it too, in the window's language as well.
class DbResult {
public:
    enum class Kind {
        None,         // success
        LostLink,     // the connection to the server broke
        ReadOnly,     // a standby, or a database set read-only
        NotWritable,  // the database takes no writes (full)
        DuplicateKey, // another row already has the key
        Conflict,     // another user changed or deleted the row meanwhile
        Busy,         // another program holds the database's write lock
        Refused,      // a right the login lacks
        Undefined,    // a role or other object the statement names is not there (yet)
        Other,
    };

    DbResult() = default; // success

    static DbResult success() { return {}; }
    // A failure of `kind` (None is taken as Other: a failure is never a success).
    static DbResult failure(Kind kind, const ShownText& text, const QString& nativeCode = {});
    // A failure of no kind of its own: a text of this program, or of a step around the
    // engine.
    static DbResult other(const ShownText& text) { return failure(Kind::Other, text); }
    static DbResult lostLink();
    static DbResult notOpen();

    bool ok() const { return kind_ == Kind::None; }
    explicit operator bool() const { return ok(); }
    Kind kind() const { return kind_; }
    // The failure's text in English, as the logs keep it; empty on success.
    const QString& message() const { return text_.logged; }
    // The same worded for the window too.
    const ShownText& text() const { return text_; }
    const QString& nativeCode() const { return nativeCode_; }
    // Whether it succeeded; a failure leaves its text in `error`, for a caller that
    // hands a text on.
    bool passes(QString& error) const {
        if (!ok())
            error = message();
        return ok();
    }
    // The same for a caller that hands the text on worded for the window too.
    bool passes(ShownText& error) const {
        if (!ok())
            error = text();
        return ok();
    }
    // The same for a caller that keeps the last failure as it came.
    bool passes(DbResult& failure) const {
        if (!ok())
            failure = *this;
        return ok();
    }
    // The database takes no writes at all: read-only, full, or the login may not write.
    bool takesNoWrites() const {
        return kind_ == Kind::ReadOnly || kind_ == Kind::NotWritable || kind_ == Kind::Refused;
    }

private:
    Kind kind_ = Kind::None;
    ShownText text_;
    QString nativeCode_;
};

// A failed statement of the embedded engine: SQLite's (extended) result code as the
// driver gives it, and SQLite's words.
DbResult DbSqliteResult(const QString& nativeCode, const QString& text);
// A failed statement on PostgreSQL: the SQLSTATE, the server's words, and whether
// libpq found the link broken.
DbResult DbPostgresResult(const QString& sqlState, const QString& text, bool linkBroken);
