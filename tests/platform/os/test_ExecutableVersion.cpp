/*
 * Checks that a version number can be read from the note inside an ELF executable, both from the
 * running test program and from small ELF images assembled byte by byte. The builders nest: a note
 * goes into a 64-bit file with a section table or a 32-bit file with a segment table, the fixture
 * writes it to a temporary folder, and Read collects the result. Damaged variants of the same
 * images must yield false and four zeros.
 */
#include "platform/os/ExecutableVersion.h"
#include "platform/os/ProgramFolder.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {

// The numbers start at -1 so that a zero seen later proves the reader wrote it, even when it
// failed.
struct Version {
    bool ok = false;
    int numbers[4] = {-1, -1, -1, -1};
};

Version Read(const QString& fileName) {
    Version v;
    v.ok = ReadExecutableVersion(fileName, v.numbers[0], v.numbers[1], v.numbers[2], v.numbers[3]);
    return v;
}

void ExpectNoVersion(const Version& v) {
    EXPECT_FALSE(v.ok);
    for (int n : v.numbers)
        EXPECT_EQ(n, 0);
}

// Little-endian writer for hand-made ELF files.
class Bytes {
public:
    Bytes& u8(quint8 v) { return raw(&v, 1); }
    Bytes& u16(quint16 v) { return put(qToLittleEndian(v)); }
    Bytes& u32(quint32 v) { return put(qToLittleEndian(v)); }
    Bytes& u64(quint64 v) { return put(qToLittleEndian(v)); }
    Bytes& text(const char* s, int size) { return raw(s, size); }
    Bytes& zeros(int n) {
        data.append(QByteArray(n, '\0'));
        return *this;
    }
    QByteArray data;

private:
    // The argument's type alone sets how many bytes are written, so callers pick the field width
    // by choosing u16, u32 or u64.
    template <typename T> Bytes& put(T v) { return raw(&v, sizeof v); }
    Bytes& raw(const void* p, int n) {
        data.append(static_cast<const char*>(p), n);
        return *this;
    }
};

// The version note: name "QXVER", type 0x5158, four 16-bit numbers.
QByteArray VersionNote(quint32 nameSize = 6, quint32 descSize = 8, quint32 type = 0x5158) {
    // The parameters change only the sizes and type the header claims; the body stays the same.
    // The name is 6 bytes with its terminator, padded to 8 because note fields align to 4, so the
    // whole note is 12 + 8 + 8 = 28 bytes.
    Bytes b;
    b.u32(nameSize).u32(descSize).u32(type).text("QXVER\0\0\0", 8);
    b.u16(4).u16(3).u16(2).u16(1);
    return b.data;
}

QByteArray ElfIdent(quint8 fileClass) {
    Bytes b;
    // The literal is split because E is a hex digit and would otherwise be read as part of the
    // \x7f escape.
    b.text("\x7f"
           "ELF",
           4)
        .u8(fileClass)
        .u8(1)
        .u8(1)
        .zeros(9);
    return b.data;
}

// A 64-bit file whose only note is in a section: header, note at 64, one section
// header after it.
QByteArray Elf64WithNoteSection(const QByteArray& note, quint16 sectionCount = 1) {
    // The section table follows the note directly: with the 28-byte note it starts at 64 + 28 =
    // 92. Raising sectionCount changes only the header, as one section header is written
    // regardless.
    const quint64 shoff = 64 + note.size();
    Bytes b;
    b.data = ElfIdent(2);
    b.u16(2).u16(62).u32(1).u64(0).u64(0).u64(shoff).u32(0);
    b.u16(64).u16(56).u16(0).u16(64).u16(sectionCount).u16(0);
    b.data.append(note);
    b.u32(0).u32(7).u64(2).u64(0).u64(64).u64(note.size()).u32(0).u32(0).u64(4).u64(0);
    return b.data;
}

// A 32-bit file without section headers whose note is in a PT_NOTE segment.
QByteArray Elf32WithNoteSegment(const QByteArray& note) {
    // The ELF header takes 52 bytes and the one program header 32, so the note starts at offset
    // 84, the value stored in the segment's offset field.
    Bytes b;
    b.data = ElfIdent(1);
    b.u16(2).u16(3).u32(1).u32(0).u32(52).u32(0).u32(0);
    b.u16(52).u16(32).u16(1).u16(40).u16(0).u16(0);
    b.u32(4).u32(84).u32(0).u32(0).u32(note.size()).u32(note.size()).u32(4).u32(4);
    b.data.append(note);
    return b.data;
}

class ExecutableVersionTest : public ::testing::Test {
protected:
    // Opening for writing truncates, so a test may reuse one name for all its cases; the file is
    // closed on return, before anyone reads it.
    QString write(const QString& name, const QByteArray& contents) {
        const QString path = dir_.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(contents);
        return path;
    }

    QTemporaryDir dir_;
};

TEST_F(ExecutableVersionTest, ReadsTheVersionBuiltIntoThisExecutable) {
    // An empty name has to mean the running executable, giving the same result as its explicit
    // path.
    for (const QString& name : {QString(), ExecutablePath()}) {
        const Version v = Read(name);
        EXPECT_TRUE(v.ok) << name.toStdString();
        EXPECT_EQ(v.numbers[0], 2);
        EXPECT_EQ(v.numbers[1], 1);
        EXPECT_EQ(v.numbers[2], 0);
        EXPECT_EQ(v.numbers[3], 37);
    }
}

TEST_F(ExecutableVersionTest, ReadsNotesFromSectionsAndFromSegments) {
    // In the last case a 20-byte GNU note comes first, so the reader must step over it by its
    // sizes to reach the version note at offset 84.
    const struct {
        const char* name;
        QByteArray contents;
    } cases[] = {
        {"64-bit, note section", Elf64WithNoteSection(VersionNote())},
        {"32-bit, note segment only", Elf32WithNoteSegment(VersionNote())},
        {"after another note",
         Elf64WithNoteSection(Bytes().u32(4).u32(4).u32(1).text("GNU\0", 4).u32(9).data +
                              VersionNote())},
    };
    for (const auto& c : cases) {
        const Version v = Read(write(QStringLiteral("elf"), c.contents));
        EXPECT_TRUE(v.ok) << c.name;
        EXPECT_EQ(v.numbers[0], 4) << c.name;
        EXPECT_EQ(v.numbers[1], 3) << c.name;
        EXPECT_EQ(v.numbers[2], 2) << c.name;
        EXPECT_EQ(v.numbers[3], 1) << c.name;
    }
}

TEST_F(ExecutableVersionTest, FilesWithoutTheNoteGiveFalseAndZeros) {
    QFile self(ExecutablePath());
    ASSERT_TRUE(self.open(QIODevice::ReadOnly));
    const QByteArray selfHeader = self.read(64);
    QByteArray hugeSectionTable = Elf64WithNoteSection(VersionNote());
    // Offset 40 is where the 64-bit header keeps the section table's position; the new value is
    // close to the 64-bit maximum, or -101 if read as signed.
    hugeSectionTable.replace(40, 8, Bytes().u64(~quint64(0) - 100).data); // e_shoff

    // The huge note sizes catch 32-bit overflow: 12 + 0xFFFFFFF0 + 8 wraps to 4, which would seem
    // to fit the 28-byte block. The truncated note has the opposite problem: its segment still
    // claims 28 bytes while only 22 remain in the file.
    const struct {
        const char* name;
        QByteArray contents;
    } cases[] = {
        {"text file", "[MainUI]\nTabIndex=1\n"},
        {"empty file", ""},
        {"header of an executable only", selfHeader},
        {"ELF magic only", ElfIdent(2)},
        {"unknown file class", ElfIdent(3) + QByteArray(48, '\0')},
        {"section table beyond the end", hugeSectionTable},
        {"other note type", Elf64WithNoteSection(VersionNote(6, 8, 1))},
        {"note name size past the block", Elf64WithNoteSection(VersionNote(0xFFFFFFF0))},
        {"note description past the block", Elf64WithNoteSection(VersionNote(6, 0xFFFFFFF0))},
        {"note description too short", Elf64WithNoteSection(VersionNote(6, 4))},
        {"section count past the end", Elf64WithNoteSection(QByteArray(), 0xFFFF)},
        {"truncated note", Elf32WithNoteSegment(VersionNote()).chopped(6)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectNoVersion(Read(write(QStringLiteral("file"), c.contents)));
    }
}

TEST_F(ExecutableVersionTest, MissingFileGivesFalseAndZeros) {
    ExpectNoVersion(Read(dir_.filePath(QStringLiteral("no-such-file"))));
    // A directory exists but has no contents to read as a file, so it must fail like a missing
    // one.
    ExpectNoVersion(Read(dir_.path()));
}

} // namespace
