/*
 * Reads the kernel's mount table as text, turns it into records, picks the mounts to show as
 * drives and looks up disk labels. The steps are separate calls that share no state: the text from
 * ReadMountInfoFile suits ParseMountInfo, whose records SelectDriveMounts filters and sorts.
 * Escapes in the table are undone only after a line is split, so the filter compares real path
 * bytes. A malformed line costs that line alone, not the whole table.
 */
#include "platform/Mounts.h"

#include "platform/AsciiText.h"
#include "platform/CUniqueFd.h"
#include "platform/LastError.h"
#include "platform/Paths.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <unistd.h>

namespace platform {

namespace {

// The kernel writes blanks, tabs, newlines and backslashes in paths as \ and three octal digits.
std::string UnescapeOctal(std::string_view strField)
{
    std::string strOut;
    strOut.reserve(strField.size());
    for (size_t i = 0; i < strField.size(); ++i) {
        // All three digits must lie inside the field; a shorter tail is copied as it stands.
        if (strField[i] == '\\' && i + 3 < strField.size()) {
            const char a = strField[i + 1], b = strField[i + 2], c = strField[i + 3];
            // A first digit of at most 3 keeps the value in a byte: \377 is 3 * 64 + 7 * 8 + 7 =
            // 255, and \040 is 32, a blank.
            if (a >= '0' && a <= '3' && b >= '0' && b <= '7' && c >= '0' && c <= '7') {
                strOut.push_back(static_cast<char>((a - '0') * 64 + (b - '0') * 8 + (c - '0')));
                i += 3;
                continue;
            }
        }
        strOut.push_back(strField[i]);
    }
    return strOut;
}

// udev writes bytes outside its safe set in link names as \x and two hexadecimal digits.
std::string UnescapeHex(std::string_view strField)
{
    auto HexValue = [](char ch) { return HexDigitValue(ch); };
    std::string strOut;
    for (size_t i = 0; i < strField.size(); ++i) {
        if (strField[i] == '\\' && i + 3 < strField.size() && strField[i + 1] == 'x') {
            const int nHigh = HexValue(strField[i + 2]), nLow = HexValue(strField[i + 3]);
            // A negative value marks a character that is no hexadecimal digit; the backslash is
            // then copied literally and the scan goes on with the next character.
            if (nHigh >= 0 && nLow >= 0) {
                strOut.push_back(static_cast<char>(nHigh * 16 + nLow));
                i += 3;
                continue;
            }
        }
        strOut.push_back(strField[i]);
    }
    return strOut;
}

// The fields are views into the line, so its text must outlive them. A run of blanks counts as one
// separator and gives no empty field.
std::vector<std::string_view> SplitFields(std::string_view strLine)
{
    std::vector<std::string_view> lstFields;
    size_t nPos = 0;
    while (nPos < strLine.size()) {
        while (nPos < strLine.size() && strLine[nPos] == ' ')
            ++nPos;
        if (nPos >= strLine.size())
            break;
        const size_t nEnd = strLine.find(' ', nPos);
        const size_t nStop = nEnd == std::string_view::npos ? strLine.size() : nEnd;
        lstFields.push_back(strLine.substr(nPos, nStop - nPos));
        nPos = nStop;
    }
    return lstFields;
}

bool ParseInt(std::string_view strField, int& nValue)
{
    // Nine digits give at most 999999999, which fits a 32-bit int, so the sum below cannot
    // overflow. Signs are refused.
    if (strField.empty() || strField.size() > 9)
        return false;
    nValue = 0;
    for (char ch : strField) {
        // On failure here nValue keeps the digits read so far (12 for "12x"), so a caller must
        // drop it.
        if (ch < '0' || ch > '9')
            return false;
        nValue = nValue * 10 + (ch - '0');
    }
    return true;
}

// True if `strPath` is `strTop` or lies below it.
bool IsAtOrBelow(std::string_view strPath, std::string_view strTop)
{
    if (strPath.size() < strTop.size() || strPath.compare(0, strTop.size(), strTop) != 0)
        return false;
    // The character after the prefix must be a slash, or "/devices" would count as below "/dev".
    // So strTop must have no trailing slash.
    return strPath.size() == strTop.size() || strPath[strTop.size()] == '/';
}

bool IsLeftOutPath(std::string_view strPath)
{
    // Must come before the loop, where "/run" would match these paths too.
    if (IsAtOrBelow(strPath, "/run/media"))
        return false;
    for (std::string_view strTop : {"/proc", "/sys", "/dev", "/run", "/boot", "/snap"}) {
        if (IsAtOrBelow(strPath, strTop))
            return true;
    }
    return false;
}

bool IsDriveSource(const CMountInfoEntry& entry)
{
    if (entry.strSource.rfind("/dev/", 0) == 0)
        return true;
    for (std::string_view strType : {"nfs", "nfs4", "cifs", "smb3"}) {
        if (entry.strFsType == strType)
            return true;
    }
    // The bare prefix "fuse." is five characters long and names no file system, so it does not
    // count.
    return entry.strFsType.rfind("fuse.", 0) == 0 && entry.strFsType.size() > 5;
}

} // namespace

std::vector<CMountInfoEntry> ParseMountInfo(std::string_view strText)
{
    std::vector<CMountInfoEntry> lstMounts;
    size_t nPos = 0;
    while (nPos < strText.size()) {
        const size_t nEnd = strText.find('\n', nPos);
        const size_t nStop = nEnd == std::string_view::npos ? strText.size() : nEnd;
        const std::string_view strLine = strText.substr(nPos, nStop - nPos);
        // When the last line has no newline this moves one past the end, which also ends the loop.
        nPos = nStop + 1;

        // id parent major:minor root mount-point options [optional fields...] - type source super-options
        const std::vector<std::string_view> lstFields = SplitFields(strLine);
        // The number of optional fields varies, so type and source are found from the dash. In "25
        // 1 8:2 / / rw shared:1 - ext4 /dev/sda2 rw" the dash is field 7, the type 8 and the
        // source 9.
        const auto itDash = std::find(lstFields.begin(), lstFields.end(), std::string_view("-"));
        // Six fields must precede the dash, and type and source must follow it; this keeps the
        // indexing below in range.
        if (lstFields.size() < 6 || itDash == lstFields.end() || itDash - lstFields.begin() < 6 ||
            lstFields.end() - itDash < 3)
            continue;
        CMountInfoEntry entry;
        if (!ParseInt(lstFields[0], entry.nMountId) || !ParseInt(lstFields[1], entry.nParentId))
            continue;
        if (lstFields[2].find(':') == std::string_view::npos || lstFields[4].empty() || lstFields[4][0] != '/')
            continue;
        entry.strDevice = std::string(lstFields[2]);
        // Unescaping has to wait until here: a blank restored earlier would have split the path
        // into two fields.
        entry.strRoot = UnescapeOctal(lstFields[3]);
        entry.strMountPoint = UnescapeOctal(lstFields[4]);
        entry.strFsType = UnescapeOctal(itDash[1]);
        entry.strSource = UnescapeOctal(itDash[2]);
        lstMounts.push_back(std::move(entry));
    }
    return lstMounts;
}

std::vector<CDriveMount> SelectDriveMounts(const std::vector<CMountInfoEntry>& lstMounts)
{
    // The last mount at a mount point hides the earlier ones there.
    std::vector<const CMountInfoEntry*> lstVisible;
    for (const CMountInfoEntry& entry : lstMounts) {
        // This runs before any drive test, so a tmpfs mounted over a disk hides the disk, and
        // neither is listed. The pointers refer to the caller's list, which must not change
        // meanwhile.
        std::erase_if(lstVisible, [&](const CMountInfoEntry* p) { return p->strMountPoint == entry.strMountPoint; });
        lstVisible.push_back(&entry);
    }

    std::vector<CDriveMount> lstDrives;
    std::vector<const CMountInfoEntry*> lstKept;
    for (const CMountInfoEntry* pEntry : lstVisible) {
        if (!IsDriveSource(*pEntry) || (pEntry->strMountPoint != "/" && IsLeftOutPath(pEntry->strMountPoint)))
            continue;
        // The root is compared as well as the device, so another subfolder or subvolume of the
        // same device stays a drive of its own.
        const bool bBind = std::any_of(lstKept.begin(), lstKept.end(), [&](const CMountInfoEntry* p) {
            return p->strDevice == pEntry->strDevice && p->strRoot == pEntry->strRoot;
        });
        if (bBind)
            continue;
        // Only listed mounts are remembered: a device first seen at /boot can still appear through
        // a later mount at /mnt.
        lstKept.push_back(pEntry);
        lstDrives.push_back({pEntry->strMountPoint, pEntry->strSource, pEntry->strFsType});
    }
    std::sort(lstDrives.begin(), lstDrives.end(), [](const CDriveMount& a, const CDriveMount& b) {
        if ((a.strMountPoint == "/") != (b.strMountPoint == "/"))
            return a.strMountPoint == "/";
        return a.strMountPoint < b.strMountPoint;
    });
    return lstDrives;
}

std::vector<std::pair<std::string, std::string>> ReadDiskLabels(const std::string& strFolder)
{
    std::vector<std::pair<std::string, std::string>> lstLabels;
    // The listing owns its descriptor: closedir is the only way to let both go.
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(strFolder.c_str()), &::closedir);
    if (!dir)
        return lstLabels;
    while (const dirent* pEntry = ::readdir(dir.get())) {
        // The view points into the entry that readdir returned and is used only until the next
        // readdir call.
        const std::string_view strName = pEntry->d_name;
        if (strName == "." || strName == "..")
            continue;
        const std::string strLink = strFolder + "/" + pEntry->d_name;
        std::string strTarget = ResolvePath(strLink);
        // A link whose target cannot be resolved is skipped, and the others are still returned.
        if (strTarget.empty())
            continue;
        lstLabels.emplace_back(std::move(strTarget), UnescapeHex(strName));
    }
    // readdir promises no order; sorting by device path, then label, makes the result repeatable.
    std::sort(lstLabels.begin(), lstLabels.end());
    return lstLabels;
}

bool ReadMountInfoFile(const std::string& strPath, std::string& strText)
{
    CUniqueFd fd(::open(strPath.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd)
        return RecordErrno();
    // Cleared only after the open succeeded, so a failed open leaves the caller's text alone. A
    // failed read leaves the part read so far.
    strText.clear();
    char buffer[16384];
    for (;;) {
        const ssize_t nRead = ::read(fd.Get(), buffer, sizeof buffer);
        if (nRead < 0) {
            if (errno == EINTR)
                continue;
            return RecordErrno();
        }
        if (nRead == 0)
            return true;
        strText.append(buffer, static_cast<size_t>(nRead));
    }
}

} // namespace platform
