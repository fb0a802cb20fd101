#pragma once
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QStringList>

class IniFile;

// The settings store: typed reads and writes of one ini file. Every operation reads
// or rewrites the file at once; nothing is cached. Reads return their default when
// nothing usable is stored; writes that cannot be done (empty names, a file that
// cannot be written) do nothing and leave the file as it was.
class TIniEditor : public QObject {
    Q_OBJECT
    Q_PROPERTY(TFileLocation FileLocation READ FileLocation WRITE SetFileLocation)
    Q_PROPERTY(QString FileName READ FileName WRITE SetFileName)
    Q_PROPERTY(QString Version READ Version WRITE SetVersion STORED false)

public:
    // Where the file lies: the program's folder, the system's configuration folder,
    // or wherever FileName alone says.
    enum TFileLocation { ApplicationPath, WindowsPath, PathInFileName };
    Q_ENUM(TFileLocation)

    explicit TIniEditor(QObject* parent = nullptr);
    ~TIniEditor() override;

    TFileLocation FileLocation() const { return fileLocation_; }
    // Works out the base folder again, also when the value does not change.
    void SetFileLocation(TFileLocation location);
    QString FileName() const { return fileName_; }
    void SetFileName(const QString& name) { fileName_ = name; }
    QString Version() const { return QStringLiteral("2.03 - 06/01/2012"); }
    void SetVersion(const QString&) {}

    // The path every operation works on, from the base folder and FileName.
    QString FilePath() const;

    QString ReadStr(const QString& section, const QString& key, const QString& fallback) const;
    // A non-empty value is stored; an empty value removes the key, or with an empty
    // key the whole section.
    void WriteStr(const QString& section, const QString& key, const QString& value);
    // Replaces the whole section by these keys and values with one rewrite of the file.
    void WriteSection(const QString& section, const QList<QPair<QString, QString>>& entries);
    bool ReadBool(const QString& section, const QString& key, bool fallback) const;
    void WriteBool(const QString& section, const QString& key, bool value);
    qint32 ReadInt(const QString& section, const QString& key, qint32 fallback) const;
    void WriteInt(const QString& section, const QString& key, qint32 value);
    long double ReadReal(const QString& section, const QString& key, long double fallback) const;
    void WriteReal(const QString& section, const QString& key, long double value);
    double ReadFloat(const QString& section, const QString& key, double fallback) const;
    void WriteFloat(const QString& section, const QString& key, double value);
    QDateTime ReadDateTime(const QString& section, const QString& key,
                           const QDateTime& fallback) const;
    void WriteDateTime(const QString& section, const QString& key, const QDateTime& value);
    QChar ReadChar(const QString& section, const QString& key, QChar fallback) const;
    void WriteChar(const QString& section, const QString& key, QChar value);
    // Fills the list with the key names of the section, in file order.
    void ReadSection(const QString& section, QStringList& names) const;
    bool SectionExists(const QString& section) const;
    bool ValueExists(const QString& section, const QString& key) const;
    void EraseEntry(const QString& section, const QString& key);
    void EraseSection(const QString& section);

private:
    IniFile file() const;

    TFileLocation fileLocation_ = ApplicationPath;
    QString fileName_;
    QString baseFolder_; // set only by SetFileLocation
};
