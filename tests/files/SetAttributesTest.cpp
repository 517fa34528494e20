// SetFileAttributes: mode bits, the DOS attribute, and links.
#include "CFileTestFolder.h"
#include "TestFiles.h"

#include "platform/FolderEnum.h"
#include "platform/FileSystem.h"
#include "platform/LastError.h"

#include <cerrno>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace platform;

namespace {
// Stands for "no attribute at all", which the tables must tell apart from an attribute that is
// present and holds "0x0".
const std::string NONE = "<none>";
constexpr uint32_t R = FILE_ATTRIBUTE_READONLY;
constexpr uint32_t H = FILE_ATTRIBUTE_HIDDEN;
constexpr uint32_t S = FILE_ATTRIBUTE_SYSTEM;
constexpr uint32_t A = FILE_ATTRIBUTE_ARCHIVE;
constexpr uint32_t D = FILE_ATTRIBUTE_DIRECTORY;
constexpr uint32_t NORMAL = FILE_ATTRIBUTE_NORMAL;
} // namespace

TEST(SetFileAttributes, Table)
{
    struct Case {
        const char* pszName;
        bool bFolder;
        mode_t nMode;
        std::string strDosBefore;   // NONE: no attribute
        // The whole word wanted, not bits to add: what it leaves out is cleared where it can be.
        uint32_t dwSet;
        mode_t nModeAfter;
        // The attribute's raw text after the call; it can hold bits that dwReadBack doesn't show.
        std::string strDosAfter;
        uint32_t dwReadBack;
    };
    // The length is given because the data starts with a zero byte; built from the bare literal,
    // the string would be empty.
    const std::string SAMBA_HSA("\0\0\x05\0\x05\0\0\0\x11\0\0\0\x26\0\0\0\0\0\0\0\0\0\0\0", 24);
    // Setting read-only removes every write bit (0664 to 0444), but clearing it returns only the
    // owner's (0444 to 0644). A file without the attribute reads as archive, so asking for just
    // that writes nothing, and a dot name reads as hidden even when hidden was not asked for. In
    // "unknown-bits-kept", 0x2020 with H becomes 0x2002: 0x20 gives way to 0x2 and 0x2000 stays.
    const Case cases[] = {
        // Read-only lives in the owner write bit.
        {"set-readonly", false, 0664, NONE, R | A, 0444, NONE, R | A},
        {"clear-readonly", false, 0444, NONE, A, 0644, NONE, A},
        {"clear-readonly-exec", false, 0555, NONE, A, 0755, NONE, A},
        {"normal-clears-readonly", false, 0444, NONE, NORMAL, 0644, NONE, A},
        {"zero-clears-readonly", false, 0444, NONE, 0, 0644, NONE, A},
        // Only read-only asked for: archive goes, so the attribute is written.
        {"readonly-alone", false, 0644, NONE, R, 0444, "0x1", R},
        // Hidden, system and archive go to the DOS attribute, but only when they change what the
        // file reads as.
        {"hidden", false, 0644, NONE, H, 0644, "0x2", H},
        {"hidden-system-archive", false, 0644, NONE, H | S | A, 0644, "0x26", H | S | A},
        {"archive-as-implied", false, 0644, NONE, A, 0644, NONE, A},
        {".dot-archive", false, 0644, NONE, A, 0644, NONE, H | A},
        {".dot-hidden-archive", false, 0644, NONE, H | A, 0644, NONE, H | A},
        {"normal-in-existing", false, 0444, "0x27", NORMAL, 0644, "0x0", NORMAL},
        {"zero-in-samba-binary", false, 0644, SAMBA_HSA, 0, 0644, "0x0", NORMAL},
        {"unknown-bits-kept", false, 0644, "0x2020", H, 0644, "0x2002", H},
        {"unchanged-not-rewritten", false, 0644, "0x2020", A, 0644, "0x2020", A},
        // Folders never take read-only; clearing it gives the owner write bit.
        {"folder-clear", true, 0555, NONE, 0, 0755, NONE, D},
        {"folder-readonly-ignored", true, 0755, NONE, R, 0755, NONE, D},
        {"folder-hidden", true, 0755, NONE, H, 0755, "0x2", D | H},
        {"folder-archive", true, 0755, NONE, A | D, 0755, "0x20", D | A},
        {"folder-normal-in-existing", true, 0555, "0x12", NORMAL, 0755, "0x10", D},
    };
    // One folder serves all rows, so their names must differ: mkdir fails on a name already there,
    // and a file would keep the mode and attribute of an earlier row.
    CFileTestFolder folder;
    for (const Case& c : cases) {
        // Rows that touch the attribute need a file system with user attributes; the others run
        // everywhere.
        const bool bNeedsXattrs = c.strDosBefore != NONE || c.strDosAfter != NONE;
        if (bNeedsXattrs && !folder.HasUserXattrs())
            continue;
        SCOPED_TRACE(c.pszName);
        const std::string strPath = folder / c.pszName;
        if (c.bFolder)
            ASSERT_EQ(mkdir(strPath.c_str(), 0755), 0);
        else
            WriteFile(strPath, "x");
        if (c.strDosBefore != NONE)
            SetXattr(strPath, c.strDosBefore);
        // Set after creation because the umask doesn't limit chmod: with umask 022, a file created
        // as 0664 would start as 0644. It also follows SetXattr, which a 0444 file could refuse.
        chmod(strPath.c_str(), c.nMode);

        EXPECT_TRUE(SetFileAttributes(strPath, c.dwSet)) << GetLastError();
        EXPECT_EQ(GetMode(strPath), c.nModeAfter);
        EXPECT_EQ(GetXattr(strPath), c.strDosAfter);
        EXPECT_EQ(GetFileAttributes(strPath), c.dwReadBack);
    }
    // Skipping only here lets the mode-only rows run first.
    if (!folder.HasUserXattrs())
        GTEST_SKIP() << "no user extended attributes here: DOS attribute cases not run";
}

TEST(SetFileAttributes, ChangesNothingThroughALink)
{
    CFileTestFolder folder;
    // The attribute is set while the file may still be written (without root, user attributes
    // need write permission).
    WriteFile(folder / "file", "x");
    mkdir((folder / "dir").c_str(), 0555);
    if (folder.HasUserXattrs())
        SetXattr(folder / "file", "0x6");
    ASSERT_EQ(chmod((folder / "file").c_str(), 0444), 0);
    // Relative targets are resolved from the folder that holds the link, so these name the two
    // entries made above.
    symlink("file", (folder / "to-file").c_str());
    symlink("dir", (folder / "to-dir").c_str());
    symlink("missing", (folder / "dangling").c_str());

    // Followed through a link, 0 or NORMAL would turn 0444 into 0644 and 0555 into 0755, and H | S
    // | A would replace 0x6 with 0x26.
    for (uint32_t dwWord : {uint32_t{0}, NORMAL, A, H | S | A, R}) {
        SCOPED_TRACE(dwWord);
        EXPECT_TRUE(SetFileAttributes(folder / "to-file", dwWord));
        // A trailing slash makes path lookup follow the link. On a link to a plain file that may
        // fail with ENOTDIR; on the link to a folder below, the call must succeed and still leave
        // the folder's mode alone.
        EXPECT_TRUE(SetFileAttributes(folder / "to-file/", dwWord) || GetLastError() == ENOTDIR);
        EXPECT_TRUE(SetFileAttributes(folder / "to-dir", dwWord));
        EXPECT_TRUE(SetFileAttributes(folder / "to-dir/", dwWord));
        // Succeeds although the target is missing, so the link itself is what has to exist.
        EXPECT_TRUE(SetFileAttributes(folder / "dangling", dwWord));
        EXPECT_EQ(GetMode(folder / "file"), 0444u);
        EXPECT_EQ(GetMode(folder / "dir"), 0555u);
        if (folder.HasUserXattrs()) {
            EXPECT_EQ(GetXattr(folder / "file"), "0x6");
        }
    }
}

TEST(SetFileAttributes, FailsForAMissingPath)
{
    CFileTestFolder folder;
    WriteFile(folder / "file", "");
    struct Case {
        std::string strPath;
        int nError;
    };
    // The second path runs through a plain file, so the error must be ENOTDIR and not ENOENT.
    const Case cases[] = {{folder / "missing", ENOENT}, {folder / "file/below", ENOTDIR}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.strPath);
        SetLastError(0);
        EXPECT_FALSE(SetFileAttributes(c.strPath, NORMAL));
        EXPECT_EQ(GetLastError(), c.nError);
    }
}
