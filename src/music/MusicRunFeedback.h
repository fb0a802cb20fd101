#pragma once
#include "platform/os/ShownText.h"

#include <QString>

// What a long music run (import, emptying, case change) tells the person waiting for
// it and asks of them. The runs never touch widgets: the main window hands them a
// progress window and dialogs, the batch tool a bar on standard error and its flags.
// The defaults show nothing and answer nothing.
class MusicRunFeedback {
public:
    enum class AppendAnswer { Yes, No, Cancel };

    virtual ~MusicRunFeedback() = default;

    // "Do yu want to append the imported data?", asked when the table holds songs.
    virtual AppendAnswer AskAppend() { return AppendAnswer::No; }
    // Whether an import into an empty library appends all the same (nothing is asked
    // then): a cart number the file repeats then updates its first song, as it would in
    // a library that holds songs, instead of being refused.
    virtual bool AppendsToEmptyLibrary() { return false; }

    // The progress window: created and shown, its label, bar maximum and position,
    // and closed again. A run calls ProgressShow before anything else of it. The label
    // comes in English and in the window's language.
    virtual void ProgressShow(const ShownText& label, int maximum) {
        Q_UNUSED(label);
        Q_UNUSED(maximum);
    }
    virtual void ProgressLabel(const ShownText& label) { Q_UNUSED(label); }
    virtual void ProgressMaximum(int maximum) { Q_UNUSED(maximum); }
    virtual void ProgressPosition(int position) { Q_UNUSED(position); }
    virtual void ProgressClose() {}

    // The hourglass while a loop runs, and the previous cursor back afterwards.
    virtual void BusyCursor(bool busy) { Q_UNUSED(busy); }
    // Lets pending window messages run (at the progress interval).
    virtual void ProcessMessages() {}

    // A replace would leave the library with `after` songs where it holds `before`:
    // whether that is wanted. Asked after the file was read, before anything changes.
    virtual bool AcceptShrink(qint64 before, qint64 after) {
        Q_UNUSED(before);
        Q_UNUSED(after);
        return true;
    }

    // Once the run holds the library: whether a replace still goes on when the library
    // holds `now` songs where it held `confirmed` when the replace was decided. A
    // person shown the count decided on that library; nothing may be asked here.
    virtual bool ReplaceStillConfirmed(qint64 confirmed, qint64 now) {
        Q_UNUSED(confirmed);
        Q_UNUSED(now);
        return true;
    }

    // Asked before a replace commits the new library: an empty text lets it, else why
    // the replace is rolled back instead (the batch tool's output is gone, say).
    virtual QString ReplaceRefusal() { return {}; }

    // A line was added to the run's log (the stamped line, as it is kept).
    virtual void LogLineAdded(const QString& line) { Q_UNUSED(line); }

    // "1 song", "2 songs".
    static ShownText SongsText(qint64 songs) {
        return songs == 1 ? ShownText::worded("MusicRunFeedback",
                                              QT_TRANSLATE_NOOP("MusicRunFeedback", "1 song"))
                          : ShownText::worded("MusicRunFeedback",
                                              QT_TRANSLATE_NOOP("MusicRunFeedback", "%1 songs"),
                                              QString::number(songs));
    }
};
