#pragma once
#include <QObject>

class QMainWindow;
class QStatusBar;
class TDMQXClient;

// The main window's side of showing other clients' changes live: the embedded
// database is polled while the window is on screen (shown and not minimised), also
// while another program has the keyboard focus, and the status line says when another
// user changed or deleted the record being edited, until that edit ends.
class LiveRefreshWindow : public QObject {
    Q_OBJECT
public:
    LiveRefreshWindow(QMainWindow* window, QStatusBar* statusBar, TDMQXClient* dataModule);

    // The program's own run on the music table starts or ends; at its end the tables,
    // the count and the grid show what it did.
    void setOwnRunActive(bool running);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void updatePolling(bool shown);
    void clearWhenNoEditIsOvertaken();

    QMainWindow* window_;
    QStatusBar* statusBar_;
    TDMQXClient* dataModule_;
};
