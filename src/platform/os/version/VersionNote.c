/* The program's four version numbers as an ELF note, so that any tool (and
 * ReadExecutableVersion) can read them from the file without running it. */
#include <stdint.h>

struct QxVersionNote {
    uint32_t nameSize;
    uint32_t descSize;
    uint32_t type;
    char name[8];
    uint16_t numbers[4];
};

__attribute__((section(".note.qxclient.version"), used, aligned(4)))
static const struct QxVersionNote qxVersionNote = {
    6, 8, 0x5158, {'Q', 'X', 'V', 'E', 'R', 0, 0, 0},
    {QX_VERSION_MAJOR, QX_VERSION_MINOR, QX_VERSION_RELEASE, QX_VERSION_BUILD}};
