#pragma once
// The raw records of a folder as getdents64 returns them, for the listings of this layer: one
// reader instead of one loop over the kernel's buffer in every listing.
#include <cstddef>
#include <cstdint>
#include <sys/syscall.h>
#include <unistd.h>

namespace platform {

// The directory record of getdents64 (struct linux_dirent64).
struct CDirRecord {
    uint64_t qwInode;
    int64_t nOffset;
    unsigned short nRecordLength;
    unsigned char nType;   // DT_REG, DT_DIR, DT_LNK, DT_UNKNOWN, ...
    char szName[1];        // zero-terminated
};

// Reads the records of an open folder from its current position on into `pBuffer` (aligned for
// CDirRecord) and calls `fnRecord(const CDirRecord&)` for each, "." and ".." included, until the
// folder ends or `fnRecord` returns false. False when the read fails (errno set); true otherwise.
template <class FN>
bool ForEachDirRecord(int fdFolder, char* pBuffer, size_t nBufferSize, FN&& fnRecord)
{
    for (;;) {
        const long nRead = ::syscall(SYS_getdents64, fdFolder, pBuffer, nBufferSize);
        if (nRead < 0)
            return false;
        if (nRead == 0)
            return true;
        for (long nPos = 0; nPos < nRead;) {
            const auto* pRecord = reinterpret_cast<const CDirRecord*>(pBuffer + nPos);
            nPos += pRecord->nRecordLength;
            if (!fnRecord(*pRecord))
                return true;
        }
    }
}

} // namespace platform
