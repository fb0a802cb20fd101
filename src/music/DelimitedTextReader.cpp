/*
 * Splits comma- or tab-separated bytes into records with a small state machine, and guesses the
 * separator of a sample. next() takes one byte at a time, refilling the buffer as needed, and
 * returns at the end of each record. detectSeparator() runs the same reader over the sample once
 * per candidate, after quotedThroughout() has settled whether quotes are syntax or plain text for
 * it.
 */
#include "DelimitedTextReader.h"

#include <QBuffer>
#include <QIODevice>

namespace {
constexpr int kSampleRecords = 20;
} // namespace

DelimitedTextReader::Step DelimitedTextReader::refuse(const ShownText& error) {
    in_.error = error;
    in_.atEnd = true;
    return Step::Error;
}

DelimitedTextReader::Step DelimitedTextReader::next(QList<QByteArray>& values) {
    values.clear();
    if (!in_.error.isEmpty())
        return Step::Error;
    enum class State { ValueStart, Unquoted, Quoted, QuoteInQuoted } state = State::ValueStart;
    QByteArray value;
    bool quoted = false;  // the value started with a quote
    // Tells a blank line from a record whose values are empty: a line holding only "" is a record
    // with one empty value.
    bool started = false; // the record has a value, empty or not
    // An empty value without quotes sets neither flag, so gaps between quoted values do not spoil
    // the test in quotedThroughout().
    const auto take = [&] {
        (quoted ? sawQuoted_ : sawUnquoted_) |= !value.isEmpty() || quoted;
        values.append(value);
        value.clear();
        quoted = false;
    };
    qsizetype recordBytes = 0;
    recordLine_ = lineNumber_;
    for (;;) {
        if (in_.at >= in_.bytes.size() && !in_.fill()) {
            if (!in_.error.isEmpty())
                return Step::Error;
            if (state == State::Quoted)
                return refuse(ShownText::worded(
                    "DelimitedTextReader",
                    QT_TRANSLATE_NOOP("DelimitedTextReader",
                                      "The quoted value that starts on line %1 of %2 is never "
                                      "closed."),
                    QString::number(recordLine_), fileName_));
            // The last record needs no line break. "a," at the end of the file still gives two
            // values, the second empty, because the separator set started.
            if (!started && value.isEmpty())
                return Step::End;
            take();
            return Step::Record;
        }
        const char c = in_.bytes[in_.at++];
        if (c == '\0')
            return refuse(ShownText::worded(
                "DelimitedTextReader",
                QT_TRANSLATE_NOOP("DelimitedTextReader",
                                  "%1 holds a zero byte on line %2; it is not comma- or "
                                  "tab-separated text."),
                fileName_, QString::number(lineNumber_)));
        if (++recordBytes > MaxRecordBytes)
            return refuse(ShownText::worded(
                "DelimitedTextReader",
                QT_TRANSLATE_NOOP("DelimitedTextReader",
                                  "The record on line %1 of %2 is longer than 1 MB; it is not "
                                  "comma- or tab-separated text."),
                QString::number(recordLine_), fileName_));
        // CR LF counts as one line break. The flag outlives the call, as a record ends at the CR
        // and its LF is the first byte the next call sees; there it passes as a blank line without
        // raising the line number.
        const bool lineFeedAfterCr = afterCr_ && c == '\n';
        afterCr_ = c == '\r';
        if (c == '\r' || (c == '\n' && !lineFeedAfterCr))
            ++lineNumber_;
        if (state == State::Quoted) {
            // Separators and line breaks are plain text here, and CR, LF and CR LF are all stored
            // as a single line feed.
            if (c == '"')
                state = State::QuoteInQuoted;
            else if (!lineFeedAfterCr)
                value += c == '\r' ? '\n' : c;
            continue;
        }
        if (state == State::QuoteInQuoted) {
            // A second quote stands for one literal quote, so "a""b" gives a"b. With any other
            // byte the value was closed, and that byte is handled below as unquoted: "ab"c gives
            // abc.
            state = State::Unquoted;
            if (c == '"') {
                value += '"';
                state = State::Quoted;
                continue;
            }
        } else if (state == State::ValueStart && c == '"' && quoting_) {
            state = State::Quoted;
            quoted = started = true;
            continue;
        }
        if (c == separator_) {
            take();
            started = true;
            state = State::ValueStart;
        } else if (c == '\r' || c == '\n') {
            if (started || !value.isEmpty()) {
                take();
                return Step::Record;
            }
            recordLine_ = lineNumber_; // a blank line
            // Without this reset a long run of blank lines would count towards the record limit.
            recordBytes = 0;
        } else {
            value += c;
            state = State::Unquoted;
        }
    }
}

bool DelimitedTextReader::quotedThroughout(const QByteArray& sample, bool complete,
                                           char separator) {
    // Only tab-separated text is examined; there quotes count as syntax only if every non-empty
    // value read from the sample has them. A value such as 12" mix therefore keeps its quote.
    if (separator != '\t')
        return true;
    QByteArray bytes = sample;
    QBuffer device(&bytes);
    device.open(QIODevice::ReadOnly);
    DelimitedTextReader reader(device, QString(), separator);
    QList<QByteArray> values;
    Step step;
    while ((step = reader.next(values)) == Step::Record) {
    }
    // A sample may end inside a quoted value; a whole file may not.
    return (step == Step::End || !complete) && reader.sawQuoted_ && !reader.sawUnquoted_;
}

char DelimitedTextReader::detectSeparator(const QByteArray& sample, bool complete) {
    char best = Separators[0];
    qsizetype bestRecords = 0, bestValues = 0;
    for (const char separator : Separators) {
        QByteArray bytes = sample;
        QBuffer device(&bytes);
        device.open(QIODevice::ReadOnly);
        DelimitedTextReader reader(device, QString(), separator,
                                   quotedThroughout(sample, complete, separator));
        QList<qsizetype> counts;
        QList<QByteArray> values;
        Step step = Step::Record;
        // The size test comes first, so step is still Record when the loop stops at the sample
        // limit, and the last count is then kept.
        while (counts.size() < kSampleRecords && (step = reader.next(values)) == Step::Record)
            counts.append(values.size());
        if (!complete && step != Step::Record && !counts.isEmpty())
            counts.removeLast(); // the sample may have cut it short
        // A first record with a single value means that this separator does not split it.
        if (counts.isEmpty() || counts.first() < 2)
            continue;
        // The score is the number of records as wide as the first. Counts of 2, 1 score one and
        // lose to 3, 3, which score two; on equal scores the wider record wins, and on a full tie
        // the earlier candidate stays.
        const qsizetype records = counts.count(counts.first());
        if (records > bestRecords || (records == bestRecords && counts.first() > bestValues)) {
            best = separator;
            bestRecords = records;
            bestValues = counts.first();
        }
    }
    return best;
}
