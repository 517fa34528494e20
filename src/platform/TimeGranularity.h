#pragma once
// How finely a file system keeps last-write times, for a sync's compare: FAT and exFAT keep
// them in steps of two seconds (a copy's time is rounded down), the others to the second or finer.
#include <cstdint>
#include <string_view>

namespace platform {

// The step, in whole seconds (2 or 1), of the file system of an open folder (or the folder at a
// whole path with WHOLE_PATH). A file system that cannot be asked counts as 1. FUSE file systems
// are told apart by the type in the mount table ("fuse.fusefat", "fuseblk.exfat").
int32_t GetTimeGranularity(int fdFolder, const char* pszFolder);

// The step of a file system by its statfs type and, for FUSE, its mount table type.
int32_t TimeGranularityOf(int64_t nStatfsType, std::string_view strMountType);

} // namespace platform
