#pragma once
// What a screen reader finds in a window: the controls it would name by glyphs or
// not at all.
#include <QStringList>

class QObject;

// The interactive controls (buttons, edits, lists, tables, tabs, menu items, texts
// that take the focus, ...) in
// the accessible tree under `root`, visible or not, whose name holds no word (no two
// letters in a row): one line each, "role 'name' at path". The items of tables, lists
// and trees are data, and a combo box's list is its own: they are not walked.
QStringList UnnamedControls(QObject* root);
