#pragma once
#include "platform/os/ShownText.h"
#include <QString>
#include <QStringList>

class DbTable;

// The cart masks of the current category row. The row keeps them in its Masks
// field as one text, the masks joined by ","; the editor holds them as a sorted
// list, changes it one mask at a time and writes the whole list back to the row.
//
// No dialogs here: every change returns Done, Refused (a user's change that is not
// allowed, nothing stored; the message says why) or Failed (the row could not be
// written; the message is the database's).
class CartMaskEditor {
public:
    enum class Result { Done, Refused, Failed };

    static constexpr int kFieldSize = 255; // characters the Masks field holds
    static constexpr int kMaskLength = 4;  // characters of a new mask
    static const QString kWrongLength;
    static const QString kTooLong;

    explicit CartMaskEditor(DbTable* categories = nullptr) : table_(categories) {}
    void setTable(DbTable* categories) { table_ = categories; }
    DbTable* table() const { return table_; }

    // The masks in a stored text: "," separates them; a mask that begins with a
    // double quote runs to the next double quote (commas included) and loses both
    // quotes; empty masks are dropped; nothing is trimmed. Only the first 255
    // characters count.
    static QStringList Split(const QString& stored);
    static QString Join(const QStringList& masks);
    // Where `mask` goes in the sorted list `masks` (after masks that sort equal).
    static int SortedPosition(const QStringList& masks, const QString& mask);

    // Fills the list from the current row (empty when there is none).
    void Reload();
    const QStringList& Masks() const { return masks_; }

    // A new mask of exactly four characters, taken as typed (duplicates allowed),
    // placed in sorted order; then the list is saved.
    Result Add(const QString& mask, ShownText& message);
    // The mask at `index` becomes `mask` (any length) in the same place; saved.
    Result Replace(int index, const QString& mask, ShownText& message);
    // The mask at `index` goes; saved.
    Result Remove(int index, ShownText& message);
    // Writes the list into the current row: edit, set Masks, post. After a failed
    // post the row stays in edit, its other unposted changes kept.
    Result Save(ShownText& message);

private:
    Result change(const QStringList& masks, ShownText& message);

    DbTable* table_;
    QStringList masks_;
};
