#pragma once
#include <QString>

// The program's folder: where the event log, the import log and the embedded
// databases live. SettingsFolder() is where "qxClient.ini" lives.
//
// - QXCLIENT_HOME names both when it is set (tests, several installs side by side).
// - An installed program (its folder is not writable by this user, or it sits in
//   <prefix>/bin beside <prefix>/share/qxclient, as the package and "cmake --install"
//   lay it out) keeps its data in the user's data folder (~/.local/share/qxClient)
//   and its settings in the user's config folder (~/.config/qxClient); both are
//   created on first use.
// - A portable copy keeps everything beside the executable.
// Every result ends with a '/'.
QString ProgramFolder();
QString SettingsFolder();

// The full path of the running executable.
QString ExecutablePath();

// <prefix>/share/qxclient of an installed program (the help file lives there), for
// the executable in <prefix>/bin; no '/' at the end. It need not exist.
QString InstalledDataFolder();

// What decides where the program keeps its files, gathered so that the rule can be
// checked on its own.
struct ProgramFolderFacts {
    QString home;             // QXCLIENT_HOME, empty when unset
    QString executableFolder; // the executable's folder
    bool executableFolderWritable = false;
    bool installedLayout = false; // InstalledDataFolder() exists
    QString userDataFolder;       // the user's standard data folder for this program
    QString userConfigFolder;     // the user's standard config folder for this program
};

struct ProgramFolders {
    QString data;     // the program's folder
    QString settings; // where "qxClient.ini" lives
};

// The folders the facts lead to, each cleaned and ending with a '/'.
ProgramFolders ChooseProgramFolders(const ProgramFolderFacts& facts);
