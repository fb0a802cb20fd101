#pragma once
#include <QIcon>
#include <QList>
#include <QStringList>
#include <QWidget>
#include <functional>

class DBEdit;
class DBGrid;
class DBNavigator;
class DBRecordCountLabel;
class QAction;
class QGroupBox;
class QLabel;
class QMenu;
class SkinColours;
class TDMQXClient;
class TIniEditor;

// The "Music Data" tab: the music grid with its navigator, the current song's edits
// and record count, the grid's pop-up menu and the two finders. Everything is bound
// to the data module's music edit cursor. The main window's handlers delegate here.
class MusicPage : public QWidget {
    Q_OBJECT
public:
    explicit MusicPage(TDMQXClient* dataModule, QWidget* parent = nullptr);

    // --- controls ---
    DBGrid* wwDBGridMusic;
    DBNavigator* wwDBNavigator1;
    QGroupBox* GBMusicRecord;
    QLabel* LabelCartNo;
    QLabel* LabelTitle;
    QLabel* LabelArtist;
    QLabel* LabelMisc;
    DBEdit* wwDBCartNo;
    DBEdit* wwDBTitle;
    DBEdit* wwDBArtist;
    DBEdit* wwDBMisc;
    DBRecordCountLabel* abcDBRecordCount1;
    QMenu* GridPopupMenu;
    QAction* puMnuFieldSelect;
    QAction* puMnuExportData;
    QAction* puMnuHistory;
    // Image 0 marks the title of the column the grid is sorted by.
    QList<QIcon> ImageListGridTitle;

    // --- operations of the main window ---
    // The finders: the song picked becomes the grid's current song.
    void SearchMusic();
    void LocateMusic();
    // The changes of the current song, with their revert.
    void ShowHistory();
    // Lets the user choose the grid's columns.
    void SelectGridFields();
    void GridPopupMenuPopup();
    // The grid's columns from and to the settings file.
    void LoadLayout(const TIniEditor& ini);
    void SaveLayout(TIniEditor& ini) const;
    // Turns the controls that read the server (grid, navigator, record count) off
    // while the connection is lost, and on again; the edits follow the connection
    // themselves, read-only with what they hold.
    void SetServerControlsEnabled(bool enabled);
    // Colours of the grid's titles and the record edits for the current look.
    void ApplySkinColours(const SkinColours& colours);

    // --- handlers ---
    void wwDBGridMusicTitleButtonClick(const QString& fieldName);
    void wwDBGridMusicCalcTitleImage();

    // The grid's field list: one entry per shown column ("Title\t70\tTitle\t").
    const QStringList& fieldList() const { return fieldList_; }
    void setFieldList(const QStringList& entries);

signals:
    // "Export Data" was chosen from the grid's pop-up menu.
    void exportDataRequested();

private:
    // What a screen reader calls the controls that show no caption of their own.
    void nameForScreenReaders();
    void createGrid();
    void createNavigator();
    void createRecordBox();
    bool connected() const;
    void runFinder(const std::function<bool()>& finder);
    void applyFieldList();
    void onColumnResized(int column, int chars);

    TDMQXClient* dataModule_;
    QStringList fieldList_;
};
