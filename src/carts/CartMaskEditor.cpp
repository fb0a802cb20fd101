/*
 * Turns the Masks text of a category row into a sorted list and back, one change at a time. Reload
 * splits the text; Add, Replace and Remove each alter a copy of the list and pass it to change,
 * which checks its joined length, adopts it and calls Save. Call Reload after moving to another
 * row, because Save writes the held list to whichever row is current.
 */
#include "CartMaskEditor.h"

#include "platform/db/cursor/DbTable.h"

namespace {
const QString kMasksField = QStringLiteral("Masks");
const char* const kWrongLengthSource =
    QT_TRANSLATE_NOOP("CartMaskEditor", "Mask must be 4 characters long!");
const char* const kTooLongSource = QT_TRANSLATE_NOOP(
    "CartMaskEditor", "The masks do not fit: a category holds at most 255 characters of masks, "
                      "commas included. Delete a mask before adding another.");
} // namespace

const QString CartMaskEditor::kWrongLength = QString::fromUtf8(kWrongLengthSource);
const QString CartMaskEditor::kTooLong = QString::fromUtf8(kTooLongSource);

// The stored text "a,b"c,,dd gives two masks, a,bc and dd: the quoted comma stays, the c after the
// closing quote is appended, and the empty mask between the commas is dropped.
QStringList CartMaskEditor::Split(const QString& stored) {
    const QString text = stored.left(kFieldSize);
    QStringList masks;
    int i = 0;
    while (i < text.size()) {
        QString mask;
        if (text[i] == QLatin1Char('"')) {
            const int close = text.indexOf(QLatin1Char('"'), i + 1);
            // Without a closing quote the mask takes the rest of the text. i then ends up past the
            // end, where indexOf finds no comma and mid adds nothing.
            const int end = close < 0 ? int(text.size()) : close;
            mask = text.mid(i + 1, end - i - 1);
            i = end + 1;
            // Whatever follows the closing quote up to the next comma belongs to it.
            const int comma = text.indexOf(QLatin1Char(','), i);
            const int stop = comma < 0 ? int(text.size()) : comma;
            mask += text.mid(i, stop - i);
            i = stop + 1;
        } else {
            const int comma = text.indexOf(QLatin1Char(','), i);
            const int stop = comma < 0 ? int(text.size()) : comma;
            mask = text.mid(i, stop - i);
            i = stop + 1;
        }
        if (!mask.isEmpty())
            masks.append(mask);
    }
    return masks;
}

QString CartMaskEditor::Join(const QStringList& masks) {
    return masks.join(QLatin1Char(','));
}

// Stops at the first larger mask, so the list must already be in order. Case is ignored: Ab goes
// to position 2 in ab, AB, cd.
int CartMaskEditor::SortedPosition(const QStringList& masks, const QString& mask) {
    int at = 0;
    while (at < masks.size() && QString::compare(masks[at], mask, Qt::CaseInsensitive) <= 0)
        ++at;
    return at;
}

void CartMaskEditor::Reload() {
    masks_.clear();
    if (!table_ || !table_->isActive() || table_->isEmpty())
        return;
    for (const QString& mask : Split(table_->fieldText(kMasksField)))
        masks_.insert(SortedPosition(masks_, mask), mask);
}

CartMaskEditor::Result CartMaskEditor::Add(const QString& mask, ShownText& message) {
    if (mask.size() != kMaskLength) {
        message = ShownText::worded("CartMaskEditor", kWrongLengthSource);
        return Result::Refused;
    }
    QStringList masks = masks_;
    masks.insert(SortedPosition(masks, mask), mask);
    return change(masks, message);
}

CartMaskEditor::Result CartMaskEditor::Replace(int index, const QString& mask, ShownText& message) {
    // An index outside the list is refused with message left as it was.
    if (index < 0 || index >= masks_.size())
        return Result::Refused;
    QStringList masks = masks_;
    masks[index] = mask;
    return change(masks, message);
}

CartMaskEditor::Result CartMaskEditor::Remove(int index, ShownText& message) {
    if (index < 0 || index >= masks_.size())
        return Result::Refused;
    QStringList masks = masks_;
    masks.removeAt(index);
    return change(masks, message);
}

// A list whose stored text would not fit is refused whole: cutting it to the
// field's size would lose masks without a word.
CartMaskEditor::Result CartMaskEditor::change(const QStringList& masks, ShownText& message) {
    // The commas count too: 51 masks of four characters take 204 + 50 = 254 and fit, while a 52nd
    // makes 259 and is refused.
    if (Join(masks).size() > kFieldSize) {
        message = ShownText::worded("CartMaskEditor", kTooLongSource);
        return Result::Refused;
    }
    // Adopted before saving, so after a failed post the list still matches the row left in edit.
    masks_ = masks;
    return Save(message);
}

CartMaskEditor::Result CartMaskEditor::Save(ShownText& message) {
    if (!table_) {
        message = ShownText::worded(
            "CartMaskEditor", QT_TRANSLATE_NOOP("CartMaskEditor", "No category table is open."));
        return Result::Failed;
    }
    const QString joined = Join(masks_);
    if (joined.size() > kFieldSize) {
        message = ShownText::worded("CartMaskEditor", kTooLongSource);
        return Result::Refused;
    }
    if (!table_->edit() || !table_->setFieldText(kMasksField, joined) || !table_->post()) {
        // The row stays in edit with the new list and whatever else was typed into
        // it, so nothing is lost; the user posts it again or cancels it.
        message = table_->lastReport();
        return Result::Failed;
    }
    return Result::Done;
}
