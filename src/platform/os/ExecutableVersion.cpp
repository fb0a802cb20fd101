#include "ExecutableVersion.h"

#include "ProgramFolder.h"

#include <QByteArray>
#include <QFile>

namespace {

constexpr quint32 kSectionNote = 7; // SHT_NOTE
constexpr quint32 kSegmentNote = 4; // PT_NOTE
constexpr quint32 kVersionNoteType = 0x5158;
constexpr qint64 kMaxNoteBlock = 1 << 20; // a note block larger than this is not ours

// Where a header table (section or program headers) is described in the file header,
// and where an entry of it keeps its type, contents offset, size and alignment.
struct HeaderTable {
    int tableOffset, entrySize, entryCount; // fields of the file header
    int entryMin;                           // bytes of an entry this reader needs
    quint32 noteType;                       // the entry type of a note block
    int type, offset, size, align;          // fields of an entry
};

// Field offsets of the parts of an ELF file this reader looks at, for one file class.
struct ElfLayout {
    int headerSize, addressSize;
    HeaderTable sections, segments;
};
constexpr ElfLayout kElf32 = {52,
                              4,
                              {32, 46, 48, 40, kSectionNote, 4, 16, 20, 32},
                              {28, 42, 44, 32, kSegmentNote, 0, 4, 16, 28}};
constexpr ElfLayout kElf64 = {64,
                              8,
                              {40, 58, 60, 64, kSectionNote, 4, 24, 32, 48},
                              {32, 54, 56, 56, kSegmentNote, 0, 8, 32, 48}};

// A read-only view of an ELF file that checks every offset and size it takes from
// the file against the file's real size before it reads.
class ElfFile {
public:
    explicit ElfFile(const QString& path) : file_(path) {}

    bool open() {
        if (!file_.open(QIODevice::ReadOnly))
            return false;
        size_ = file_.size();
        if (!read(0, 16, ident_) || !ident_.startsWith("\x7f"
                                                       "ELF"))
            return false;
        if (ident_[4] == 1)
            layout_ = &kElf32;
        else if (ident_[4] == 2)
            layout_ = &kElf64;
        else
            return false;
        if (ident_[5] != 1 && ident_[5] != 2)
            return false;
        bigEndian_ = ident_[5] == 2;
        return read(0, layout_->headerSize, header_);
    }

    // Looks in the note sections first, then in the note segments.
    bool findVersion(quint16 numbers[4]) {
        return scanTable(layout_->sections, numbers) || scanTable(layout_->segments, numbers);
    }

private:
    bool read(quint64 offset, quint64 size, QByteArray& out) {
        if (offset > quint64(size_) || size > quint64(size_) - offset ||
            !file_.seek(qint64(offset)))
            return false;
        out = file_.read(qint64(size));
        return quint64(out.size()) == size;
    }

    quint64 number(const QByteArray& data, int offset, int width) const {
        quint64 value = 0;
        for (int i = 0; i < width; ++i) {
            const int index = bigEndian_ ? offset + i : offset + width - 1 - i;
            value = (value << 8) | quint8(data[index]);
        }
        return value;
    }
    quint64 address(const QByteArray& data, int offset) const {
        return number(data, offset, layout_->addressSize);
    }

    // Walks a section or program header table for entries of the note type and
    // searches each one's contents.
    bool scanTable(const HeaderTable& table, quint16 numbers[4]) {
        const quint64 tableOffset = address(header_, table.tableOffset);
        const quint64 entrySize = number(header_, table.entrySize, 2);
        const quint64 count = number(header_, table.entryCount, 2);
        if (tableOffset == 0 || entrySize < quint64(table.entryMin))
            return false;
        for (quint64 i = 0; i < count; ++i) {
            QByteArray entry;
            if (!read(tableOffset + i * entrySize, quint64(table.entryMin), entry))
                return false;
            if (number(entry, table.type, 4) != table.noteType)
                continue;
            const quint64 size = address(entry, table.size);
            QByteArray block;
            if (size == 0 || size > quint64(kMaxNoteBlock) ||
                !read(address(entry, table.offset), size, block))
                continue;
            if (scanNotes(block, address(entry, table.align) == 8 ? 8 : 4, numbers))
                return true;
        }
        return false;
    }

    bool scanNotes(const QByteArray& block, quint64 alignment, quint16 numbers[4]) const {
        const auto aligned = [alignment](quint64 n) {
            return (n + alignment - 1) & ~(alignment - 1);
        };
        const quint64 total = quint64(block.size());
        quint64 pos = 0;
        while (total - pos >= 12) {
            const quint64 nameSize = number(block, int(pos), 4);
            const quint64 descSize = number(block, int(pos) + 4, 4);
            const quint64 type = number(block, int(pos) + 8, 4);
            const quint64 nameStart = pos + 12;
            if (aligned(nameSize) > total - nameStart)
                return false;
            const quint64 descStart = nameStart + aligned(nameSize);
            if (descSize > total - descStart)
                return false;
            QByteArray name = block.mid(int(nameStart), int(nameSize));
            while (name.endsWith('\0'))
                name.chop(1);
            if (type == kVersionNoteType && name == "QXVER" && descSize >= 8) {
                for (int i = 0; i < 4; ++i)
                    numbers[i] = quint16(number(block, int(descStart) + 2 * i, 2));
                return true;
            }
            pos = descStart + aligned(descSize);
            if (pos > total)
                return false;
        }
        return false;
    }

    QFile file_;
    qint64 size_ = 0;
    QByteArray ident_;
    QByteArray header_;
    const ElfLayout* layout_ = nullptr;
    bool bigEndian_ = false;
};

} // namespace

bool ReadExecutableVersion(const QString& fileName, int& major, int& minor, int& release,
                           int& build) {
    major = minor = release = build = 0;
    ElfFile file(fileName.isEmpty() ? ExecutablePath() : fileName);
    quint16 numbers[4] = {};
    if (!file.open() || !file.findVersion(numbers))
        return false;
    major = numbers[0];
    minor = numbers[1];
    release = numbers[2];
    build = numbers[3];
    return true;
}

QString FormatVersionText(int major, int minor, int release, int build) {
    return QStringLiteral("%1.%2.%3 [Build: %1.%2.%3.%4]")
        .arg(major)
        .arg(minor)
        .arg(release)
        .arg(build);
}

QString GetBuildToolName() {
#if defined(__clang__)
    return QStringLiteral("Clang %1.%2.%3")
        .arg(__clang_major__)
        .arg(__clang_minor__)
        .arg(__clang_patchlevel__);
#elif defined(__GNUC__)
    return QStringLiteral("GCC %1.%2.%3")
        .arg(__GNUC__)
        .arg(__GNUC_MINOR__)
        .arg(__GNUC_PATCHLEVEL__);
#else
    return QStringLiteral("C++ compiler");
#endif
}
