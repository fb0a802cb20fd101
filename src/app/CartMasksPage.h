#pragma once
#include "carts/CartMaskEditor.h"

#include <QColor>
#include <QWidget>

class DBDateTimePicker;
class QAction;
class DBEdit;
class DBGrid;
class DBNavigator;
class QFrame;
class QGroupBox;
class QLabel;
class QListWidget;
class QMenu;
class QPushButton;
class SkinColours;
class TDMQXClient;

// The "Cart Masks / Messages" tab: the cart categories with their masks, and the
// messages of the selected category. Grids, navigators, edits and pickers are
// bound to the data module's DSCartCat and DSMsg; the masks of the current
// category are shown sorted in LBMasks and changed with the three buttons.
//
// The main window's handlers delegate here: WM_DM_NOTIFY to ReloadMasks, the
// connection loss to SetServerControlsEnabled. A category row that cannot be written
// (lost connection, changed by another user) is reported through the program's
// error channel (ReportError) and stays in edit, nothing typed into it lost.
class CartMasksPage : public QWidget {
    Q_OBJECT
public:
    explicit CartMasksPage(TDMQXClient* dataModule = nullptr, QWidget* parent = nullptr);

    // Binds every control to the data module's data sources (nullptr unbinds).
    void bind(TDMQXClient* dataModule);

    // --- controls ---
    QGroupBox* GBCategories;
    QLabel* Label5;
    QLabel* LabelCatMask;
    DBGrid* DBGrid1;
    DBNavigator* DBNavigator1;
    QFrame* PanelCatMasks;
    QListWidget* LBMasks;
    QPushButton* abcAddMask;
    QPushButton* abcEditMask;
    QPushButton* abcDelMask;
    QGroupBox* GBMessages;
    QLabel* Label9;
    QLabel* LabelMsgLines;
    DBGrid* DBGrid2;
    DBNavigator* DBNavigator2;
    QFrame* PanelMsgLines;
    DBEdit* DBEdit1;
    DBEdit* DBEdit2;
    DBEdit* DBEdit3;
    QLabel* LabelBegDate;
    QLabel* LabelEndDate;
    DBDateTimePicker* wwDBDateTimePicker1;
    DBDateTimePicker* wwDBDateTimePicker2;
    QMenu* CatGridPopupMenu; // the categories grid's pop-up menu
    QAction* puMnuCatHistory;

    // --- operations of the main window ---
    // WM_DM_NOTIFY: with code 1, fills LBMasks from the current category row.
    void ReloadMasks(int code);
    // Writes LBMasks back into the current category row.
    void SaveMasks();
    void abcAddMaskClick();
    void abcEditMaskClick();
    void abcDelMaskClick();
    // The changes of the current category, with their revert.
    void ShowHistory();
    // Turns the grids and navigators off while the connection is lost, and on
    // again; the edits and pickers follow the connection themselves, read-only with
    // what they hold.
    void SetServerControlsEnabled(bool enabled);
    // Turns the buttons that change the masks off while the library cannot be written.
    void SetMasksWritable(bool writable);
    // The grids' single columns take the grids' full width; the labels of the
    // panels stand 5 px from the panels' left edges.
    void FormResize();
    // Colours of the edits, pickers and the grids' fixed cells for the current look.
    void ApplySkinColours(const SkinColours& colours);

    const CartMaskEditor& masks() const { return editor_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createCategories();
    void createMessages();
    // What a screen reader calls the controls that show no caption of their own.
    void nameForScreenReaders();
    bool connected() const;
    void showMasks();
    // Shows a refusal, or raises a failure for the general error handler.
    void handle(CartMaskEditor::Result result, const ShownText& message);

    TDMQXClient* dataModule_ = nullptr;
    CartMaskEditor editor_;
};
