// qxcli export as a process: hostile values in every format, read back cell by cell
// by a spreadsheet (LibreOffice, when installed); targets that are not regular files;
// standard output and standard error that cannot be written.
#include "CliRun.h"
#include "CliSongs.h"
#include "support/CsvReader.h"
#include "support/TempHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

QByteArray readBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// One stored title and what a spreadsheet shows for it after each export.
struct Hostile {
    QString title;
    QString csv, csvRaw, txt, txtRaw, sylk, html;
};

const QString kFffd = QString(QChar::ReplacementCharacter);

// What a spreadsheet makes of the values: a line break inside a quoted value comes
// back as LF; a NUL is dropped on reading delimited text; HTML folds white space.
const Hostile kHostile[] = {
    {"=HYPERLINK(\"http://x\";\"click\")", "'=HYPERLINK(\"http://x\";\"click\")",
     "=HYPERLINK(\"http://x\";\"click\")", "'=HYPERLINK(\"http://x\";\"click\")",
     "=HYPERLINK(\"http://x\";\"click\")", "=HYPERLINK(\"http://x\";\"click\")",
     "=HYPERLINK(\"http://x\";\"click\")"},
    {"=1+1", "'=1+1", "=1+1", "'=1+1", "=1+1", "=1+1", "=1+1"},
    {"=CMD|' /C calc'!A0", "'=CMD|' /C calc'!A0", "=CMD|' /C calc'!A0", "'=CMD|' /C calc'!A0",
     "=CMD|' /C calc'!A0", "=CMD|' /C calc'!A0", "=CMD|' /C calc'!A0"},
    {"-2+3", "'-2+3", "-2+3", "'-2+3", "-2+3", "-2+3", "-2+3"},
    {"@SUM(A1)", "'@SUM(A1)", "@SUM(A1)", "'@SUM(A1)", "@SUM(A1)", "@SUM(A1)", "@SUM(A1)"},
    {"+SUM(1;2)", "'+SUM(1;2)", "+SUM(1;2)", "'+SUM(1;2)", "+SUM(1;2)", "+SUM(1;2)", "+SUM(1;2)"},
    {"-5", "-5", "-5", "-5", "-5", "-5", "-5"}, // a plain number stays one
    // A real leading apostrophe: the mark goes before it, so the import tells them apart;
    // the spreadsheet takes neither for a formula and shows both.
    {"'=x", "''=x", "'=x", "''=x", "'=x", "'=x", "'=x"},
    {"a,b;c \"q\" 'x'", "a,b;c \"q\" 'x'", "a,b;c \"q\" 'x'", "a,b;c \"q\" 'x'", "a,b;c \"q\" 'x'",
     "a,b;c \"q\" 'x'", "a,b;c \"q\" 'x'"},
    {"tab\there", "tab\there", "tab\there", "tab here", "tab here", "tab\there", "tab here"},
    {"\tlead", "'\tlead", "\tlead", " lead", " lead", "\tlead", "lead"},
    {"line\r\nbreak", "line\nbreak", "line\nbreak", "line  break", "line  break", "line\nbreak",
     "line break"},
    {QString("nul") + QChar(0) + "x", "nulx", "nulx", "nulx", "nulx", "nul" + kFffd + "x",
     "nul" + kFffd + "x"},
    {"esc\x1b :y", "esc\x1b :y", "esc\x1b :y", "esc\x1b :y", "esc\x1b :y", "esc" + kFffd + " :y",
     "esc" + kFffd + " :y"},
    {"bel\x07x", "bel\x07x", "bel\x07x", "bel\x07x", "bel\x07x", "bel\x07x", "bel" + kFffd + "x"},
    {"Café Ünïcødé 日本語 € 🎵", "Café Ünïcødé 日本語 € 🎵", "Café Ünïcødé 日本語 € 🎵",
     "Café Ünïcødé 日本語 € 🎵", "Café Ünïcødé 日本語 € 🎵", "Café Ünïcødé 日本語 € 🎵",
     "Café Ünïcødé 日本語 € 🎵"},
    {"<b>&amp;</b>", "<b>&amp;</b>", "<b>&amp;</b>", "<b>&amp;</b>", "<b>&amp;</b>", "<b>&amp;</b>",
     "<b>&amp;</b>"},
};

QString cartOf(int i) {
    return QStringLiteral("H%1").arg(i, 3, 10, QLatin1Char('0'));
}

// LibreOffice opens each file with the filter given and writes its cells back as
// UTF-8 CSV, every text cell quoted, into `outDir`.
bool convertWithSpreadsheet(const QStringList& files, const QString& inFilter,
                            const QString& outDir, const QString& profile, QString& error) {
    QStringList args{"-env:UserInstallation=file://" + profile, "--headless", "--norestore"};
    if (!inFilter.isEmpty())
        args << "--infilter=" + inFilter;
    args << "--convert-to"
         << "csv:Text - txt - csv (StarCalc):44,34,76,1,,0,true"
         << "--outdir" << outDir << files;
    QProcess soffice;
    soffice.start("soffice", args);
    if (!soffice.waitForFinished(240000)) {
        soffice.kill();
        soffice.waitForFinished();
        error = "soffice did not finish";
        return false;
    }
    error = QString::fromLocal8Bit(soffice.readAllStandardError());
    return soffice.exitCode() == 0;
}

TEST(QxcliExport, EveryFormatOpensInASpreadsheetCellByCell) {
    if (QStandardPaths::findExecutable("soffice").isEmpty())
        GTEST_SKIP() << "LibreOffice (soffice) is not installed";
    TempHome home;
    ASSERT_EQ(RunCli({"init"}).exitCode, 0);
    QVector<QStringList> songs;
    for (int i = 0; i < int(std::size(kHostile)); ++i)
        songs.append({cartOf(i), kHostile[i].title, "x"});
    AddSongs(QString(), songs);

    // The spreadsheet evaluates formulas in delimited text wherever it can, so only the
    // guard keeps them text; raw files are read without evaluating, value for value.
    // (Options: separator, quote, UTF-8, from line 1, column types, language, quoted
    // values as text, special numbers, three for saving only, sheet, evaluate formulas.)
    const QString evaluating = "Text - txt - csv (StarCalc):%1,34,76,1,,0,false,true,false,"
                               "false,false,,true";
    const QString verbatim = "Text - txt - csv (StarCalc):%1,34,76,1,,0,true,false,false,"
                             "false,false,,false";
    const struct {
        const char* file;
        QStringList options;
        QString inFilter;
        QString Hostile::*expected;
    } cases[] = {
        {"guarded.csv", {"--format", "csv"}, evaluating.arg(44), &Hostile::csv},
        {"raw.csv", {"--format", "csv", "--raw"}, verbatim.arg(44), &Hostile::csvRaw},
        {"guarded.txt", {"--format", "txt"}, evaluating.arg(9), &Hostile::txt},
        {"raw.txt", {"--format", "txt", "--raw"}, verbatim.arg(9), &Hostile::txtRaw},
        {"sheet.slk", {"--format", "sylk"}, QString(), &Hostile::sylk},
        {"page.html", {"--format", "html"}, "HTML (StarCalc)", &Hostile::html},
    };
    QTemporaryDir profile, out;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const QString file = home.file(c.file);
        const CliRun run = RunCli(QStringList{"export", "--fields", "CartNo,Title", "--headings"} +
                                  c.options + QStringList{"--out", file});
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        QString error;
        ASSERT_TRUE(convertWithSpreadsheet({file}, c.inFilter, out.path(), profile.path(), error))
            << error.toStdString();
        const QString back =
            QString::fromUtf8(readBytes(out.filePath(QFileInfo(file).completeBaseName() + ".csv")));
        const QVector<QStringList> rows = ReadDelimited(back, QLatin1Char(','));
        ASSERT_EQ(rows.size(), int(std::size(kHostile)) + 1) << back.toStdString();
        EXPECT_EQ(rows[0], (QStringList{"CartNo", "Title"}));
        for (int i = 0; i < int(std::size(kHostile)); ++i)
            EXPECT_EQ(rows[i + 1], (QStringList{cartOf(i), kHostile[i].*c.expected}))
                << "stored: " << kHostile[i].title.toStdString();
    }
    // The same reading does evaluate what is not guarded: =1+1 of the raw file gives 2.
    QTemporaryDir evaluated;
    QString error;
    ASSERT_TRUE(convertWithSpreadsheet({home.file("raw.txt")}, evaluating.arg(9), evaluated.path(),
                                       profile.path(), error))
        << error.toStdString();
    const QVector<QStringList> rows =
        ReadDelimited(QString::fromUtf8(readBytes(evaluated.filePath("raw.csv"))), ',');
    ASSERT_GT(rows.size(), 2);
    EXPECT_EQ(rows[2], (QStringList{cartOf(1), "2"}));

    // Comma-separated files start with a byte-order mark, so spreadsheets read UTF-8.
    EXPECT_TRUE(readBytes(home.file("guarded.csv")).startsWith("\xEF\xBB\xBF\"CartNo\""));
    EXPECT_TRUE(readBytes(home.file("guarded.txt")).startsWith("CartNo\t"));
}

// A file the test makes in place of the export's target, and what must become of it.
struct Target {
    const char* name;
    // Makes the target at `path`; false to skip the case, with the reason in `skip`.
    bool (*make)(const QString& path, QString& skip);
    int exitCode;
    bool staysWhatItWas; // a device or FIFO is still one afterwards
};

bool makeNothing(const QString&, QString&) {
    return true;
}

bool makeRegularFile(const QString& path, QString&) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(QByteArray(10000, 'x')) == 10000;
}

bool makeNullDevice(const QString& path, QString& skip) {
    if (::mknod(QFile::encodeName(path).constData(), S_IFCHR | 0666, makedev(1, 3)) == 0)
        return true;
    skip = "this user may not make device nodes";
    return false;
}

bool makeDirectory(const QString& path, QString&) {
    return QDir().mkdir(path);
}

TEST(QxcliExport, ATargetThatIsNotARegularFileIsNeverReplaced) {
    TempHome home;
    ASSERT_EQ(RunCli({"init"}).exitCode, 0);
    AddSongs(QString(), {{"T001", "One", "A"}});
    const Target targets[] = {
        {"a new name", makeNothing, 0, false},
        {"a regular file", makeRegularFile, 0, false},
        {"a device node", makeNullDevice, 0, true},
        {"a directory", makeDirectory, 2, true},
    };
    ASSERT_TRUE(QDir(home.path()).mkdir("out"));
    QStringList made;
    for (const Target& t : targets) {
        SCOPED_TRACE(t.name);
        made.append(QString::fromLatin1(t.name).replace(' ', '_'));
        const QString path = home.file("out/" + made.last());
        QString skip;
        if (!t.make(path, skip)) {
            ASSERT_FALSE(skip.isEmpty());
            std::cout << "skipped " << t.name << ": " << skip.toStdString() << "\n";
            made.removeLast();
            continue;
        }
        struct stat before {};
        ::stat(QFile::encodeName(path).constData(), &before);
        const CliRun run = RunCli({"export", "--format", "txt", "--out", path});
        EXPECT_EQ(run.exitCode, t.exitCode) << run.err.toStdString();
        struct stat after {};
        ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &after), 0);
        if (t.staysWhatItWas) {
            EXPECT_EQ(after.st_mode, before.st_mode);
            EXPECT_EQ(after.st_ino, before.st_ino);
            EXPECT_EQ(after.st_rdev, before.st_rdev);
        } else {
            EXPECT_EQ(readBytes(path), "T001\tOne\tA\t\r\n");
        }
        if (t.exitCode != 0) {
            EXPECT_TRUE(run.err.contains("Cannot create file " + path + ". Is a directory"))
                << run.err.toStdString();
        }
    }
    made.sort();
    EXPECT_EQ(QDir(home.file("out"))
                  .entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot,
                             QDir::Name),
              made)
        << "no temporary file is left";
}

// A replaced file keeps its permissions: a private one is not made readable by all,
// and a read-only one stays read-only also for the superuser, who may replace it.
TEST(QxcliExport, AReplacedFileKeepsItsPermissions) {
    TempHome home;
    ASSERT_EQ(RunCli({"init"}).exitCode, 0);
    AddSongs(QString(), {{"T001", "One", "A"}});
    const bool root = ::geteuid() == 0;
    const struct {
        mode_t mode;
        int exitCode; // a user who may not write the file is refused
    } cases[] = {{0600, 0}, {0640, 0}, {0664, 0}, {0444, root ? 0 : 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        const QString path = home.file(QStringLiteral("out_%1.txt").arg(c.mode, 0, 8));
        ASSERT_TRUE(QFile(path).open(QIODevice::WriteOnly));
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), c.mode), 0);
        const CliRun run = RunCli({"export", "--format", "txt", "--out", path});
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err.toStdString();
        struct stat after {};
        ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &after), 0);
        EXPECT_EQ(after.st_mode & 07777, c.mode);
        EXPECT_EQ(readBytes(path), c.exitCode == 0 ? "T001\tOne\tA\t\r\n" : "");
    }
}

TEST(QxcliExport, AFifoIsWrittenToItsReader) {
    TempHome home;
    ASSERT_EQ(RunCli({"init"}).exitCode, 0);
    AddSongs(QString(), {{"F001", "Through the pipe", "A"}});
    const QString fifo = home.file("pipe");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QProcess reader;
    reader.start("cat", {fifo});
    ASSERT_TRUE(reader.waitForStarted());
    const CliRun run = RunCli({"export", "--format", "csv", "--out", fifo});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    ASSERT_TRUE(reader.waitForFinished(60000));
    EXPECT_EQ(reader.readAllStandardOutput(),
              "\xEF\xBB\xBF\"F001\",\"Through the pipe\",\"A\",\"\"\r\n");
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(fifo).constData(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode)) << "the FIFO is still one";
}

// Runs qxcli with standard output or standard error going to `file`.
CliRun RunCliInto(const QStringList& args, const QString& outFile, const QString& errFile) {
    QProcess process;
    if (!outFile.isEmpty())
        process.setStandardOutputFile(outFile);
    if (!errFile.isEmpty())
        process.setStandardErrorFile(errFile);
    process.start(QxcliProgram(), args);
    CliRun run;
    if (!process.waitForFinished(120000))
        return run;
    run.exitCode = process.exitCode();
    run.err = QString::fromLocal8Bit(process.readAllStandardError());
    run.out = QString::fromLocal8Bit(process.readAllStandardOutput()).split('\n');
    return run;
}

TEST(QxcliOutput, AStreamThatCannotBeWrittenEndsWithExit2AndSaysWhy) {
    if (!QFileInfo::exists("/dev/full"))
        GTEST_SKIP() << "/dev/full is missing";
    TempHome home;
    ASSERT_EQ(RunCli({"init"}).exitCode, 0);
    AddSongs(QString(), {{"O001", "One", "A"}});
    const QString songs = home.file("songs.dat");
    {
        QFile file(songs);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("@O002  Artist                               Title\r\n");
    }
    const struct {
        const char* name;
        QStringList args;
        bool outputFull; // else standard error is
        const char* says;
    } cases[] = {
        {"help", {"--help"}, true, "qxcli: Cannot write to standard output. "},
        {"export to standard output",
         {"export", "--format", "txt", "--out", "-"},
         true,
         "Cannot write to standard output. "},
        {"case", {"case", "upper"}, true, "qxcli: Cannot write to standard output. "},
        {"import's report", {"import", "--system", "selector", "--append", songs}, false, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CliRun run = c.outputFull ? RunCliInto(c.args, "/dev/full", QString())
                                        : RunCliInto(c.args, QString(), "/dev/full");
        EXPECT_EQ(run.exitCode, 2);
        if (c.says) {
            EXPECT_TRUE(run.err.contains(QString::fromLatin1(c.says) + "No space left on device"))
                << run.err.toStdString();
        }
    }
    // The reason names the file and the system's reason.
    const CliRun full = RunCli({"export", "--format", "csv", "--out", "/dev/full"});
    EXPECT_EQ(full.exitCode, 2);
    EXPECT_TRUE(full.err.contains("Cannot write file /dev/full. No space left on device"))
        << full.err.toStdString();
}

} // namespace
