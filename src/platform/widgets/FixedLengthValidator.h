#pragma once
#include <QValidator>

// An entry of exactly `length` characters of any kind, blanks included, with
// letters turned to capitals as they are typed (a cart number). A shorter entry is
// still being typed: a data-aware control refuses to write it into the record and
// says why with refusal().
class FixedLengthValidator : public QValidator {
    Q_OBJECT
public:
    explicit FixedLengthValidator(int length, QObject* parent = nullptr)
        : QValidator(parent), length_(length) {}

    int length() const { return length_; }
    State validate(QString& input, int& position) const override;
    void fixup(QString& input) const override { input = input.toUpper(); }

    // Why an incomplete entry of the field is not taken.
    QString refusal(const QString& fieldName) const;

private:
    int length_;
};
