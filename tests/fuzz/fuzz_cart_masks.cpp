// The cart-mask tokens of a category's stored Masks text.
#include "FuzzInput.h"
#include "carts/CartMaskEditor.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString stored = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const QStringList masks = CartMaskEditor::Split(stored);
    qsizetype characters = 0;
    for (const QString& mask : masks) {
        FUZZ_CHECK(!mask.isEmpty());
        characters += mask.size();
    }
    FUZZ_CHECK(characters <= CartMaskEditor::kFieldSize);
    // Masks without separators or quotes come back unchanged from their stored text.
    QStringList plain;
    for (const QString& mask : masks)
        if (!mask.contains(QLatin1Char(',')) && !mask.startsWith(QLatin1Char('"')))
            plain.insert(CartMaskEditor::SortedPosition(plain, mask), mask);
    FUZZ_CHECK(CartMaskEditor::Split(CartMaskEditor::Join(plain)) == plain ||
               CartMaskEditor::Join(plain).size() > CartMaskEditor::kFieldSize);
    return 0;
}
