// The file list's rows of a folder over a scratch tree and an injected mount table: which objects
// are listed with which keys, sizes of 4 GiB and more, links that lead nowhere, names and paths
// longer than 259 bytes, names that are not UTF-8, and the drives of "My Computer".
#include "browser/CNameSpace.h"
#include "browser/CShellPidl.h"
#include "browser/FileRowTexts.h"
#include "browser/FileRows.h"
#include "browser/ShellNodeData.h"
#include "platform/FileAttributes.h"

#include "CFakeNameSpaceSource.h"
#include "CTestFolder.h"
#include "FolderNode.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <map>
#include <unistd.h>

namespace {

std::map<std::string, const FileRowData*> ByName(const std::vector<FileRowData>& lstRows)
{
    std::map<std::string, const FileRowData*> map;
    for (const FileRowData& row : lstRows)
        map[std::string(row.GetName())] = &row;
    return map;
}

class FolderRowsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_pSource = std::make_shared<CFakeNameSpaceSource>();
        m_pSource->m_strHome = m_folder / "home";
        MakeFolder(m_folder / "home");
        m_pNameSpace = CNameSpace::Create(m_pSource);
    }

    CTestFolder m_folder;
    std::shared_ptr<CFakeNameSpaceSource> m_pSource;
    std::shared_ptr<CNameSpace> m_pNameSpace;
};

} // namespace

TEST_F(FolderRowsTest, FilesFoldersAndTheirKeys)
{
    const std::string strDir = m_folder / "list";
    MakeFolder(strDir + "/sub");
    WriteFile(strDir + "/empty", "");
    WriteFile(strDir + "/k1023", std::string(1023, 'x'));
    WriteFile(strDir + "/k1024", std::string(1024, 'x'));
    WriteFile(strDir + "/k1025", std::string(1025, 'x'));
    WriteFile(strDir + "/.hidden", "h");
    WriteFile(strDir + "/ro", "r", 0444);
    WriteFile(strDir + "/caf\xe9", "latin-1 name");
    SetWriteTime(strDir + "/k1024", 1700000000);
    // A sparse file of 5 GiB: its size needs 64 bits.
    {
        const int fd = ::open((strDir + "/big").c_str(), O_CREAT | O_WRONLY, 0644);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::ftruncate(fd, 5LL * 1024 * 1024 * 1024), 0);
        ::close(fd);
    }
    ASSERT_EQ(::symlink((strDir + "/nowhere").c_str(), (strDir + "/dangling").c_str()), 0);
    ASSERT_EQ(::symlink((strDir + "/sub").c_str(), (strDir + "/to-sub").c_str()), 0);

    std::vector<FileRowData> lstRows;
    ASSERT_TRUE(ListFolderRows(MakeFolderNode(*m_pNameSpace, strDir), lstRows));
    const auto rows = ByName(lstRows);
    ASSERT_EQ(rows.size(), 11u);

    struct {
        const char* pszName;
        const char* pszSize;
        const char* pszLetters;
        bool bFolder;
    } const cases[] = {
        {"empty", "1KB", "A", false},
        {"k1023", "1KB", "A", false},
        {"k1024", "2KB", "A", false},
        {"k1025", "2KB", "A", false},
        {".hidden", "1KB", "HA", false},
        {"ro", "1KB", "RA", false},
        {"caf\xe9", "1KB", "A", false},
        {"big", "5242881KB", "A", false},
        {"sub", "0 bytes", "", true},
        {"to-sub", "0 bytes", "", true},   // a link to a folder is a folder
        {"dangling", "", "", false},       // cannot be looked up: empty cells
    };
    for (const auto& c : cases) {
        auto it = rows.find(c.pszName);
        ASSERT_NE(it, rows.end()) << c.pszName;
        const FileRowData& row = *it->second;
        EXPECT_EQ(FileRowCellText(row, 1), c.pszSize) << c.pszName;
        EXPECT_EQ(FileRowCellText(row, 4), c.pszLetters) << c.pszName;
        EXPECT_EQ(row.IsFolder(), c.bFolder) << c.pszName;
        EXPECT_EQ(row.m_pTypeName, nullptr) << "type names wait for the drawing";
        EXPECT_EQ(row.m_nImage, -1);
        EXPECT_EQ(row.parentFolder->GetPath(), strDir);
    }
    EXPECT_EQ(rows.at("k1024")->m_nModified, 1700000000);
    EXPECT_EQ(rows.at("big")->m_qwSize, 5ull * 1024 * 1024 * 1024);
    // Objects that were not looked up carry zero keys, never stray values.
    const FileRowData& dangling = *rows.at("dangling");
    EXPECT_EQ(dangling.m_nKind, EFileRowKind::UNKNOWN_FILE);
    EXPECT_EQ(dangling.m_qwSize, 0u);
    EXPECT_EQ(dangling.m_nModified, 0);
    EXPECT_EQ(dangling.m_dwFileAttributes, 0u);
    const FileRowData& sub = *rows.at("sub");
    EXPECT_EQ(sub.m_nModified, 0);
    EXPECT_EQ(sub.m_dwFileAttributes, 0u);
    // Each row names its object once: the name is the relative list's payload.
    EXPECT_TRUE(rows.at("k1023")->m_strName.empty());
    EXPECT_EQ(CShellPidl::ItemPayload(rows.at("caf\xe9")->relativeId.Get()), "caf\xe9");
}

TEST_F(FolderRowsTest, LongNamesAndPathsAreNotCut)
{
    // A path far past 259 bytes, a name of 255 bytes (the longest Linux allows).
    std::string strDir = m_folder.GetPath();
    for (int n = 0; n < 6; ++n)
        strDir += "/" + std::string(60, static_cast<char>('a' + n));
    const std::string strName(255, 'n');
    WriteFile(strDir + "/" + strName, "x");
    std::vector<FileRowData> lstRows;
    ASSERT_TRUE(ListFolderRows(MakeFolderNode(*m_pNameSpace, strDir), lstRows));
    ASSERT_EQ(lstRows.size(), 1u);
    EXPECT_EQ(lstRows[0].GetName(), strName);
    std::string strPath;
    ASSERT_TRUE(lstRows[0].parentFolder->GetPathOf(lstRows[0].relativeId.Get(), strPath));
    EXPECT_EQ(strPath, strDir + "/" + strName);
    EXPECT_GT(strPath.size(), 600u);
}

TEST_F(FolderRowsTest, FolderThatCannotBeBoundLeavesTheRows)
{
    std::vector<FileRowData> lstRows(1);
    lstRows[0].m_strName = "kept";
    const ShellNodeData gone = MakeFolderNode(*m_pNameSpace, m_folder / "not-there");
    EXPECT_FALSE(ListFolderRows(gone, lstRows));
    ASSERT_EQ(lstRows.size(), 1u);
    EXPECT_EQ(lstRows[0].m_strName, "kept");
    EXPECT_FALSE(ListFolderRows(ShellNodeData(), lstRows));
}

TEST_F(FolderRowsTest, MyComputerListsTheDrivesWithTheirTexts)
{
    MakeFolder(m_folder / "mnt/data");
    m_pSource->AddMount(m_folder / "mnt/data", "/dev/sdb1");
    m_pSource->m_lstLabels = {{"/dev/sdb1", "DATA"}};
    m_pNameSpace->ReadDrives();
    ShellNodeData node;
    node.parentFolder = m_pNameSpace->GetDesktopFolder();
    node.relativeId = CShellPidl::MakeItem("");
    node.strText = MY_COMPUTER_TEXT;
    std::vector<FileRowData> lstRows;
    ASSERT_TRUE(ListFolderRows(node, lstRows));
    ASSERT_EQ(lstRows.size(), 2u);
    EXPECT_EQ(lstRows[0].GetName(), "File System (/)");
    EXPECT_EQ(lstRows[1].GetName(), "DATA (" + (m_folder / "mnt/data") + ")");
    for (const FileRowData& row : lstRows) {
        EXPECT_TRUE(row.IsFolder());
        EXPECT_EQ(FileRowCellText(row, 1), "0 bytes");
    }
    // The drive's own name stays in the relative list: its mount path.
    EXPECT_EQ(CShellPidl::ItemPayload(lstRows[1].relativeId.Get()), m_folder / "mnt/data");
}
