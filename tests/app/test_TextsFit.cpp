// Every caption shows whole: the main window and each of the program's dialogs, in
// the plain look and in every skin, at the usual font size and at twice it (a large
// desktop font), in English and in German (the longest of the window's languages),
// and the music grid's cart column with its widest value. ctest runs
// these cases once more on a screen scaled by two (QT_SCALE_FACTOR=2).
#include "InLanguage.h"
#include "ProgramDialogs.h"
#include "StudioWindow.h"
#include "support/CloseTestWindow.h"

#include <QAbstractButton>
#include <QDialog>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QRegularExpression>
#include <QStyle>
#include <QStyledItemDelegate>

#include <functional>

namespace {

// The plain look, then each built-in skin.
struct Look {
    int skin; // -1: skinning off
    int scale;
};

QString LookName(const Look& look) {
    const QString skin =
        look.skin < 0 ? QStringLiteral("plain") : SkinEngine::skins()[look.skin].menuName;
    return QStringLiteral("%1 x%2, screen x%3")
        .arg(skin)
        .arg(look.scale)
        .arg(qApp->devicePixelRatio());
}

QVector<Look> AllLooks() {
    QVector<Look> looks;
    for (int scale : {1, 2})
        for (int skin = -1; skin < SkinEngine::skins().size(); ++skin)
            looks.append({skin, scale});
    return looks;
}

// The buttons and labels of a window that show less than their text: narrower than
// their size hint, or, for a label that wraps, lower than its lines.
QStringList CutTexts(QWidget* top) {
    QApplication::processEvents();
    QStringList cut;
    auto check = [&](QWidget* widget, const QString& text, bool wraps) {
        if (!widget->isVisibleTo(top))
            return;
        const int needed =
            wraps ? widget->heightForWidth(widget->width()) : widget->sizeHint().width();
        const int has = wraps ? widget->height() : widget->width();
        if (has < needed)
            cut << QStringLiteral("%1 %2 \"%3\": %4 px %5, needs %6")
                       .arg(QString::fromLatin1(widget->metaObject()->className()),
                            widget->objectName(), text)
                       .arg(has)
                       .arg(wraps ? QStringLiteral("high") : QStringLiteral("wide"))
                       .arg(needed);
    };
    for (QAbstractButton* button : top->findChildren<QAbstractButton*>())
        check(button, button->text(), false);
    for (QLabel* label : top->findChildren<QLabel*>()) {
        check(label, label->text(), label->wordWrap());
        // A wrapping label breaks between words only: its longest word must fit.
        if (!label->wordWrap() || !label->isVisibleTo(top) || Qt::mightBeRichText(label->text()))
            continue;
        int longest = 0;
        for (const QString& word : label->text().split(QRegularExpression(QStringLiteral("\\s+"))))
            longest = std::max(longest, label->fontMetrics().horizontalAdvance(word));
        if (longest > label->contentsRect().width())
            cut << QStringLiteral("QLabel %1 \"%2\": %3 px wide, a word needs %4")
                       .arg(label->objectName(), label->text())
                       .arg(label->contentsRect().width())
                       .arg(longest);
    }
    return cut;
}

class TextsFitTest : public StudioWindowTest {
protected:
    ~TextsFitTest() override { restorePlainLook(); }

    // The main window opened again in a look: the skin chosen in its settings, and
    // the application's font at the look's scale.
    void openIn(const Look& look) {
        look_ = look;
        errors.reset();
        CloseTestWindow(window);
        restorePlainLook(); // what the window takes for the plain look
        TztIniFile ini(home.file(QStringLiteral("qxClient.ini")));
        ini.WriteBool(QStringLiteral("MainUI"), QStringLiteral("Skinned"), look.skin >= 0);
        ini.WriteInteger(QStringLiteral("MainUI"), QStringLiteral("SkinIdx"),
                         std::max(look.skin, 0));
        QFont font = plainFont_;
        font.setPointSizeF(plainFont_.pointSizeF() * look.scale);
        QApplication::setFont(font);
        openWindow();
        errors = std::make_unique<ReportedErrors>();
    }

    void reportCut(const QString& name, QWidget* top) {
        const QStringList cut = CutTexts(top);
        EXPECT_TRUE(cut.isEmpty()) << LookName(look_).toStdString() << ", " << name.toStdString()
                                   << ":\n  " << cut.join(QStringLiteral("\n  ")).toStdString();
    }

    // The main window's tabs and each of the program's dialogs, in every look.
    void checkEveryLook() {
        const QString textFile = home.file(QStringLiteral("songs.txt"));
        WriteTextSongFile(textFile);
        for (const Look& look : AllLooks()) {
            openIn(look);
            for (int tab = 0; tab < window->cxPageControlMain->count(); ++tab) {
                showTab(tab);
                reportCut(QStringLiteral("main window, ") + window->cxPageControlMain->tabText(tab),
                          window.get());
            }
            VisitProgramDialogs(
                window.get(), textFile,
                [this](const QString& name, QWidget* dialog) { reportCut(name, dialog); });
        }
    }

private:
    // The application's look before any window painted it.
    void restorePlainLook() {
        qApp->setStyleSheet(plainSheet_);
        QApplication::setStyle(plainStyle_);
        QApplication::setPalette(plainPalette_);
        QApplication::setFont(plainFont_);
    }

    Look look_{};
    QFont plainFont_ = QApplication::font();
    QString plainStyle_ = QApplication::style()->name();
    QPalette plainPalette_ = QApplication::palette();
    QString plainSheet_ = qApp->styleSheet();
};

TEST_P(TextsFitTest, ButtonsAndLabelsShowTheirWholeTextInEveryLook) {
    if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR")) { // the platform honours it
        EXPECT_EQ(qApp->devicePixelRatio(), qEnvironmentVariable("QT_SCALE_FACTOR").toDouble());
    }
    checkEveryLook();
}

// German has the longest texts of the window's languages.
TEST_P(TextsFitTest, ButtonsAndLabelsShowTheirWholeGermanTextInEveryLook) {
    const InLanguage german(home.file(QStringLiteral("qxClient.ini")), QStringLiteral("de"));
    ASSERT_EQ(german.installed, QStringLiteral("de"));
    checkEveryLook();
}

// A cart number of four of the widest letters shows whole in the music grid's cart
// column at the width stored for it, and so does the column's title.
TEST_P(TextsFitTest, TheCartColumnShowsFourWideLettersInEveryLook) {
    {
        std::unique_ptr<DbTable> music = otherCursor(QStringLiteral("Music"));
        ASSERT_TRUE(music->append());
        music->setFieldText(QStringLiteral("CartNo"), QStringLiteral("WWWW"));
        music->setFieldText(QStringLiteral("Title"), QStringLiteral("Widest"));
        ASSERT_TRUE(music->post()) << music->lastError().toStdString();
    }
    for (const Look& look : AllLooks()) {
        openIn(look);
        showTab(1);
        DBGrid* grid = window->MusicDataPage->wwDBGridMusic;
        const int cart = grid->columnOf(QStringLiteral("CartNo"));
        ASSERT_GE(cart, 0);
        EXPECT_TRUE(
            window->MusicDataPage->fieldList().contains(QStringLiteral("CartNo\t4\tCartNo\t")));
        grid->setFocus();
        press(Qt::Key_End, Qt::ControlModifier);
        QTableView* view = grid->view();
        QModelIndex cell;
        for (int row = 0; row < grid->model().rowCount(); ++row)
            if (grid->model().index(row, cart).data().toString() == QLatin1String("WWWW"))
                cell = grid->model().index(row, cart);
        ASSERT_TRUE(cell.isValid()) << "the last song is not on the screen";

        // What the cell's text and its margins need, on one line, and what the title needs.
        QStyleOptionViewItem option;
        option.initFrom(view);
        option.font = view->font();
        option.fontMetrics = view->fontMetrics();
        const QSize text = view->itemDelegateForIndex(cell)->sizeHint(option, cell);
        const int line = view->showGrid() ? 1 : 0;
        EXPECT_GE(view->visualRect(cell).width(), text.width() + line)
            << LookName(look).toStdString();
        QHeaderView* titles = view->horizontalHeader();
        EXPECT_GE(titles->sectionSize(cart), titles->sectionSizeHint(cart))
            << LookName(look).toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Embedded, TextsFitTest, ::testing::Values(dbtest::Engine::Embedded));

} // namespace
