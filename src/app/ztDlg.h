#pragma once
// The program's own message dialog and one-line text prompt. Both windows are built at
// run time from the text they show and sized in dialog units taken from their font, so
// the window always fits its text.
#include <QDialog>
#include <QFlags>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QVector>

class MonitorList;
class QFont;
class QFontMetrics;
class QPushButton;

// Chooses the caption and the icon of a message dialog.
enum class MessageDialogType : quint8 {
    Warning = 0,
    Error = 1,
    Information = 2,
    Confirmation = 3,
    Custom = 4,
};

// One bit per button; the buttons appear in bit order.
enum class MessageDialogButton : quint16 {
    Yes = 1 << 0,
    No = 1 << 1,
    OK = 1 << 2,
    Cancel = 1 << 3,
    Abort = 1 << 4,
    Retry = 1 << 5,
    Ignore = 1 << 6,
    All = 1 << 7,
    NoToAll = 1 << 8,
    YesToAll = 1 << 9,
    Help = 1 << 10,
};
Q_DECLARE_FLAGS(MessageDialogButtons, MessageDialogButton)
Q_DECLARE_OPERATORS_FOR_FLAGS(MessageDialogButtons)

// What a message dialog returns: the pressed button, or Cancel when it was closed by
// its frame. None is never returned by a closed dialog (the Help button has no result).
enum class MessageDialogResult : quint16 {
    None = 0,
    OK = 1,
    Cancel = 2,
    Abort = 3,
    Retry = 4,
    Ignore = 5,
    Yes = 6,
    No = 7,
    All = 8,
    NoToAll = 9,
    YesToAll = 10,
};

// Dialog units of a font: x is the average character width, y the character height.
struct DialogUnits {
    int x = 0;
    int y = 0;
};

DialogUnits AverageCharSize(const QFontMetrics& metrics);

// Layout numbers of a message dialog converted to pixels.
struct MessageDialogMetrics {
    int horzMargin = 0;
    int vertMargin = 0;
    int horzSpacing = 0;
    int vertSpacing = 0;
    int buttonWidth = 0;
    int buttonHeight = 0;
    int buttonSpacing = 0;
};

MessageDialogMetrics ConvertMessageDialogMetrics(DialogUnits units);

// Where everything of a message dialog goes, in client coordinates.
struct MessageDialogLayout {
    MessageDialogMetrics metrics;
    QSize clientSize;
    QRect iconRect; // empty when the dialog has no icon
    QRect messageRect;
    QVector<QRect> buttonRects; // one per button, in bit order
};

// The geometry of a message dialog whose text needs textSize when drawn.
// The buttons are the usual width, or leastButtonWidth where that is more (a caption
// that needs more, as in a longer language).
MessageDialogLayout LayoutMessageDialog(DialogUnits units, QSize textSize, bool hasIcon,
                                        int buttonCount, int leastButtonWidth = 0);

// The size the text needs when word-wrapped at wrapWidth with tabs expanded.
QSize MeasureMessageText(const QFontMetrics& metrics, const QString& text, int wrapWidth);

// The top-left corner that centres size over area, halves truncated towards zero.
QPoint CentredOver(const QRect& area, QSize size);

// The desktop's primary monitor (the first one when none is marked primary).
QRect PrimaryMonitorRect(const MonitorList& monitors);

// The message dialog window. Its buttons are named after the button ("Yes", "OK", ...),
// the icon "Image" and the text "Message".
class TMessageForm : public QDialog {
    Q_OBJECT
public:
    explicit TMessageForm(QWidget* parent = nullptr);

    int helpContext() const { return helpContext_; }
    void setHelpContext(int context) { helpContext_ = context; }

    void setCancelButton(QPushButton* button) { cancelButton_ = button; }
    QPushButton* cancelButton() const { return cancelButton_; }

    // Opens the help at the dialog's help context; the dialog stays open.
    void HelpButtonClick();

    // Closing by the frame answers Cancel.
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    int helpContext_ = 0;
    QPushButton* cancelButton_ = nullptr;
};

// A new, not yet shown message dialog; the caller shows and deletes it.
TMessageForm* BuildMessageDialog(const QString& text, MessageDialogType type,
                                 MessageDialogButtons buttons);

// Shows a modal message dialog and returns the pressed button. A left or top of 0 or
// more moves that edge there; -1 keeps the dialog centred.
MessageDialogResult ShowMessageDialogAt(const QString& text, MessageDialogType type,
                                        MessageDialogButtons buttons, int helpContext, int left,
                                        int top);
MessageDialogResult ShowMessageDialog(const QString& text, MessageDialogType type,
                                      MessageDialogButtons buttons, int helpContext = 0);
// A confirmation with Yes and No; true when Yes was pressed.
bool ConfirmYesNo(const QString& question);

// Longest text the prompt accepts.
inline constexpr int PromptTextLimit = 255;

// A new, not yet shown text prompt with the controls "Prompt" (label), "Edit", "OK" and
// "Cancel"; the edit holds text, all of it selected. Left or top -1 centres the prompt.
QDialog* BuildTextPrompt(const QString& caption, const QString& prompt, int left, int top,
                         const QString& text);

// Asks for one line of text. True when OK was pressed, and then text holds what was
// typed; false otherwise, with text unchanged.
bool PromptForText(const QString& caption, const QString& prompt, int left, int top, QString& text);
