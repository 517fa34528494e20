#pragma once
// What the file-system calls say about a name: its kind, an enumeration's entry, a look-up's stamp,
// and the folder descriptor that stands for a whole path.
#include "platform/FileAttributes.h"

#include <cstdint>
#include <string_view>
#include <sys/types.h>

namespace platform {

// What kind of object a directory entry is, after following a link.
enum class EFileKind : uint8_t { FILE, FOLDER, OTHER };

// As a folder descriptor of the *At calls: the name given is a whole path (or relative to the
// current folder), not a name inside an open folder.
inline constexpr int WHOLE_PATH = -100;

// One entry of an enumeration, or the result of a look-up. A link is reported as what it points to
// (`bLink` tells that it was one); a dangling link is reported as OTHER with size 0.
struct CFindData {
    std::string_view strName;      // the name, without its folder (in the listing's buffer, zero-terminated)
    uint32_t dwAttributes = 0;     // FILE_ATTRIBUTE_* bits; FOLDER entries carry FILE_ATTRIBUTE_DIRECTORY
    EFileKind nKind = EFileKind::OTHER;
    bool bLink = false;
    bool bDosPending = false;      // listed without user.DOSATTRIB: ReadAttributesAt gives the full word
    uint64_t qwSize = 0;           // the full 64-bit size
    int64_t nWriteTime = 0;        // last-write time, whole seconds since 1970 in UTC (truncated)
    dev_t nDevice = 0;             // device and inode of the object (of the link's target for a link)
    ino_t nInode = 0;
};

// What a look-up finds at a name, for the copy's checks and a sync's time test: one stat.
struct CFileStamp {
    EFileKind nKind = EFileKind::OTHER;
    bool bReadOnly = false;        // a regular file whose owner write bit is clear
    uint64_t qwSize = 0;
    int64_t nWriteTime = 0;        // whole seconds since 1970 in UTC (truncated)
    dev_t nDevice = 0;
    ino_t nInode = 0;
};

} // namespace platform
