#pragma once
// The program's own window messages, posted (never sent) as Qt events. The numbers
// are used as the event types themselves: all of them lie in Qt's user range
// (QEvent::User = 1000 up to QEvent::MaxUser = 65535).
#include <QEvent>
#include <QtGlobal>
#include <memory>

constexpr int WM_SPLASH_CLOSE = 0x800A;
constexpr int WM_DM_NOTIFY = 0x9DC;
constexpr int WM_CONNECTION_LOST = 0x9DD;

// A posted message with its two parameters.
class QxMessageEvent : public QEvent {
public:
    QxMessageEvent(int message, quintptr w = 0, quintptr l = 0)
        : QEvent(QEvent::Type(message)), wParam(w), lParam(l) {}
    quintptr wParam;
    quintptr lParam;
};

// WM_DM_NOTIFY: wParam 1, lParam a newly allocated 4-byte block holding the code.
// The receiver takes the block with takeCode(), which releases it; a message that
// is never delivered (its receiver gone) releases the block with the event.
class DMNotifyEvent : public QxMessageEvent {
public:
    explicit DMNotifyEvent(qint32 code)
        : QxMessageEvent(WM_DM_NOTIFY, 1), block_(new qint32(code)) {
        lParam = reinterpret_cast<quintptr>(block_.get());
    }
    // The code, once; the block is freed. 0 after the first call.
    qint32 takeCode() {
        const qint32 code = block_ ? *block_ : 0;
        block_.reset();
        lParam = 0;
        return code;
    }

private:
    std::unique_ptr<qint32> block_;
};
