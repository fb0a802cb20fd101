/*
 * Builds, reads and edits the tab-separated entries that describe a grid's columns. entry() sets
 * the layout and the readers pick sections by position, a missing section reading as empty, so
 * short entries still work; applyChoices() uses both sides to turn ticked fields into a new list.
 */
#include "GridFieldList.h"

namespace {
const QChar kTab = QLatin1Char('\t');
} // namespace

namespace GridFieldList {

QString entry(const QString& fieldName, int width, const QString& title) {
    return fieldName + kTab + QString::number(width) + kTab + title + kTab;
}

QString fieldName(const QString& entry) {
    return entry.section(kTab, 0, 0);
}

int width(const QString& entry) {
    // A missing or non-numeric width becomes 0, which is what toInt() returns on failure.
    return entry.section(kTab, 1, 1).trimmed().toInt();
}

QString title(const QString& entry) {
    const QString text = entry.section(kTab, 2, 2);
    return text.isEmpty() ? fieldName(entry) : text;
}

bool readOnly(const QString& entry) {
    return entry.section(kTab, 3, 3).compare(QStringLiteral("T"), Qt::CaseInsensitive) == 0;
}

QString withWidth(const QString& entry, int width) {
    // split() keeps empty parts, so the closing tab and a read-only flag survive the join; an
    // entry of just "Title" gains a tab and the width.
    QStringList parts = entry.split(kTab);
    if (parts.size() < 2)
        parts.append(QString());
    parts[1] = QString::number(width);
    return parts.join(kTab);
}

QStringList musicDefault() {
    return {entry(QStringLiteral("CartNo"), 4, QStringLiteral("CartNo")),
            entry(QStringLiteral("Title"), 70, QStringLiteral("Title")),
            entry(QStringLiteral("Artist"), 70, QStringLiteral("Artist")),
            entry(QStringLiteral("Misc"), 70, QStringLiteral("Misc"))};
}

QVector<bool> shownFields(const QStringList& entries, const QStringList& fieldNames) {
    QVector<bool> shown(fieldNames.size(), false);
    for (const QString& e : entries) {
        const QString name = fieldName(e);
        for (qsizetype i = 0; i < fieldNames.size(); ++i)
            if (fieldNames[i].compare(name, Qt::CaseInsensitive) == 0)
                shown[i] = true;
    }
    return shown;
}

QStringList applyChoices(const QStringList& entries, const QVector<FieldChoice>& choices) {
    QStringList result = entries;
    for (const FieldChoice& choice : choices) {
        qsizetype at = -1;
        // Searches the list as changed so far, so a ticked name that comes twice finds the entry
        // added the first time. The search stops at the first match, so unticking leaves a second
        // entry of the same name in place.
        for (qsizetype i = 0; i < result.size() && at < 0; ++i)
            if (fieldName(result[i]) == choice.name)
                at = i;
        if (at >= 0) {
            if (!choice.checked)
                result.removeAt(at);
        } else if (choice.checked) {
            result.append(entry(choice.name, choice.displayWidth, choice.displayLabel));
        }
    }
    return result;
}

} // namespace GridFieldList
