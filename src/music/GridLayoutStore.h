#pragma once
#include <QString>
#include <QStringList>

class TIniEditor;

// Keeps a grid's field list in one section of the settings file: one key per column
// in display order, the key the field name and the value the rest of the entry with
// ";;" in place of each tab ("70;;Title;;").
class GridLayoutStore {
public:
    explicit GridLayoutStore(const QString& section) : section_(section) {}

    const QString& section() const { return section_; }

    // Replaces `entries` with the stored list. An empty section leaves them as they
    // are. A value without ";;" leaves them as they are too, and gives false with
    // the text for the user.
    bool load(const TIniEditor& ini, QStringList& entries, QString& error) const;
    // Rewrites the section from `entries`; an empty list writes nothing, so the layout
    // stored before stays.
    void save(TIniEditor& ini, const QStringList& entries) const;

private:
    QString section_;
};

// The section of the music grid's layout.
inline const QString kMusicGridSection = QStringLiteral("MusicEditGrid");
