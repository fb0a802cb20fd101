// Several libraries installed at the same moment on a new PostgreSQL cluster: the
// roles belong to the whole cluster, so all but one of the installs find them made by
// another one meanwhile; each still ends with its tables and the roles' rights on them.
#include "data/QxSchema.h"
#include "platform/db/link/DbServerName.h"
#include "support/DbTestServer.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <thread>
#include <vector>

using namespace dbtest;

namespace {

struct Install {
    QString database;
    bool ok = false;
    QString error;
    bool readerConnects = false;
    bool editorWrites = false;
};

void installOn(const DbServerName& server, Install& install) {
    DbConnection link;
    if (!link.openRemote(server, install.database).passes(install.error))
        return;
    QStringList done;
    install.ok = DbSchemaInstaller::install(link, QxSchema::set(), done, install.error);
    QVector<QVariantList> rows;
    if (install.ok &&
        link.exec("SELECT has_database_privilege('qx_reader', current_database(), 'CONNECT'), "
                  "has_table_privilege('qx_editor', '\"Music\"', 'INSERT')",
                  {}, &rows)
            .passes(install.error) &&
        !rows.isEmpty()) {
        install.readerConnects = rows[0].value(0).toBool();
        install.editorWrites = rows[0].value(1).toBool();
    }
}

TEST(DbFirstInstalls, LibrariesInstalledAtOnceOnANewClusterAllGetTheirRoles) {
    QX_SKIP_WITHOUT_POSTGRESQL();
    TempHome home;
    OwnPgServer own;
    ASSERT_FALSE(own.server().isEmpty());
    DbServerName server;
    QString error;
    ASSERT_TRUE(DbServerName::parse(own.server(), server, error)) << error.toStdString();
    std::vector<Install> installs(8);
    {
        DbConnection admin;
        ASSERT_TRUE(admin.openRemote(server, "postgres").passes(error)) << error.toStdString();
        for (Install& install : installs) {
            install.database = uniqueAlias();
            ASSERT_TRUE(admin.exec("CREATE DATABASE " + install.database).passes(error))
                << error.toStdString();
        }
    }
    std::vector<std::thread> threads;
    for (Install& install : installs)
        threads.emplace_back([&server, &install] { installOn(server, install); });
    for (std::thread& thread : threads)
        thread.join();
    for (const Install& install : installs) {
        SCOPED_TRACE(install.database.toStdString());
        EXPECT_TRUE(install.ok) << install.error.toStdString();
        EXPECT_TRUE(install.readerConnects);
        EXPECT_TRUE(install.editorWrites);
    }
}

} // namespace
