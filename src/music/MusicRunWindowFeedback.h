#pragma once
#include "MusicRunFeedback.h"
#include <QCoreApplication>

#include <QPointer>

class QWidget;
#include "TProgressForm.h"

// A music run's feedback in the program's windows: TProgressForm over the main
// window, the hourglass, the standard confirmation box for the append question, and
// pending window messages processed at the progress interval.
class MusicRunWindowFeedback : public MusicRunFeedback {
    Q_DECLARE_TR_FUNCTIONS(MusicRunWindowFeedback)

public:
    explicit MusicRunWindowFeedback(QWidget* owner);
    ~MusicRunWindowFeedback() override;

    AppendAnswer AskAppend() override;
    // Asks (default No) before a replace leaves less than half of the library.
    bool AcceptShrink(qint64 before, qint64 after) override;
    // A replace the shrink question confirmed goes on only on the library it named.
    bool ReplaceStillConfirmed(qint64 confirmed, qint64 now) override;
    void ProgressShow(const ShownText& label, int maximum) override;
    void ProgressLabel(const ShownText& label) override;
    void ProgressMaximum(int maximum) override;
    void ProgressPosition(int position) override;
    void ProgressClose() override;
    void BusyCursor(bool busy) override;
    void ProcessMessages() override;

    TProgressForm* ProgressForm() const { return form_; }

private:
    QPointer<QWidget> owner_;
    QPointer<TProgressForm> form_;
    int busy_ = 0;
    bool shrinkAsked_ = false;
};
