#pragma once
#include <QList>
#include <QObject>
#include <QPointer>

class QWidget;

// The parts of a page that F6 and Shift+F6 move the keyboard focus between, as
// keyboard users know it from other programs: a grid, the panel of the record's
// edits, a list. F6 goes to the next part, Shift+F6 to the one before (both wrap
// round); a part gets the focus back on the control that last had it there, else on
// its first control that takes it. The keys work while the focus is on the page.
class FocusRegions : public QObject {
    Q_OBJECT
public:
    FocusRegions(QWidget* page, const QList<QWidget*>& regions);

    // The part that holds the focus now, -1 when none does.
    int current() const;
    // Moves the focus on (+1) or back (-1) by one part.
    void move(int step);

private:
    void remember(QWidget* now);
    static QWidget* firstFocusable(QWidget* region);

    QList<QWidget*> regions_;
    QList<QPointer<QWidget>> last_; // per part, the control that had the focus last
};
