/*
 * Builds message boxes and a one-line text prompt from widgets placed by arithmetic, without Qt
 * layouts. Distances are given in dialog units, a quarter of the average character width and an
 * eighth of the character height, and become pixels through the form's font. For a message, the
 * text and captions are measured first, a layout is computed from those sizes, and the widgets are
 * then created to fit it. The Build functions return an unshown form without a parent, which the
 * caller must delete; the Show and Prompt functions own the form, run it modally and pass on its
 * result.
 */
#include "ztDlg.h"

#include "HelpViewer.h"
#include "platform/os/MonitorList.h"

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QStyle>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>

namespace {

// number * numerator / denominator, rounded to the nearest whole number (halves away
// from zero), computed without overflow.
int MulDiv(int number, int numerator, int denominator) {
    // The product is taken in 64 bits and the sign is put back last, so halves round alike on both
    // sides: 50 * 7 / 4 = 87.5 gives 88, and -50 gives -88. The denominator must not be zero.
    const long long product = 1LL * number * numerator;
    const long long divisor = std::llabs(denominator);
    const long long magnitude = (std::llabs(product) + divisor / 2) / divisor;
    const bool negative = (product < 0) != (denominator < 0);
    return static_cast<int>(negative ? -magnitude : magnitude);
}

int Horizontal(int value, DialogUnits units) {
    return MulDiv(value, units.x, 4);
}

int Vertical(int value, DialogUnits units) {
    return MulDiv(value, units.y, 8);
}

// The name becomes the widget's object name, the caption is translated only when the button is
// built, and the result is the code the dialog ends with.
struct ButtonSpec {
    MessageDialogButton bit;
    const char* name;
    const char* caption;
    MessageDialogResult result;
};

// The order here is the order of the buttons from left to right. Help has the result None because
// its click opens help and leaves the dialog open.
constexpr std::array<ButtonSpec, 11> Buttons{{
    {MessageDialogButton::Yes, "Yes", QT_TRANSLATE_NOOP("TMessageForm", "&Yes"),
     MessageDialogResult::Yes},
    {MessageDialogButton::No, "No", QT_TRANSLATE_NOOP("TMessageForm", "&No"),
     MessageDialogResult::No},
    {MessageDialogButton::OK, "OK", QT_TRANSLATE_NOOP("TMessageForm", "OK"),
     MessageDialogResult::OK},
    {MessageDialogButton::Cancel, "Cancel", QT_TRANSLATE_NOOP("TMessageForm", "Cancel"),
     MessageDialogResult::Cancel},
    {MessageDialogButton::Abort, "Abort", QT_TRANSLATE_NOOP("TMessageForm", "&Abort"),
     MessageDialogResult::Abort},
    {MessageDialogButton::Retry, "Retry", QT_TRANSLATE_NOOP("TMessageForm", "&Retry"),
     MessageDialogResult::Retry},
    {MessageDialogButton::Ignore, "Ignore", QT_TRANSLATE_NOOP("TMessageForm", "&Ignore"),
     MessageDialogResult::Ignore},
    {MessageDialogButton::All, "All", QT_TRANSLATE_NOOP("TMessageForm", "&All"),
     MessageDialogResult::All},
    {MessageDialogButton::NoToAll, "NoToAll", QT_TRANSLATE_NOOP("TMessageForm", "N&o to All"),
     MessageDialogResult::NoToAll},
    {MessageDialogButton::YesToAll, "YesToAll", QT_TRANSLATE_NOOP("TMessageForm", "Yes to &All"),
     MessageDialogResult::YesToAll},
    {MessageDialogButton::Help, "Help", QT_TRANSLATE_NOOP("TMessageForm", "&Help"),
     MessageDialogResult::None},
}};

// Caption and stock icon of each dialog type, by its value; Custom takes the
// application's title and has no icon.
struct TypeSpec {
    const char* caption;
    bool hasIcon;
    QStyle::StandardPixmap icon;
};

// Indexed by the numeric value of MessageDialogType, so the rows must keep the order of that enum;
// at() throws for a value past the end.
constexpr std::array<TypeSpec, 5> Types{{
    {QT_TRANSLATE_NOOP("TMessageForm", "Warning"), true, QStyle::SP_MessageBoxWarning},
    {QT_TRANSLATE_NOOP("TMessageForm", "Error"), true, QStyle::SP_MessageBoxCritical},
    {QT_TRANSLATE_NOOP("TMessageForm", "Information"), true, QStyle::SP_MessageBoxInformation},
    {QT_TRANSLATE_NOOP("TMessageForm", "Confirm"), true, QStyle::SP_MessageBoxQuestion},
    {nullptr, false, QStyle::SP_CustomBase},
}};

// Retry is the answer even when it is not among the buttons; the build loop then finds no match
// and marks no default.
MessageDialogButton DefaultButton(MessageDialogButtons buttons) {
    if (buttons.testFlag(MessageDialogButton::OK))
        return MessageDialogButton::OK;
    if (buttons.testFlag(MessageDialogButton::Yes))
        return MessageDialogButton::Yes;
    return MessageDialogButton::Retry;
}

// Yes and No give No; OK alone gives OK, which is then both default and cancel button. Abort,
// Retry and Ignore also give OK, which is not shown, so no cancel button is set and Escape does
// nothing.
MessageDialogButton CancelRoleButton(MessageDialogButtons buttons) {
    if (buttons.testFlag(MessageDialogButton::Cancel))
        return MessageDialogButton::Cancel;
    if (buttons.testFlag(MessageDialogButton::No))
        return MessageDialogButton::No;
    return MessageDialogButton::OK;
}

// The visible main window of the application, if there is one.
QWidget* ApplicationMainWindow() {
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows)
        if (qobject_cast<QMainWindow*>(window) && window->isVisible())
            return window;
    return nullptr;
}

// Centres a window over the main window (over the primary screen when there is none);
// the corner never goes left of or above 0.
void CentreOverMainWindow(QWidget* window) {
    // The window must already have its final size, since the corner is worked out from it.
    const QWidget* main = ApplicationMainWindow();
    const QRect area = main ? main->frameGeometry() : PrimaryMonitorRect(SystemMonitors());
    const QPoint corner = CentredOver(area, window->size());
    window->move(std::max(0, corner.x()), std::max(0, corner.y()));
}

// CustomizeWindowHint switches off the default decorations, leaving just the title and close
// button named here.
constexpr Qt::WindowFlags DialogFrame = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                        Qt::WindowCloseButtonHint |
                                        Qt::MSWindowsFixedSizeDialogHint;

} // namespace

DialogUnits AverageCharSize(const QFontMetrics& metrics) {
    const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    // The average is over the 52 letters and is cut to whole pixels: an advance of 316 gives 6.
    return {metrics.horizontalAdvance(letters) / 52, metrics.height()};
}

// The values are positional and must follow the field order of MessageDialogMetrics. Units of 6 by
// 13 give, in turn, 12, 13, 15, 16, 75, 23 and 6.
MessageDialogMetrics ConvertMessageDialogMetrics(DialogUnits units) {
    return {Horizontal(8, units),  Vertical(8, units),  Horizontal(10, units), Vertical(10, units),
            Horizontal(50, units), Vertical(14, units), Horizontal(4, units)};
}

// Stacks the icon and text row above a centred row of buttons. Take margins 12 and 13, spacings 15
// and 16, two 75 by 23 buttons 6 apart, and an icon beside text of 200 by 26. The top row is 200 +
// 32 + 15 = 247 wide and 32 high, the buttons take 156, and the client area is 271 by 97. The text
// starts at x 59, the buttons at x 57 and 138, y 61.
MessageDialogLayout LayoutMessageDialog(DialogUnits units, QSize textSize, bool hasIcon,
                                        int buttonCount, int leastButtonWidth) {
    constexpr int IconSize = 32;
    MessageDialogLayout layout;
    layout.metrics = ConvertMessageDialogMetrics(units);
    // Widened before any width is summed, so the group, the client area and the button rectangles
    // all use the same figure.
    layout.metrics.buttonWidth = std::max(layout.metrics.buttonWidth, leastButtonWidth);
    const MessageDialogMetrics& m = layout.metrics;

    int iconTextWidth = textSize.width();
    int iconTextHeight = textSize.height();
    if (hasIcon) {
        iconTextWidth += IconSize + m.horzSpacing;
        iconTextHeight = std::max(iconTextHeight, IconSize);
        layout.iconRect = QRect(m.horzMargin, m.vertMargin, IconSize, IconSize);
    }
    // Without the test, no buttons would give a negative width of one spacing.
    const int groupWidth =
        buttonCount > 0 ? buttonCount * m.buttonWidth + (buttonCount - 1) * m.buttonSpacing : 0;
    layout.clientSize = QSize(std::max(iconTextWidth, groupWidth) + 2 * m.horzMargin,
                              iconTextHeight + m.buttonHeight + m.vertSpacing + 2 * m.vertMargin);
    // The difference is the room taken by icon and spacing, or 0 without an icon, so one formula
    // serves both cases.
    layout.messageRect = QRect(iconTextWidth - textSize.width() + m.horzMargin, m.vertMargin,
                               textSize.width(), textSize.height());

    int x = (layout.clientSize.width() - groupWidth) / 2;
    const int y = iconTextHeight + m.vertMargin + m.vertSpacing;
    for (int i = 0; i < buttonCount; ++i) {
        layout.buttonRects.append(QRect(x, y, m.buttonWidth, m.buttonHeight));
        x += m.buttonWidth + m.buttonSpacing;
    }
    return layout;
}

QSize MeasureMessageText(const QFontMetrics& metrics, const QString& text, int wrapWidth) {
    // The zero height does not clip: the result grows downwards with the wrapped lines. right()
    // and bottom() name the last pixel inside, hence the added 1 for a size counted from 0.
    const QRect bounds = metrics.boundingRect(QRect(0, 0, wrapWidth, 0),
                                              Qt::TextWordWrap | Qt::TextExpandTabs, text);
    return {bounds.right() + 1, bounds.bottom() + 1};
}

// A 396 by 154 window on a 1920 by 1080 area at the origin goes to (762, 463). A window larger
// than the area gets a corner outside it; callers that mind must clamp.
QPoint CentredOver(const QRect& area, QSize size) {
    return {area.left() + (area.width() - size.width()) / 2,
            area.top() + (area.height() - size.height()) / 2};
}

// Takes the monitor marked primary, else the first listed, else a rectangle at the origin with the
// primary screen's size.
QRect PrimaryMonitorRect(const MonitorList& monitors) {
    const QVector<MonitorInfo> list = monitors.monitors();
    for (const MonitorInfo& monitor : list)
        if (monitor.primary)
            return monitor.geometry;
    return list.isEmpty() ? QRect(QPoint(0, 0), monitors.primaryScreenSize())
                          : list.first().geometry;
}

TMessageForm::TMessageForm(QWidget* parent) : QDialog(parent, DialogFrame) {}

void TMessageForm::HelpButtonClick() {
    HelpViewer::ShowHelpContext(helpContext_);
}

// QDialog also comes here when the title bar's close button is used, so closing reports Cancel
// even if no such button is shown.
void TMessageForm::reject() {
    done(static_cast<int>(MessageDialogResult::Cancel));
}

void TMessageForm::keyPressEvent(QKeyEvent* event) {
    // A click gives the button's own result, so Escape in a Yes/No box ends with No. The key is
    // accepted and kept from QDialog, which would otherwise call reject() and report Cancel.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // Escape presses the cancel-role button; without one it does nothing.
        if (cancelButton_)
            cancelButton_->click();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

TMessageForm* BuildMessageDialog(const QString& text, MessageDialogType type,
                                 MessageDialogButtons buttons) {
    auto* form = new TMessageForm;
    // Set before anything is measured, because text, captions and dialog units all depend on this
    // font.
    form->setFont(QApplication::font("QMessageBox"));
    const QFontMetrics metrics(form->font());

    const TypeSpec& kind = Types.at(static_cast<size_t>(type));
    // Text wraps at half the width of the primary screen, whichever monitor the dialog ends up on.
    const int wrapWidth = SystemMonitors().primaryScreenSize().width() / 2;
    const QSize textSize = MeasureMessageText(metrics, text, wrapWidth);
    // The buttons are as wide as the widest caption needs, at least the usual width.
    int buttonCount = 0;
    int widestCaption = 0;
    for (const ButtonSpec& spec : Buttons) {
        if (!buttons.testFlag(spec.bit))
            continue;
        ++buttonCount;
        // A throwaway button, made a child of the form to take its font and style; it is destroyed
        // at the end of each pass.
        const QPushButton probe(TMessageForm::tr(spec.caption), form);
        widestCaption = std::max(widestCaption, probe.sizeHint().width());
    }
    const MessageDialogLayout layout = LayoutMessageDialog(
        AverageCharSize(metrics), textSize, kind.hasIcon, buttonCount, widestCaption);

    // Must come before centring, which reads the size.
    form->setFixedSize(layout.clientSize);
    CentreOverMainWindow(form);
    form->setWindowTitle(kind.caption ? TMessageForm::tr(kind.caption)
                                      : QGuiApplication::applicationDisplayName());

    if (kind.hasIcon) {
        auto* image = new QLabel(form);
        image->setObjectName(QStringLiteral("Image"));
        image->setGeometry(layout.iconRect);
        image->setPixmap(form->style()->standardIcon(kind.icon, nullptr, form).pixmap(32, 32));
    }
    auto* message = new QLabel(form);
    message->setObjectName(QStringLiteral("Message"));
    message->setTextFormat(Qt::PlainText);
    message->setWordWrap(true);
    message->setText(text);
    message->setGeometry(layout.messageRect);

    const MessageDialogButton defaultButton = DefaultButton(buttons);
    const MessageDialogButton cancelButton = CancelRoleButton(buttons);
    int index = 0;
    // Skips the same entries as the measuring loop above, so index stays in step with the
    // rectangles of the layout.
    for (const ButtonSpec& spec : Buttons) {
        if (!buttons.testFlag(spec.bit))
            continue;
        auto* button = new QPushButton(TMessageForm::tr(spec.caption), form);
        button->setObjectName(QString::fromLatin1(spec.name));
        button->setGeometry(layout.buttonRects[index++]);
        if (spec.bit == defaultButton) {
            button->setDefault(true);
            button->setFocus();
        }
        if (spec.bit == cancelButton)
            form->setCancelButton(button);
        if (spec.bit == MessageDialogButton::Help) {
            QObject::connect(button, &QPushButton::clicked, form, &TMessageForm::HelpButtonClick);
        } else {
            // The button's result becomes the return value of exec(), which ShowMessageDialogAt
            // casts back.
            const int result = static_cast<int>(spec.result);
            QObject::connect(button, &QPushButton::clicked, form,
                             [form, result] { form->done(result); });
        }
    }
    return form;
}

MessageDialogResult ShowMessageDialogAt(const QString& text, MessageDialogType type,
                                        MessageDialogButtons buttons, int helpContext, int left,
                                        int top) {
    const std::unique_ptr<TMessageForm> form(BuildMessageDialog(text, type, buttons));
    form->setHelpContext(helpContext);
    // Each coordinate is taken on its own; a negative one keeps the centred position on that axis.
    if (left >= 0)
        form->move(left, form->y());
    if (top >= 0)
        form->move(form->x(), top);
    return static_cast<MessageDialogResult>(form->exec());
}

MessageDialogResult ShowMessageDialog(const QString& text, MessageDialogType type,
                                      MessageDialogButtons buttons, int helpContext) {
    return ShowMessageDialogAt(text, type, buttons, helpContext, -1, -1);
}

// Escape, No and the close button all count as a refusal.
bool ConfirmYesNo(const QString& question) {
    return ShowMessageDialog(question, MessageDialogType::Confirmation,
                             MessageDialogButton::Yes | MessageDialogButton::No) ==
           MessageDialogResult::Yes;
}

// Unlike the message box, this is centred as soon as either coordinate is negative. The unit
// figures fit together: the edit spans 8 + 164 + 8 = 180 across, the buttons run from 38 to 88 and
// from 92 to 142 with 38 left over, and 41 + 14 + 8 = 63 down.
QDialog* BuildTextPrompt(const QString& caption, const QString& prompt, int left, int top,
                         const QString& text) {
    auto* form = new QDialog(nullptr, DialogFrame | Qt::WindowStaysOnTopHint);
    const DialogUnits units = AverageCharSize(QFontMetrics(form->font()));
    form->setWindowTitle(caption);
    form->setFixedSize(Horizontal(180, units), Vertical(63, units));
    if (left < 0 || top < 0)
        CentreOverMainWindow(form);
    else
        form->move(left, top);

    auto* label = new QLabel(prompt, form);
    label->setObjectName(QStringLiteral("Prompt"));
    label->setTextFormat(Qt::PlainText);
    label->move(Horizontal(8, units), Vertical(8, units));
    label->adjustSize();

    auto* edit = new QLineEdit(form);
    edit->setObjectName(QStringLiteral("Edit"));
    // The label is not tied to the edit as a buddy, so the prompt is given to screen readers here.
    edit->setAccessibleName(prompt.trimmed());
    // Set before the text, so a longer starting text is cut to the limit.
    edit->setMaxLength(PromptTextLimit);
    edit->setGeometry(label->x(), Vertical(19, units), Horizontal(164, units),
                      edit->sizeHint().height());
    edit->setText(text);
    // With everything selected, typing replaces the starting text.
    edit->selectAll();
    edit->setFocus();

    const int buttonTop = Vertical(41, units);
    const QSize buttonSize(Horizontal(50, units), Vertical(14, units));
    auto* ok = new QPushButton(TMessageForm::tr("OK"), form);
    ok->setObjectName(QStringLiteral("OK"));
    ok->setGeometry(QRect(QPoint(Horizontal(38, units), buttonTop), buttonSize));
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, form, &QDialog::accept);
    auto* cancel = new QPushButton(TMessageForm::tr("Cancel"), form);
    cancel->setObjectName(QStringLiteral("Cancel"));
    cancel->setGeometry(QRect(QPoint(Horizontal(92, units), buttonTop), buttonSize));
    QObject::connect(cancel, &QPushButton::clicked, form, &QDialog::reject);
    return form;
}

// text is both the starting value and the answer; it is written only after OK, so cancelling
// leaves it unchanged.
bool PromptForText(const QString& caption, const QString& prompt, int left, int top,
                   QString& text) {
    const std::unique_ptr<QDialog> form(BuildTextPrompt(caption, prompt, left, top, text));
    if (form->exec() != QDialog::Accepted)
        return false;
    // Found by the object name given in BuildTextPrompt; the two must stay equal, or the look-up
    // returns null.
    text = form->findChild<QLineEdit*>(QStringLiteral("Edit"))->text();
    return true;
}
