#pragma once
// The attribute word of a file-system object and its user.DOSATTRIB extended attribute (the one
// Samba and Wine keep): reading both of its forms. Internal to the platform layer; callers use
// FolderEnum.h.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <sys/stat.h>

namespace platform {

inline constexpr const char* DOSATTRIB_NAME = "user.DOSATTRIB";

// Longest value read; a longer one is not a DOS attribute (Samba's largest form is under 100 bytes).
inline constexpr size_t DOSATTRIB_MAX = 256;

// Reads the attribute field of a user.DOSATTRIB value: the text form "0x" + hexadecimal (with or
// without a terminating zero), or Samba's binary form (a zero-terminated hex text, a version, then
// the version's record holding the attribute). False if the value is neither.
bool ParseDosAttrib(const char* pValue, size_t nLength, uint32_t& dwAttributes);

// True if the last component of the path begins with "." (trailing separators ignored).
bool IsDotName(std::string_view strPath);

// The attribute word of an object: read-only from the owner write bit (never for folders), hidden
// from a dot name or the DOS attribute, system and archive from the DOS attribute; without one a
// regular file reads archive set. `pDosAttributes` is null when the object has no (readable) DOS
// attribute. A word with no bit left is FILE_ATTRIBUTE_NORMAL, as Windows reports it.
uint32_t MakeAttributeWord(const struct stat& st, bool bDotName, const uint32_t* pDosAttributes);

// The word MakeAttributeWord gives with a DOS attribute, from the word it gave without one
// (`dwWithoutDos`) for the same object: a regular file's implied archive bit gives way to the
// attribute's hidden, system and archive bits.
uint32_t AddDosAttributes(uint32_t dwWithoutDos, bool bRegularFile, uint32_t dwDosAttributes);

// Reads user.DOSATTRIB of a path (following links): true and the attribute field if it has one.
// `bUnsupported` is set when the file system keeps no user extended attributes.
bool ReadDosAttrib(const char* pszPath, uint32_t& dwAttributes, bool& bUnsupported);

} // namespace platform
