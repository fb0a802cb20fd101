// Test entry shared by every test executable: the program's application object on the offscreen
// platform (unless the caller chose another), so widget tests run headless.
#include "platform/widgets/QxApplication.h"
#include "platform/widgets/Translations.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QxApplication app(argc, argv); // with the program's general error handler
    // The tests compare English texts, whatever the machine's language; a test of
    // another language installs it and English again at its end.
    InstallTranslations(QStringLiteral("en"));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
