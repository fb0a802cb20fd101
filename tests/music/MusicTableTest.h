#pragma once
// A music table open on its cart-number index in a fresh database of either engine,
// with songs stored as a user's edits would store them.
#include "platform/widgets/WidgetTestDb.h"

#include <QString>
#include <QVector>

namespace musictest {

struct Song {
    QString cart, title, artist, misc;
};

class MusicTableTest : public widgettest::DataControlTest {
protected:
    void SetUp() override {
        DataControlTest::SetUp();
        if (setUpStopped())
            return;
        music = std::make_unique<DbTable>(db.get(), QStringLiteral("Music"));
        music->setIndexName(QStringLiteral("CartIdx"));
        ASSERT_TRUE(music->open()) << music->lastError().toStdString();
    }

    void store(const QVector<Song>& songs) {
        ASSERT_TRUE(db->startTransaction());
        for (const Song& s : songs) {
            ASSERT_TRUE(music->append());
            music->setFieldText("CartNo", s.cart);
            music->setFieldText("Title", s.title);
            music->setFieldText("Artist", s.artist);
            music->setFieldText("Misc", s.misc);
            ASSERT_TRUE(music->post()) << music->lastError().toStdString();
        }
        ASSERT_TRUE(db->commit());
        ASSERT_TRUE(music->first());
    }

    std::unique_ptr<DbTable> music;
};

} // namespace musictest
