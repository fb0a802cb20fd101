#pragma once
#include <QString>
#include <QStringList>

class QWidget;
class SkinEngine;
class TDMQXClient;

// Help > About: the about box in the window's look, with the program's version and,
// while the data module is there, the facts of its connection (the servers, where the
// settings and logs are, and for a server's link its security and the login).
class AboutBoxCommand {
public:
    struct Context {
        QWidget* owner = nullptr; // the main window
        const SkinEngine* skin = nullptr;
        const TDMQXClient* dataModule = nullptr; // none: the box shows no connection
        QString versionText;                     // the program's version as read at start
    };

    explicit AboutBoxCommand(Context context) : c_(std::move(context)) {}

    // Shows the box until the user closes it.
    void ShowAbout() const;

private:
    QStringList ConnectionFacts() const;

    Context c_;
};
