#pragma once
#include <QDialog>
#include <QStringList>
#include <QVector>
#include <functional>

class QLabel;
class QPushButton;
class QTableWidget;

// One run as the history window lists it: its cells in the order of the columns.
struct LibraryHistoryRow {
    qint64 run = 0;
    QStringList cells;
};

// Maintenance > "Library History...": the runs on the library, newest first, with
// their counts and who ran them, and "Restore" for the one selected. The window only
// shows and asks; what the buttons do is the command's that opens it.
class TfrmLibraryHistory : public QDialog {
    Q_OBJECT
public:
    struct Actions {
        // Reads the rows again; false (reported) when they cannot be read.
        std::function<bool(QVector<LibraryHistoryRow>&)> read;
        // Restores the library to before `run`; true when a restore ran (and is listed
        // now), whether or not it restored.
        std::function<bool(qint64 run)> restore;
    };

    TfrmLibraryHistory(QStringList columns, Actions actions, QWidget* parent = nullptr);

    QLabel* LabelRuns;
    QTableWidget* GridRuns;
    QPushButton* BtnRestore;
    QPushButton* BtnRefresh;
    QPushButton* BtnClose;

    // Shows the rows (the selection stays on the same run where it is still listed).
    void ShowRows(const QVector<LibraryHistoryRow>& rows);
    // The selected run, or 0.
    qint64 SelectedRun() const;

    void BtnRestoreClick();
    void BtnRefreshClick();

    // The window stays while a restore works (it lets window messages through).
    void done(int result) override;

private:
    void SelectionChanged();
    void FitToColumns();

    QStringList columns_;
    Actions actions_;
    QVector<LibraryHistoryRow> rows_;
    bool restoring_ = false;
};
