/*
 * Loads a whole file into a read-only text view and holds its handle and a shared lock while it is
 * shown. setFileName() and setOpen() both go through open(), which swaps the new file in only once
 * it is read and closes the view on failure. Searching runs on text_, whose single '\n' per line
 * break makes an index there equal a position in the document.
 */
#include "FileViewer.h"

#include "platform/os/FileLock.h"

#include <QFontDatabase>
#include <QTextBlock>
#include <QThread>

namespace {
// A writer holds its lock only while it appends a few lines; the viewer tries again
// for a moment before it gives up.
constexpr int LockTries = 50;
// 50 tries 10 ms apart block the calling thread for about half a second at most.
constexpr int LockRetryMs = 10;

// The text with every line break (CR LF, LF or a lone CR) as one '\n'.
QString ShownText(const QByteArray& bytes) {
    QString text = QString::fromUtf8(bytes);
    // CR LF must go first: replacing lone CRs before it would turn one break into two.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}
} // namespace

FileViewer::FileViewer(QWidget* parent) : QPlainTextEdit(parent) {
    setReadOnly(true);
    // Set after setReadOnly(), which chooses interaction flags of its own; the keyboard flag gives
    // the caret.
    setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setUndoRedoEnabled(false);
    setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    setCursorWidth(2);
}

FileViewer::~FileViewer() {
    close();
}

bool FileViewer::setFileName(const QString& name, QString* error) {
    fileName_ = name;
    // A closed viewer only notes the name; the file is not looked at until it is opened.
    return !isOpen() || open(error);
}

bool FileViewer::setOpen(bool on, QString* error) {
    if (on == isOpen())
        return true;
    if (!on) {
        close();
        return true;
    }
    return open(error);
}

// Reads and locks fileName_; the file shown so far stays open and locked until the
// new one is, and is closed when the new one cannot be read.
bool FileViewer::open(QString* error) {
    auto fail = [&](const QString& reason) {
        close();
        if (error)
            *error = reason;
        return false;
    };
    auto file = std::make_unique<QFile>(fileName_);
    if (fileName_.isEmpty() || !file->open(QIODevice::ReadOnly))
        return fail(file->errorString());
    std::unique_ptr<FileLock> lock;
    for (int i = 0; i < LockTries; ++i) {
        lock = std::make_unique<FileLock>(file->handle(), FileLock::Mode::Shared);
        if (lock->isLocked())
            break;
        // Dropping a refused lock leaves the pointer null after the last try, which is what the
        // test below relies on.
        lock.reset();
        QThread::msleep(LockRetryMs);
    }
    if (!lock)
        return fail(QStringLiteral("The file is locked by a writer."));
    const QByteArray bytes = file->readAll();
    if (file->error() != QFileDevice::NoError)
        return fail(file->errorString());
    // The lock is replaced before the file, so the old lock is released while its handle is still
    // open; close() keeps the same order.
    lock_ = std::move(lock);
    file_ = std::move(file);
    text_ = ShownText(bytes);
    setPlainText(text_);
    return true;
}

void FileViewer::close() {
    lock_.reset();
    file_.reset();
    text_.clear();
    clear();
}

int FileViewer::lineCount() const {
    return document()->blockCount();
}

int FileViewer::caretLine() const {
    return textCursor().blockNumber();
}

int FileViewer::caretColumn() const {
    return textCursor().positionInBlock();
}

void FileViewer::setCaretPosition(int line, int column) {
    const QTextBlock block = document()->findBlockByNumber(qBound(0, line, lineCount() - 1));
    QTextCursor cursor(block);
    // A block's length counts its line break: "abc" has length 4, so the column stops at 3, behind
    // the last character.
    cursor.setPosition(block.position() + qBound(0, column, block.length() - 1));
    setTextCursor(cursor);
    ensureCursorVisible();
}

bool FileViewer::search(const QString& text, SearchOptions options) {
    if (text.isEmpty())
        return false;
    const Qt::CaseSensitivity cs =
        options.testFlag(MatchCase) ? Qt::CaseSensitive : Qt::CaseInsensitive;
    const QTextCursor caret = textCursor();
    qsizetype at = -1;
    if (options.testFlag(Backward)) {
        const qsizetype before = options.testFlag(Global) ? text_.size() : caret.selectionStart();
        // Starting at before - 1 makes a match begin ahead of the current one: in "abab" with the
        // second "ab" selected, it starts at 1 and finds 0. At 0 the search is skipped, as -1
        // would mean the end of the text.
        if (before > 0)
            at = text_.lastIndexOf(text, before - 1, cs);
    } else {
        const qsizetype from = options.testFlag(Global) ? 0 : caret.selectionEnd();
        at = text_.indexOf(text, from, cs);
    }
    if (at < 0)
        return false;
    QTextCursor match(document());
    // The anchor goes to the match's end and the caret to its start, so the next forward search
    // continues from selectionEnd() and does not find the same match again.
    match.setPosition(int(at + text.size()));
    match.setPosition(int(at), QTextCursor::KeepAnchor);
    setTextCursor(match);
    ensureCursorVisible();
    return true;
}

void FileViewer::showEvent(QShowEvent* event) {
    QPlainTextEdit::showEvent(event);
    // A caret placed while the view was hidden may lie outside the size it is finally shown in.
    ensureCursorVisible();
}
