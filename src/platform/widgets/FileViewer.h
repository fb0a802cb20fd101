#pragma once
#include <QFile>
#include <QFlags>
#include <QPlainTextEdit>
#include <memory>

class FileLock;

// A read-only, fixed-pitch view of a text file with a caret and a text search.
// While it is open it keeps the file open for reading under a shared lock, so a
// writer that honours the lock (the event log writer) waits until it is closed.
// Lines are counted from 0; a file that ends with a line break has an empty last
// line after it, where the caret stands at the very end of the text.
class FileViewer : public QPlainTextEdit {
    Q_OBJECT
public:
    // Search options, combined as bits; Find is always given.
    enum SearchOption {
        Find = 1,
        Backward = 2,
        MatchCase = 4,
        Global = 8, // the whole file, not only from the caret on
    };
    Q_DECLARE_FLAGS(SearchOptions, SearchOption)

    explicit FileViewer(QWidget* parent = nullptr);
    ~FileViewer() override;

    QString fileName() const { return fileName_; }
    // Opens the new file when the viewer was open (a reload when the name is the
    // same: the lock is kept throughout, so no writer gets in between).
    bool setFileName(const QString& name, QString* error = nullptr);

    bool isOpen() const { return file_ != nullptr; }
    // Opening reads the whole file and keeps it locked for reading; false, with the
    // reason, when it cannot be opened or a writer keeps it locked. Closing empties
    // the view and lets writers in again.
    bool setOpen(bool open, QString* error = nullptr);

    int lineCount() const;
    int caretLine() const;
    int caretColumn() const;
    // Puts the caret on a line and column (kept inside the text) and scrolls to it.
    void setCaretPosition(int line, int column);

    // Searches from the caret (forward: after the current match; backward: before
    // it), or with Global from the start (the end when backward). A match is
    // selected with the caret at its first character.
    bool search(const QString& text, SearchOptions options);

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool open(QString* error);
    void close();

    QString fileName_;
    std::unique_ptr<QFile> file_; // open while the viewer is
    std::unique_ptr<FileLock> lock_;
    QString text_; // the text as shown, line breaks as '\n'
};

Q_DECLARE_OPERATORS_FOR_FLAGS(FileViewer::SearchOptions)
