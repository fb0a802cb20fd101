#pragma once
#include "music/TextImportOptions.h"
#include "platform/os/ShownText.h"
#include <QCoreApplication>

#include <QPointer>
#include <functional>

class MusicPage;
struct MusicImportStats;
class QFileDialog;
class QWidget;
class TDMQXClient;

// File > Import Music: the music system and the file are chosen, the choice is
// remembered, the music grid is let go while the import runs, the import log is
// saved and offered when errors were counted, and what the import did is told.
class MusicImportCommand {
    Q_DECLARE_TR_FUNCTIONS(MusicImportCommand)

public:
    struct Context {
        QWidget* owner = nullptr;          // the main window
        TDMQXClient* dataModule = nullptr; // settings and the music grid's data set
        MusicPage* page = nullptr;         // the music grid
        QFileDialog* openDialog = nullptr; // OpenMusicDialog
        bool skinActive = false;           // the skin engine is on
        std::function<void(bool)> busy;    // a music command starts or ends
        // What a finished command did, for the status line and the event log.
        std::function<void(const ShownText&)> tell;
    };

    explicit MusicImportCommand(Context context) : c_(std::move(context)) {}

    // The whole command (ImportMusicFile).
    void ImportMusicFile();

    // "Imported FILE: N read, A added, U updated, R refused".
    static ShownText ImportedText(const QString& fileName, const MusicImportStats& stats);

private:
    bool ChooseSystem(int& system);
    bool ChooseFile(int system, QString& fileName);
    // How a text file is read: the window, preset with what was kept for files of its
    // name; the choices are kept again on OK.
    bool ChooseTextOptions(const QString& fileName, TextImportOptions& options);
    void RunImport(const QString& fileName, int system, const TextImportOptions& options);

    Context c_;
};
