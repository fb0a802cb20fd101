/*
 * Passes a table's changes on to its data sources as signals. Reports go through listening(),
 * which holds them back as a single note while controls are disabled, except opened(), which emits
 * regardless. In the other direction, collect() asks the sources to write and gathers objections
 * made through refuse().
 */
#include "platform/db/cursor/DbBoundControls.h"

#include "platform/db/cursor/DbDataSource.h"

#include <utility>

// Calls nest: after two disable calls the first enable emits nothing. A surplus enable is ignored.
void DbBoundControls::enable() {
    if (disableCount_ == 0)
        return;
    if (--disableCount_ == 0 && changedWhileDisabled_) {
        // Cleared before emitting, so a change noted by a handler that disables again is not lost.
        changedWhileDisabled_ = false;
        for (DbDataSource* source : std::as_const(sources_)) {
            emit source->stateChange();
            emit source->dataChange(QString());
        }
    }
}

bool DbBoundControls::listening() {
    if (disableCount_ == 0)
        return true;
    changedWhileDisabled_ = true;
    return false;
}

void DbBoundControls::stateChanged() {
    if (listening())
        opened();
}

void DbBoundControls::opened() {
    emitEach(&DbDataSource::stateChange);
}

void DbBoundControls::dataChanged(const QString& field) {
    if (listening())
        for (DbDataSource* source : std::as_const(sources_))
            emit source->dataChange(field);
}

void DbBoundControls::rowsChanged() {
    if (listening())
        emitEach(&DbDataSource::rowsChange);
}

void DbBoundControls::linkChanged() {
    if (listening())
        emitEach(&DbDataSource::linkChange);
}

void DbBoundControls::emitEach(void (DbDataSource::*signal)()) {
    for (DbDataSource* source : std::as_const(sources_))
        emit(source->*signal)();
}

bool DbBoundControls::collect(QString& refusal) {
    if (disableCount_ > 0)
        return true;
    refusal_.clear();
    // Refusals must arrive while the signal is being emitted, as refusal_ is read right after the
    // loop. Later sources are still asked after one refuses.
    for (DbDataSource* source : std::as_const(sources_))
        emit source->updateData();
    refusal = std::exchange(refusal_, QString());
    return refusal.isEmpty();
}

// An empty reason counts as no refusal, because collect tests only the text.
void DbBoundControls::refuse(const QString& reason) {
    if (refusal_.isEmpty())
        refusal_ = reason;
}
