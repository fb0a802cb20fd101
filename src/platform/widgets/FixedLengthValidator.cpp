/*
 * Grades an entry by its length once capitalised, and words the refusal for one left short.
 */
#include "FixedLengthValidator.h"

QValidator::State FixedLengthValidator::validate(QString& input, int& position) const {
    Q_UNUSED(position);
    // Capitals come before the length test because they can lengthen the text: ß becomes SS.
    input = input.toUpper();
    if (input.size() > length_)
        return Invalid;
    return input.size() == length_ ? Acceptable : Intermediate;
}

QString FixedLengthValidator::refusal(const QString& fieldName) const {
    return QStringLiteral("Invalid input value: %1 takes exactly %2 characters, blanks included. "
                          "Complete the entry or cancel the change.")
        .arg(fieldName)
        .arg(length_);
}
