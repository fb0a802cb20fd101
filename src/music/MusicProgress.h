#pragma once
#include <QString>

// What a long run over the music table shows its user: a label, a bar that fills,
// and the chance for pending window messages to run at each step. A run without a
// window (the batch tool) passes none.
class MusicProgress {
public:
    virtual ~MusicProgress() = default;
    virtual void start(const QString& label, qint64 maximum) = 0;
    // Sets the bar and lets pending window messages run.
    virtual void advance(qint64 position) = 0;
    virtual void finish() = 0;
};

// How many units pass between two moves of the bar, for a run of n units.
inline qint64 ProgressInterval(qint64 n) {
    if (n <= 100)
        return 10;
    if (n <= 500)
        return 25;
    if (n <= 1000)
        return 50;
    return 100;
}
