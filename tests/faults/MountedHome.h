#pragma once
// A program folder on a small file system of its own (a tmpfs the test mounts), that
// the test can fill up or make read-only, while the embedded databases in its "db"
// folder stay writable (a folder of the ordinary disk mounted there). Mounting needs
// root, which the CI has; elsewhere skipReason() says why the test cannot run.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <unistd.h>

class MountedHome {
public:
    explicit MountedHome(const QString& size = QStringLiteral("256k"))
        : previous_(qgetenv("QXCLIENT_HOME")),
          hadPrevious_(qEnvironmentVariableIsSet("QXCLIENT_HOME")) {
        if (::geteuid() != 0) {
            reason_ = "mounting a file system for the program folder needs root";
            return;
        }
        if (!mount({"-t", "tmpfs", "-o", "size=" + size + ",mode=755", "qxhome", home_.path()})) {
            reason_ = "cannot mount a tmpfs here";
            return;
        }
        homeMounted_ = true;
        if (!QDir(home_.path()).mkdir(QStringLiteral("db")) ||
            !mount({"--bind", databases_.path(), dbFolder()})) {
            reason_ = "cannot mount a folder for the databases";
            return;
        }
        dbMounted_ = true;
        qputenv("QXCLIENT_HOME", home_.path().toLocal8Bit());
    }
    ~MountedHome() {
        if (dbMounted_)
            QProcess::execute(QStringLiteral("umount"), {dbFolder()});
        if (homeMounted_)
            QProcess::execute(QStringLiteral("umount"), {home_.path()});
        if (hadPrevious_)
            qputenv("QXCLIENT_HOME", previous_);
        else
            qunsetenv("QXCLIENT_HOME");
    }
    MountedHome(const MountedHome&) = delete;
    MountedHome& operator=(const MountedHome&) = delete;

    const char* skipReason() const { return dbMounted_ ? nullptr : reason_; }
    QString file(const QString& name) const { return home_.filePath(name); }
    QString dbFolder() const { return home_.filePath(QStringLiteral("db")); }
    // A folder on the ordinary disk, for files the test brings along.
    QString outside(const QString& name) const { return files_.filePath(name); }

    // Nothing in the program folder can be changed from now on, by root neither.
    bool makeReadOnly() { return mount({"-o", "remount,ro", home_.path()}); }
    // Fills the program folder's file system to its last byte.
    void fill() {
        QFile filler(file(QStringLiteral("filler")));
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return;
        for (const int size : {4096, 512, 1}) {
            const QByteArray block(size, 'x');
            while (filler.write(block) == block.size()) {
            }
        }
    }

private:
    static bool mount(const QStringList& args) {
        return QProcess::execute(QStringLiteral("mount"), args) == 0;
    }

    QTemporaryDir home_;
    QTemporaryDir databases_;
    QTemporaryDir files_;
    QByteArray previous_;
    bool hadPrevious_;
    bool homeMounted_ = false;
    bool dbMounted_ = false;
    const char* reason_ = "";
};
