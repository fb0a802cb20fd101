// The music grid's layout in the settings file: the stored form, the round trip, and
// the rules for an empty list, an empty section and a damaged value.
#include "music/GridFieldList.h"
#include "music/GridLayoutStore.h"
#include "settings/EasyIni.h"
#include "support/TempHome.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

class GridLayoutStoreTest : public testing::Test {
protected:
    GridLayoutStoreTest() {
        ini.SetFileLocation(TIniEditor::PathInFileName);
        ini.SetFileName(home.file("qxClient.ini"));
    }

    QString fileText() const {
        QFile file(ini.FilePath());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    TempHome home;
    TIniEditor ini;
    GridLayoutStore store{kMusicGridSection};
};

} // namespace

TEST_F(GridLayoutStoreTest, SavesOneKeyPerColumnAndLoadsTheSameList) {
    const QStringList saved{"Title\t25\tSong\t", "CartNo\t4\tCartNo\tF\t", "Misc\t70\tMisc\t"};
    store.save(ini, saved);
    EXPECT_EQ(ini.ReadStr("MusicEditGrid", "Title", ""), "25;;Song;;");
    EXPECT_EQ(ini.ReadStr("MusicEditGrid", "CartNo", ""), "4;;CartNo;;F;;");
    QStringList keys;
    ini.ReadSection("MusicEditGrid", keys);
    EXPECT_EQ(keys, QStringList({"Title", "CartNo", "Misc"}));

    QStringList loaded = GridFieldList::musicDefault();
    QString error;
    ASSERT_TRUE(store.load(ini, loaded, error));
    EXPECT_EQ(loaded, saved);
}

TEST_F(GridLayoutStoreTest, SavingReplacesTheWholeSection) {
    store.save(ini, GridFieldList::musicDefault());
    store.save(ini, {"Artist\t70\tArtist\t"});
    QStringList keys;
    ini.ReadSection("MusicEditGrid", keys);
    EXPECT_EQ(keys, QStringList({"Artist"}));
}

// The layout is replaced with one rewrite: when the new list cannot be stored, the
// layout saved before stays whole instead of being erased and half rewritten.
TEST_F(GridLayoutStoreTest, ALayoutThatCannotBeStoredLeavesTheOldOneWhole) {
    const QStringList before = GridFieldList::musicDefault();
    store.save(ini, before);
    const QString text = fileText();
    store.save(ini, {"Artist\t70\tArtist\t", "Bad=Key\t70\tBad\t"});
    EXPECT_EQ(fileText(), text);
}

// With every field unticked the list is empty: the layout stored before stays, so the
// next start shows it again.
TEST_F(GridLayoutStoreTest, AnEmptyListWritesNothing) {
    const QStringList before{"Title\t70\tTitle\t"};
    store.save(ini, before);
    const QString text = fileText();
    store.save(ini, {});
    EXPECT_EQ(fileText(), text);
    QStringList loaded;
    QString error;
    ASSERT_TRUE(store.load(ini, loaded, error));
    EXPECT_EQ(loaded, before);
}

TEST_F(GridLayoutStoreTest, AnEmptySectionKeepsTheList) {
    ini.WriteStr("Other", "Key", "Value");
    QStringList list = GridFieldList::musicDefault();
    QString error;
    EXPECT_TRUE(store.load(ini, list, error));
    EXPECT_EQ(list, GridFieldList::musicDefault());
}

TEST_F(GridLayoutStoreTest, AValueWithoutDelimiterKeepsTheListTheGridHad) {
    ini.WriteStr("MusicEditGrid", "Title", "25;;Song;;");
    ini.WriteStr("MusicEditGrid", "Artist", "70 Artist");
    const QStringList had{"CartNo\t4\tCartNo\t"};
    QStringList list = had;
    QString error;
    EXPECT_FALSE(store.load(ini, list, error));
    EXPECT_EQ(error, "Key Delimiter Not Found");
    EXPECT_EQ(list, had);
}
