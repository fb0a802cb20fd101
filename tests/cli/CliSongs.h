#pragma once
// Songs put straight into the program's database, as another client would.
#include "platform/db/cursor/DbTable.h"
#include "support/DbTestServer.h"

#include <QStringList>
#include <QVector>
#include <gtest/gtest.h>

// Each song is {cart number, title, artist}, with its note (Misc) when it has a fourth.
inline void AddSongs(const QString& server, const QVector<QStringList>& songs) {
    dbtest::ServerSession session(server, QStringLiteral("Qvorda"));
    ASSERT_TRUE(session.ok()) << session.error().toStdString();
    DbDatabase db(&session.session, session.alias(), QStringLiteral("Master"));
    ASSERT_TRUE(db.setActive(true));
    DbTable music(&db, QStringLiteral("Music"));
    ASSERT_TRUE(music.open());
    ASSERT_TRUE(db.startTransaction());
    for (const QStringList& s : songs) {
        ASSERT_TRUE(music.append());
        music.setFieldText("CartNo", s[0]);
        music.setFieldText("Title", s[1]);
        music.setFieldText("Artist", s[2]);
        if (s.size() > 3)
            music.setFieldText("Misc", s[3]);
        ASSERT_TRUE(music.post()) << music.lastError().toStdString();
    }
    ASSERT_TRUE(db.commit());
}
