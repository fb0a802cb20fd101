/*
 * Swaps one environment variable on construction and restores it on destruction, keeping
 * set-but-empty apart from unset.
 */
#include "TempHome.h"

TempHome::TempHome()
    : previous_(qgetenv("QXCLIENT_HOME")),
      hadPrevious_(qEnvironmentVariableIsSet("QXCLIENT_HOME")) {
    qputenv("QXCLIENT_HOME", dir_.path().toLocal8Bit());
}

TempHome::~TempHome() {
    if (hadPrevious_)
        qputenv("QXCLIENT_HOME", previous_);
    else
        qunsetenv("QXCLIENT_HOME");
}
