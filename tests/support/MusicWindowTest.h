#pragma once
// The real main window on a fresh program folder and its embedded database, shown
// and connected, with the "Music Data" page in front.
#include "NothingHeld.h"
#include "TempHome.h"
#include "app/Main.h"
#include "data/DM_QXClient.h"

#include <QApplication>
#include <QTabWidget>
#include <gtest/gtest.h>
#include <memory>

class MusicWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        window = std::make_unique<TfrmMain>(QStringList{QStringLiteral("qxClient")});
        nothingheld::Watch(window.get());
        window->show();
        QApplication::processEvents();
        ASSERT_TRUE(window->Connected());
        window->cxPageControlMain->setCurrentIndex(1);
        music = window->DMQXClient()->ffEditMusic;
    }
    void TearDown() override {
        nothingheld::Stop();
        window->close();
        window.reset();
    }

    TempHome home;
    std::unique_ptr<TfrmMain> window;
    DbTable* music = nullptr;
};
