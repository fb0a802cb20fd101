#pragma once
#include <QStringList>

// qxcli [--server NAME] export --format html|sylk|csv|txt [--title TEXT] [--headings]
// [--recno] [--fields F1,F2,...] [--sort FIELD] [--raw] --out FILE|-: writes the music
// table as the grid's export does ("-" is standard output). --raw leaves out the
// guard (an apostrophe, in HTML a text mark) on a value a spreadsheet would take for
// a formula. The fields default to the grid layout stored in the settings
// file, else all four; the order to the cart number. Exit code 0 on success, 1 when
// the table cannot be read, 2 when the arguments are wrong or the file cannot be
// written (the reason on standard error).
int RunExportCommand(const QStringList& args);
