#pragma once
#include <QCoreApplication>
#include <QString>
#include <functional>

class DbTable;
class QWidget;
class TIniEditor;

// The main window's whole-library commands: "Empty Music Database", "Proper-Case
// Music" and "Upper-Case Music". Each asks first, runs with a progress window on the
// music grid's table and reports failure; the case commands save their log as the
// import log file and offer it for viewing when errors occurred.
class MusicMaintenanceCommands {
    Q_DECLARE_TR_FUNCTIONS(MusicMaintenanceCommands)

public:
    struct Context {
        QWidget* owner = nullptr;                    // the main window
        std::function<void(const QString&)> showLog; // the log viewer on a file
        std::function<void(bool)> busy;              // a music command starts or ends
    };

    explicit MusicMaintenanceCommands(Context context) : c_(std::move(context)) {}

    void ConfirmEmptyMusic(DbTable& music);
    // mode 0: proper case, 1: upper case. The words kept by proper case come from `ini`.
    void CapitalizeMusic(int mode, DbTable& music, const TIniEditor& ini);

private:
    Context c_;
};
