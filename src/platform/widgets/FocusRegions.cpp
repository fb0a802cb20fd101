/*
 * Moves the keyboard focus between the regions of a page. Focus changes anywhere in the
 * application go through remember, which notes the focused control under its region; move looks
 * for the next visible, enabled region and returns to the noted control, or to the first one that
 * accepts Tab. regions_ and last_ run parallel by index.
 */
#include "FocusRegions.h"

#include <QApplication>
#include <QShortcut>
#include <QWidget>

FocusRegions::FocusRegions(QWidget* page, const QList<QWidget*>& regions)
    : QObject(page), regions_(regions), last_(regions.size()) {
    const std::pair<QKeyCombination, int> keys[] = {{QKeyCombination(Qt::Key_F6), 1},
                                                    {Qt::SHIFT | Qt::Key_F6, -1}};
    for (const auto& [key, step] : keys) {
        auto* shortcut = new QShortcut(QKeySequence(key), page);
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, this, [this, step = step] { move(step); });
    }
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget*, QWidget* now) { remember(now); });
}

// The regions are held as plain pointers and read here at each focus change, so they must live as
// long as this object.
int FocusRegions::current() const {
    const QWidget* focus = QApplication::focusWidget();
    for (int i = 0; focus && i < regions_.size(); ++i)
        if (regions_[i] == focus || regions_[i]->isAncestorOf(focus))
            return i;
    return -1;
}

// When the focus leaves the application, now is null and the noted controls stay as they are.
void FocusRegions::remember(QWidget* now) {
    const int region = current();
    if (region >= 0 && now)
        last_[region] = now;
}

QWidget* FocusRegions::firstFocusable(QWidget* region) {
    if (region->focusPolicy() & Qt::TabFocus)
        return region;
    // A child with a focus proxy is passed over, since setFocus on it would land on another
    // widget.
    for (QWidget* child : region->findChildren<QWidget*>())
        if ((child->focusPolicy() & Qt::TabFocus) && child->isVisibleTo(region) &&
            child->isEnabled() && !child->focusProxy())
            return child;
    return nullptr;
}

void FocusRegions::move(int step) {
    const int count = int(regions_.size());
    const int from = current();
    for (int tried = 1; tried <= count; ++tried) {
        // With three regions, going on from 2 gives (2 + 1 + 3) % 3 = 0. With no focus in a
        // region, forward starts from -1 and reaches 0, backward starts from 0 and reaches 2.
        // Adding count keeps the sum from going negative for steps of +1 and -1.
        const int i = ((from < 0 ? (step > 0 ? -1 : 0) : from) + step * tried + count) % count;
        QWidget* region = regions_[i];
        if (!region->isVisible() || !region->isEnabled())
            continue;
        QWidget* target = last_[i] && last_[i]->isVisible() && last_[i]->isEnabled()
                              ? last_[i].data()
                              : firstFocusable(region);
        if (!target)
            continue;
        target->setFocus(step > 0 ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return;
    }
}
