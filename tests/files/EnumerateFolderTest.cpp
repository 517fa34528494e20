// EnumerateFolder, LookUpFile, IsFolder, GetFileAttributes: order, attribute words, links.
#include "CFileTestFolder.h"
#include "TestFiles.h"

#include "platform/FolderEnum.h"
#include "platform/LastError.h"

#include <cerrno>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

using namespace platform;

namespace {

// The names are copied into strings of their own, so a result stays good when the same listing is
// filled again. EXPECT rather than ASSERT, because ASSERT's bare return does not compile in a
// function with a return value.
std::vector<std::string> ListNames(const std::string& strFolder, CFolderListing& listing)
{
    std::vector<std::string> names;
    EXPECT_TRUE(EnumerateFolder(strFolder, listing)) << GetLastError();
    for (size_t i = 0; i < listing.GetCount(); ++i)
        names.emplace_back(listing.Get(i).strName);
    return names;
}

// Sorting by key loses the listing's order, so this suits tests that ask for entries by name.
// Indexing the map with a name that is not there adds a blank entry; check count() first where
// absence matters.
std::map<std::string, CFindData> ListByName(const std::string& strFolder, CFolderListing& listing)
{
    std::map<std::string, CFindData> entries;
    EXPECT_TRUE(EnumerateFolder(strFolder, listing)) << GetLastError();
    for (size_t i = 0; i < listing.GetCount(); ++i)
        entries[std::string(listing.Get(i).strName)] = listing.Get(i);
    return entries;
}

// Samba's binary forms: version 5 (empty hex text) and version 3 (hex text before the record).
std::string SambaV5(uint8_t nAttributes)
{
    // The length is given because the value holds zero bytes: built from the bare literal, the
    // string would end at the first one. The attribute byte then lands at offset 12, and the whole
    // value is 12 + 1 + 3 + 8 = 24 bytes.
    std::string strValue("\0\0\x05\0\x05\0\0\0\x11\0\0\0", 12);
    strValue += static_cast<char>(nAttributes);
    strValue += std::string(3 + 8, '\0');
    return strValue;
}

std::string SambaV3(const std::string& strHex, uint8_t nAttributes)
{
    std::string strValue = strHex + std::string("\0\0\x03\0\x03\0", 6);
    // Pads to a multiple of four before the next field. With "0x21" the text and the six bytes
    // make 10, two zeros bring it to 12, and the attribute byte lands at offset 16.
    while (strValue.size() % 4 != 0)
        strValue += '\0';
    strValue += std::string("\x11\0\0\0", 4);
    strValue += static_cast<char>(nAttributes);
    strValue += std::string(3 + 4 + 24, '\0');
    return strValue;
}

} // namespace

TEST(EnumerateFolder, OrdersByUpperCasedBytesThenRawBytes)
{
    CFileTestFolder folder;
    const std::vector<std::string> created = {"b", "B", "zeta", "Zeta", "_x", "[x]", "a?b", "a*b", "a.txt",
                                              "ab", "Ab", "AB", "a", "A", "\xc3\xa9", "\xff"};
    for (const std::string& strName : created)
        WriteFile(folder / strName, "");
    // "[" and "_" lie between "Z" and "a" in ASCII, so they follow the letters only when names are
    // compared in upper case. Names equal that way fall back to raw bytes: "AB", "Ab", "ab". The
    // last two names begin with bytes above 0x7F and would come first if bytes were compared as
    // signed.
    const std::vector<std::string> expected = {".", "..", "A", "a", "a*b", "a.txt", "a?b", "AB", "Ab", "ab",
                                               "B", "b", "Zeta", "zeta", "[x]", "_x", "\xc3\xa9", "\xff"};
    CFolderListing listing;
    EXPECT_EQ(ListNames(folder.GetPath(), listing), expected);
    // A trailing separator lists the same folder.
    EXPECT_EQ(ListNames(folder.GetPath() + "/", listing), expected);
}

TEST(EnumerateFolder, ReusedListingHoldsOnlyTheNewFolder)
{
    CFileTestFolder folder;
    mkdir((folder / "big").c_str(), 0755);
    mkdir((folder / "small").c_str(), 0755);
    // Many long names first, then a folder with one: anything the listing kept from the big folder
    // would show up in the small one. The count of 3002 is these files plus "." and "..".
    for (int i = 0; i < 3000; ++i)
        WriteFile(folder / ("big/file-with-a-long-name-" + std::to_string(i)), "");
    WriteFile(folder / "small/only", "x");
    CFolderListing listing;
    EXPECT_EQ(ListNames(folder / "big", listing).size(), 3002u);
    const std::vector<std::string> expected = {".", "..", "only"};
    EXPECT_EQ(ListNames(folder / "small", listing), expected);
    EXPECT_EQ(listing.Get(2).qwSize, 1u);
}

TEST(EnumerateFolder, FailsForWhatIsNotAFolder)
{
    CFileTestFolder folder;
    WriteFile(folder / "file", "");
    struct Case {
        std::string strPath;
        int nError;
    };
    // The empty path is an error like a missing name; it does not stand for the current folder.
    const Case cases[] = {{folder / "missing", ENOENT}, {folder / "file", ENOTDIR}, {"", ENOENT}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.strPath);
        CFolderListing listing;
        // Cleared on each round, so that the code checked below cannot be one left by the case
        // before.
        SetLastError(0);
        EXPECT_FALSE(EnumerateFolder(c.strPath, listing));
        EXPECT_EQ(GetLastError(), c.nError);
        EXPECT_EQ(listing.GetCount(), 0u);
    }
}

TEST(EnumerateFolder, ReportsSizeTimeAndIdentity)
{
    CFileTestFolder folder;
    WriteFile(folder / "small", "12345");
    const int fd = open((folder / "huge").c_str(), O_WRONLY | O_CREAT, 0644);
    ASSERT_GE(fd, 0);
    // 5 GiB cut to 32 bits would read as 1 GiB, so a narrowed size cannot pass by chance.
    ASSERT_EQ(ftruncate(fd, off_t{5} << 30), 0);   // sparse: past 32 bits without the disk space
    close(fd);
    // One nanosecond short of the next second: rounding would give 1700000001.
    SetWriteTime(folder / "small", 1700000000, 999999999);
    mkdir((folder / "sub").c_str(), 0755);

    CFolderListing listing;
    auto entries = ListByName(folder.GetPath(), listing);
    struct stat st {};
    stat((folder / "small").c_str(), &st);
    EXPECT_EQ(entries["small"].nKind, EFileKind::FILE);
    EXPECT_EQ(entries["small"].qwSize, 5u);
    EXPECT_EQ(entries["small"].nWriteTime, 1700000000);   // truncated, not rounded
    EXPECT_EQ(entries["small"].nDevice, st.st_dev);
    EXPECT_EQ(entries["small"].nInode, st.st_ino);
    EXPECT_EQ(entries["huge"].qwSize, uint64_t{5} << 30);
    EXPECT_EQ(entries["sub"].nKind, EFileKind::FOLDER);
    // A folder's size is reported as 0, whatever st_size the file system gives it.
    EXPECT_EQ(entries["sub"].qwSize, 0u);
    EXPECT_EQ(entries["."].nKind, EFileKind::FOLDER);
    EXPECT_EQ(entries[".."].nKind, EFileKind::FOLDER);
}

TEST(EnumerateFolder, AttributeWords)
{
    CFileTestFolder folder;
    struct Case {
        std::string strName;
        bool bFolder;
        mode_t nMode;
        std::string strDos;   // user.DOSATTRIB, empty for none
        uint32_t dwExpected;
    };
    const std::string NUL_TEXT("0x4\0", 4);
    // Without the extended attribute a file gets ARCHIVE, and a leading dot adds HIDDEN. A
    // readable attribute replaces that default: 0x24 is 0x20 (ARCHIVE) plus 0x4 (SYSTEM), and 0x2A
    // loses its 0x8 bit. READONLY comes from the owner's write bit alone, so 0464 has it, a stored
    // 0x1 does not give it, and folders never show it here. A word with no bits left becomes
    // NORMAL; unreadable text falls back to the default.
    const std::vector<Case> cases = {
        {"plain", false, 0644, "", FILE_ATTRIBUTE_ARCHIVE},
        {"readonly", false, 0444, "", FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_ARCHIVE},
        {"groupwrite-only", false, 0464, "", FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_ARCHIVE},
        {".dotfile", false, 0644, "", FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE},
        {"folder", true, 0755, "", FILE_ATTRIBUTE_DIRECTORY},
        {"ro-folder", true, 0555, "", FILE_ATTRIBUTE_DIRECTORY},
        {".dotfolder", true, 0755, "", FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN},
        {"x-hidden", false, 0644, "0x2", FILE_ATTRIBUTE_HIDDEN},
        {"x-system-archive", false, 0644, "0x24", FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE},
        {"x-upper-hex", false, 0644, "0X2A", FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE},
        {"x-text-with-zero", false, 0644, NUL_TEXT, FILE_ATTRIBUTE_SYSTEM},
        {"x-none", false, 0644, "0x0", FILE_ATTRIBUTE_NORMAL},
        {"x-readonly-bit-ignored", false, 0644, "0x1", FILE_ATTRIBUTE_NORMAL},
        {"x-samba-v5", false, 0644, SambaV5(0x26), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE},
        {"x-samba-v3", false, 0444, SambaV3("0x21", 0x21), FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_ARCHIVE},
        {"x-samba-v3-record-wins", false, 0644, SambaV3("0x20", 0x04), FILE_ATTRIBUTE_SYSTEM},
        {"x-garbage", false, 0644, "hello", FILE_ATTRIBUTE_ARCHIVE},
        {"x-folder-hidden", true, 0755, "0x12", FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN},
        {"x-folder-archive", true, 0755, "0x30", FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_ARCHIVE},
    };
    for (const Case& c : cases) {
        // The checking loop below skips by the same condition. If the two differed, its count()
        // check would fail for files that were never made.
        if (!c.strDos.empty() && !folder.HasUserXattrs())
            continue;
        const std::string strPath = folder / c.strName;
        if (c.bFolder)
            ASSERT_EQ(mkdir(strPath.c_str(), 0755), 0);
        else
            WriteFile(strPath, "data");
        if (!c.strDos.empty())
            SetXattr(strPath, c.strDos);
        // The mode is set last: an ordinary user cannot set a user attribute on a file without
        // write permission, such as the 0444 one. chmod also ignores the umask, so 0464 arrives
        // exactly.
        chmod(strPath.c_str(), c.nMode);
    }
    // Nobody writes to this pipe, so a listing that opened it for reading in the ordinary blocking
    // way would hang here.
    mkfifo((folder / "pipe").c_str(), 0644);

    CFolderListing listing;
    auto entries = ListByName(folder.GetPath(), listing);
    for (const Case& c : cases) {
        if (!c.strDos.empty() && !folder.HasUserXattrs())
            continue;
        SCOPED_TRACE(c.strName);
        ASSERT_EQ(entries.count(c.strName), 1u);
        EXPECT_EQ(entries[c.strName].dwAttributes, c.dwExpected);
        EXPECT_EQ(entries[c.strName].nKind, c.bFolder ? EFileKind::FOLDER : EFileKind::FILE);
        EXPECT_FALSE(entries[c.strName].bLink);
        // The single look-ups agree with the listing.
        EXPECT_EQ(GetFileAttributes(folder / c.strName), c.dwExpected);
        CFindData data;
        ASSERT_TRUE(LookUpFile(folder / c.strName, data));
        EXPECT_EQ(data.dwAttributes, c.dwExpected);
        // A look-up by path leaves the name empty, unlike an entry of a listing.
        EXPECT_TRUE(data.strName.empty());
        EXPECT_EQ(IsFolder(folder / c.strName), c.bFolder);
    }
    EXPECT_EQ(entries["pipe"].nKind, EFileKind::OTHER);
    EXPECT_EQ(entries["pipe"].dwAttributes, FILE_ATTRIBUTE_NORMAL);
    // Skipping comes last because it returns from the test: the cases that need no extended
    // attributes have been checked by now, and their failures still count.
    if (!folder.HasUserXattrs())
        GTEST_SKIP() << "no user extended attributes here: DOS attribute cases not run";
}

TEST(EnumerateFolder, LinksAreReportedAsWhatTheyPointTo)
{
    CFileTestFolder folder;
    // Mode and size differ from a link's own: a symbolic link to "target" has an lstat size of 6,
    // the length of that text, while the file has 3 bytes and is read-only.
    WriteFile(folder / "target", "123", 0444);
    mkdir((folder / "dir").c_str(), 0755);
    symlink("target", (folder / "to-file").c_str());
    symlink("dir", (folder / "to-dir").c_str());
    symlink("target", (folder / ".hidden-link").c_str());
    symlink("nothing-here", (folder / "dangling").c_str());
    symlink("loop", (folder / "loop").c_str());

    CFolderListing listing;
    auto entries = ListByName(folder.GetPath(), listing);
    struct stat stTarget {};
    stat((folder / "target").c_str(), &stTarget);
    struct Case {
        std::string strName;
        EFileKind nKind;
        uint64_t qwSize;
        uint32_t dwAttributes;
    };
    // Kind, size and read-only state come from the target, but HIDDEN comes from the link's own
    // name. A link that leads nowhere or to itself is still listed, as OTHER with size 0.
    const Case cases[] = {
        {"to-file", EFileKind::FILE, 3, FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_ARCHIVE},
        {"to-dir", EFileKind::FOLDER, 0, FILE_ATTRIBUTE_DIRECTORY},
        {".hidden-link", EFileKind::FILE, 3, FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_HIDDEN},
        {"dangling", EFileKind::OTHER, 0, FILE_ATTRIBUTE_NORMAL},
        {"loop", EFileKind::OTHER, 0, FILE_ATTRIBUTE_NORMAL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.strName);
        ASSERT_EQ(entries.count(c.strName), 1u);
        const CFindData& data = entries[c.strName];
        EXPECT_TRUE(data.bLink);
        EXPECT_EQ(data.nKind, c.nKind);
        EXPECT_EQ(data.qwSize, c.qwSize);
        EXPECT_EQ(data.dwAttributes, c.dwAttributes);
    }
    // A link carries its target's inode, so both can be recognised as the same file.
    EXPECT_EQ(entries["to-file"].nInode, stTarget.st_ino);
    EXPECT_FALSE(entries["target"].bLink);

    CFindData data;
    ASSERT_TRUE(LookUpFile(folder / "to-file", data));
    EXPECT_TRUE(data.bLink);
    EXPECT_EQ(data.nInode, stTarget.st_ino);
    EXPECT_TRUE(IsFolder(folder / "to-dir"));
    SetLastError(0);
    // The listing shows a dangling link, but a single look-up of it fails as for a missing file.
    EXPECT_FALSE(LookUpFile(folder / "dangling", data));
    EXPECT_EQ(GetLastError(), ENOENT);
    EXPECT_FALSE(IsFolder(folder / "dangling"));
}

TEST(LookUpFile, TakesNamesLiterallyNeverAsPatterns)
{
    CFileTestFolder folder;
    WriteFile(folder / "a*b", "");
    WriteFile(folder / "x?", "");
    CFindData data;
    EXPECT_TRUE(LookUpFile(folder / "a*b", data));
    EXPECT_TRUE(LookUpFile(folder / "x?", data));
    // Read as patterns, four of these would match one of the two files and "*" both; as literal
    // names none exists.
    for (const char* pszName : {"a*", "*", "x*", "a?b", "[a]*b"}) {
        SCOPED_TRACE(pszName);
        SetLastError(0);
        EXPECT_FALSE(LookUpFile(folder / pszName, data));
        EXPECT_EQ(GetLastError(), ENOENT);
        EXPECT_EQ(GetFileAttributes(folder / pszName), INVALID_FILE_ATTRIBUTES);
        EXPECT_EQ(GetLastError(), ENOENT);
    }
    SetLastError(0);
    EXPECT_FALSE(IsFolder(folder / "a*b"));
    // ENOTDIR tells a path that exists but is no folder from a missing one.
    EXPECT_EQ(GetLastError(), ENOTDIR);
}
