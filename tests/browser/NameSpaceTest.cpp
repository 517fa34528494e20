// The name space over a scratch tree with an injected mount table, home and desktop folder.
#include "browser/CNameSpace.h"
#include "browser/CShellPidl.h"
#include "browser/CSystemNameSpaceSource.h"
#include "browser/ShellFlags.h"
#include "platform/FindData.h"

#include "CFakeNameSpaceSource.h"
#include "CTestFolder.h"
#include "FolderNode.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

namespace {

// Copies of what an enumeration hands to its callback, to be looked at after it has ended. strName
// is the text shown and strPayload the bytes that identify the object; they differ for a drive,
// whose text is "DATA (path)" and whose payload is the path alone.
struct CListed {
    std::string strName;
    std::string strPayload;
    uint32_t dwAttributes;
};

// Collects a whole listing in the order the folder reports it. It expects the enumeration to
// succeed, so a folder that cannot be listed has to be tested by calling EnumObjects directly.
std::vector<CListed> List(const CShellFolder& folder, uint32_t dwFlags, uint32_t dwMask = 0xFFFFFFFF)
{
    std::vector<CListed> lstItems;
    EXPECT_TRUE(folder.EnumObjects(dwFlags, dwMask, [&](const CShellEnumItem& item) {
        lstItems.push_back({std::string(item.strName), std::string(CShellPidl::ItemPayload(item.pRelativeId)),
                            item.dwAttributes});
        return true;
    }));
    return lstItems;
}

std::vector<std::string> Names(const std::vector<CListed>& lstItems)
{
    std::vector<std::string> lstNames;
    for (const CListed& item : lstItems)
        lstNames.push_back(item.strName);
    return lstNames;
}

// These two differ in the hidden flag alone, so comparing their listings shows what that flag
// adds.
constexpr uint32_t ALL = SHCONTF_FOLDERS | SHCONTF_NONFOLDERS | SHCONTF_INCLUDEHIDDEN;
constexpr uint32_t VISIBLE = SHCONTF_FOLDERS | SHCONTF_NONFOLDERS;

// Builds the tree, the mount table and the labels anew for each test. The source stays shared with
// the name space, so a test can change the home folder, the mounts or their readability later on
// and see how the next listing reacts. m_folder is declared first and is therefore destroyed after
// the name space and the source.
class NameSpaceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_pSource = std::make_shared<CFakeNameSpaceSource>();
        m_strHome = m_folder / "home";
        m_strDesktop = m_strHome + "/Desktop";
        MakeFolder(m_strDesktop + "/Projects/src");
        MakeFolder(m_strDesktop + "/alpha");
        MakeFolder(m_strDesktop + "/.hidden-desk");
        WriteFile(m_strDesktop + "/note.txt", "x");
        MakeFolder(m_folder / "elsewhere/inner");
        // A link on the desktop to a folder outside it, which itself holds a folder: it must be
        // listed as a folder and count as having a sub folder.
        ASSERT_EQ(::symlink((m_folder / "elsewhere").c_str(), (m_strDesktop + "/linked").c_str()), 0);
        MakeFolder(m_folder / "mnt/data/x");
        MakeFolder(m_folder / "mnt/net");
        m_pSource->m_strHome = m_strHome;
        m_pSource->m_strDesktop = m_strDesktop;
        // The mounts are added in the reverse of their path order, so that a sorted drive list
        // cannot come from the order of adding.
        m_pSource->AddMount(m_folder / "mnt/net", "server:/export", "nfs");
        m_pSource->AddMount(m_folder / "mnt/data", "/dev/sdb1");
        // Only one device has a label. The other drive has to take its text from the last
        // component of its mount path, "net".
        m_pSource->m_lstLabels = {{"/dev/sdb1", "DATA"}};
        m_pNameSpace = CNameSpace::Create(m_pSource);
    }

    // Binds "My Computer" from the desktop. Its item is the one with an empty payload, which no
    // file or folder can have as a name.
    CShellFolderRef Computer()
    {
        const CItemIdList id = CShellPidl::MakeItem("");
        return m_pNameSpace->GetDesktopFolder()->BindToObject(id.Get());
    }

    CTestFolder m_folder;
    std::string m_strHome, m_strDesktop;
    std::shared_ptr<CFakeNameSpaceSource> m_pSource;
    std::shared_ptr<CNameSpace> m_pNameSpace;
};

TEST_F(NameSpaceTest, DesktopHoldsMyComputerHomeAndTheDesktopFolders)
{
    const CShellFolderRef desktop = m_pNameSpace->GetDesktopFolder();
    // Fixed order first; the desktop folder's folders (a link to one counts, files do not) in
    // enumeration order; hidden ones only when asked.
    EXPECT_EQ(Names(List(*desktop, ALL)),
              (std::vector<std::string>{"My Computer", "Home", ".hidden-desk", "alpha", "linked", "Projects"}));
    const std::vector<CListed> lstVisible = List(*desktop, VISIBLE);
    EXPECT_EQ(Names(lstVisible), (std::vector<std::string>{"My Computer", "Home", "alpha", "linked", "Projects"}));

    // "My Computer" is no file system object itself, it just leads to some. So it has neither the
    // FILESYSTEM nor the CANRENAME bit that Home and the folders have.
    EXPECT_EQ(lstVisible[0].dwAttributes, SFGAO_FOLDER | SFGAO_FILESYSANCESTOR | SFGAO_HASSUBFOLDER);
    EXPECT_EQ(lstVisible[1].dwAttributes, SFGAO_FILESYSTEM | SFGAO_FOLDER | SFGAO_CANRENAME | SFGAO_HASSUBFOLDER);
    // Home carries its full path as payload, whereas a folder of the desktop such as "Projects"
    // carries its bare name.
    EXPECT_EQ(lstVisible[1].strPayload, m_strHome);
    EXPECT_EQ(lstVisible[2].dwAttributes, SFGAO_FILESYSTEM | SFGAO_FOLDER | SFGAO_CANRENAME);   // alpha: empty
    EXPECT_EQ(lstVisible[3].dwAttributes & SFGAO_HASSUBFOLDER, SFGAO_HASSUBFOLDER);             // linked: inner
    EXPECT_EQ(lstVisible[4].strPayload, "Projects");
    // The desktop folder does hold a file, note.txt, but the desktop lists folders only, so asking
    // for files alone gives nothing.
    EXPECT_TRUE(List(*desktop, SHCONTF_NONFOLDERS).empty());

    // Without a desktop folder, or when it is the home folder itself, only the fixed objects.
    m_pSource->m_strDesktop = m_strHome + "/";
    // The trailing slash must not hide that both settings name the same folder; otherwise the home
    // folder's content would appear on the desktop as well.
    EXPECT_EQ(Names(List(*desktop, ALL)), (std::vector<std::string>{"My Computer", "Home"}));
    m_pSource->m_strDesktop.clear();
    m_pSource->m_strHome.clear();
    // The same desktop object is used for all these listings, so the source has to be asked at
    // each listing and not once at creation.
    EXPECT_EQ(Names(List(*desktop, ALL)), (std::vector<std::string>{"My Computer"}));
}

TEST_F(NameSpaceTest, MyComputerListsTheDrives)
{
    const CShellFolderRef computer = Computer();
    ASSERT_NE(computer, nullptr);
    EXPECT_EQ(computer->GetKind(), CShellFolder::EKind::MY_COMPUTER);
    const std::vector<CListed> lstDrives = List(*computer, ALL);
    // SetUp added two mounts; the third drive is the root, "/".
    ASSERT_EQ(lstDrives.size(), 3u);
    // "/" first, then by mount path; the label where the device has one, else the last component.
    EXPECT_EQ(Names(lstDrives), (std::vector<std::string>{"File System (/)", "DATA (" + (m_folder / "mnt/data") + ")",
                                                          "net (" + (m_folder / "mnt/net") + ")"}));
    EXPECT_EQ(lstDrives[1].strPayload, m_folder / "mnt/data");
    EXPECT_EQ(lstDrives[1].dwAttributes, SFGAO_FILESYSTEM | SFGAO_FOLDER | SFGAO_CANRENAME | SFGAO_HASSUBFOLDER);
    EXPECT_EQ(lstDrives[2].dwAttributes & SFGAO_HASSUBFOLDER, 0u);   // mnt/net is empty

    // A drive's parsing name is its full mount path; its path too.
    const CItemIdList id = CShellPidl::MakeItem(m_folder / "mnt/net");
    // The payload alone identifies the drive: an item made by hand from the mount path works like
    // one taken from a listing.
    std::string strName;
    ASSERT_TRUE(computer->GetDisplayNameOf(id.Get(), SHGDN_FORPARSING, strName));
    EXPECT_EQ(strName, m_folder / "mnt/net");
    ASSERT_TRUE(computer->GetDisplayNameOf(id.Get(), SHGDN_NORMAL, strName));
    EXPECT_EQ(strName, "net (" + (m_folder / "mnt/net") + ")");

    // The table is read at each listing of "My Computer"; an unreadable one keeps the last.
    m_pSource->RemoveMount(m_folder / "mnt/net");
    EXPECT_EQ(List(*computer, ALL).size(), 2u);
    m_pSource->m_bMountInfoReadable = false;
    // Two drives again: the table from the last successful read stays in use instead of the list
    // becoming empty.
    EXPECT_EQ(List(*computer, ALL).size(), 2u);
}

TEST_F(NameSpaceTest, FolderObjectsOrderAndAttributes)
{
    const std::string strTop = m_folder / "top";
    MakeFolder(strTop + "/b");
    MakeFolder(strTop + "/A/sub");
    // Differs from the folder above in case alone, which puts the order of equal folded names to
    // the test.
    MakeFolder(strTop + "/a");
    // Makes the folder non-empty without giving it a sub folder, so that an attribute which merely
    // meant "has content" would be noticed.
    WriteFile(strTop + "/a/only-a-file", "1");
    WriteFile(strTop + "/B.txt", "12");
    MakeFolder(strTop + "/.dot");
    MakeFolder(strTop + "/caf\xe9");
    MakeFolder(strTop + "/linkonly");
    ASSERT_EQ(::symlink((m_folder / "elsewhere").c_str(), (strTop + "/linkonly/to-folder").c_str()), 0);
    ASSERT_EQ(::symlink((m_folder / "elsewhere").c_str(), (strTop + "/folderlink").c_str()), 0);
    ASSERT_EQ(::symlink((m_folder / "missing").c_str(), (strTop + "/dangling").c_str()), 0);

    const CItemIdList id = CShellPidl::MakeItem(strTop.substr(strTop.rfind('/') + 1));
    // A folder object can be made directly from its path, without binding down from the desktop.
    // An item below it is then a plain name, here "top".
    const CShellFolder parent(m_pNameSpace, CShellFolder::EKind::FILE_FOLDER, m_folder.GetPath());
    const CShellFolderRef top = parent.BindToObject(id.Get());
    ASSERT_NE(top, nullptr);
    const std::vector<CListed> lstAll = List(*top, ALL);
    // ASCII upper-cased bytes, ties by bytes ("A" before "a"); the Latin-1 name stays bytes.
    EXPECT_EQ(Names(lstAll), (std::vector<std::string>{".dot", "A", "a", "b", "B.txt", "caf\xe9", "dangling",
                                                       "folderlink", "linkonly"}));
    struct CCase {
        const char* pszName;
        uint32_t dwExpected;
    };
    // What each object of a file folder has, even a link that leads nowhere; the cases add the
    // folder, hidden and sub folder bits to it.
    constexpr uint32_t FS = SFGAO_FILESYSTEM | SFGAO_CANRENAME;
    const CCase cases[] = {
        {".dot", FS | SFGAO_FOLDER | SFGAO_HIDDEN},
        {"A", FS | SFGAO_FOLDER | SFGAO_HASSUBFOLDER},
        {"a", FS | SFGAO_FOLDER},                          // a file inside is no sub folder
        {"B.txt", FS},
        {"dangling", FS},
        {"folderlink", FS | SFGAO_FOLDER | SFGAO_HASSUBFOLDER},
        {"linkonly", FS | SFGAO_FOLDER | SFGAO_HASSUBFOLDER},   // a link to a folder counts
    };
    for (const CCase& c : cases) {
        const auto it = std::find_if(lstAll.begin(), lstAll.end(), [&](const CListed& l) { return l.strName == c.pszName; });
        ASSERT_NE(it, lstAll.end()) << c.pszName;
        EXPECT_EQ(it->dwAttributes, c.dwExpected) << c.pszName;
        const CItemIdList item = CShellPidl::MakeItem(c.pszName);
        // Attributes can be had from a listing or by looking up a single item. Both ways must give
        // the same bits, or an object would change with the way it was reached.
        EXPECT_EQ(top->GetAttributesOf(item.Get(), 0xFFFFFFFF), c.dwExpected) << c.pszName;
    }
    // Without the hidden flag, without files, and attributes only under the mask.
    EXPECT_EQ(Names(List(*top, SHCONTF_FOLDERS)),
              (std::vector<std::string>{"A", "a", "b", "caf\xe9", "folderlink", "linkonly"}));
    // The first entry is "A", which has five bits less the hidden one in the full listing:
    // FILESYSTEM, CANRENAME, FOLDER and HASSUBFOLDER. Under this mask FOLDER alone may remain.
    EXPECT_EQ(List(*top, SHCONTF_FOLDERS, SFGAO_FOLDER)[0].dwAttributes, SFGAO_FOLDER);

    // Files carry their listing data; folders of files bind, files do not.
    bool bSawFile = false;
    top->EnumObjects(ALL, 0, [&](const CShellEnumItem& item) {
        if (item.strName == "B.txt") {
            bSawFile = true;
            EXPECT_NE(item.pFindData, nullptr);
            // The size comes with the listing: B.txt was written with the two bytes "12".
            EXPECT_EQ(item.pFindData->qwSize, 2u);
        }
        return true;
    });
    // The checks within the callback run for B.txt alone, so without this flag a listing that
    // lacks the file would pass unnoticed.
    EXPECT_TRUE(bSawFile);
    EXPECT_EQ(top->BindToObject(CShellPidl::MakeItem("B.txt").Get()), nullptr);
    EXPECT_EQ(top->BindToObject(CShellPidl::MakeItem("..").Get()), nullptr);
    // An item names a single component. This text would lead to the existing folder "b" if it were
    // simply joined to the path, so a payload with a slash must be refused.
    EXPECT_EQ(top->BindToObject(CShellPidl::MakeItem("a/../b").Get()), nullptr);
    const CShellFolderRef latin = top->BindToObject(CShellPidl::MakeItem("caf\xe9").Get());
    ASSERT_NE(latin, nullptr);
    // The byte 0xE9 alone is not valid UTF-8. It has to reach the path unchanged, or the folder
    // could not be opened.
    EXPECT_EQ(latin->GetPath(), strTop + "/caf\xe9");

    // A folder that is gone cannot be listed.
    const CShellFolder gone(m_pNameSpace, CShellFolder::EKind::FILE_FOLDER, m_folder / "gone");
    // False tells a folder that cannot be read from one that is empty, for which the listing
    // succeeds without items.
    EXPECT_FALSE(gone.EnumObjects(ALL, 0, [](const CShellEnumItem&) { return true; }));
}

// A chain of folders made relative to each other's descriptors, deeper than a whole path can name.
std::string MakeDeepChain(const std::string& strBase, int nLevels)
{
    // 200 bytes stay below the 255 a single name may have, so it is the number of levels and not a
    // name that passes the limit.
    const std::string strName(200, 'd');
    int fd = ::open(strBase.c_str(), O_RDONLY | O_DIRECTORY);
    std::string strPath = strBase;
    for (int n = 0; n < nLevels && fd >= 0; ++n) {
        ::mkdirat(fd, strName.c_str(), 0755);
        // Opening relative to the parent's descriptor keeps the path given to the system at 200
        // bytes, whatever the depth. The parent is closed once its child is open, so one
        // descriptor is carried from level to level.
        const int fdNext = ::openat(fd, strName.c_str(), O_RDONLY | O_DIRECTORY);
        ::close(fd);
        fd = fdNext;
        strPath += "/" + strName;
    }
    // The deepest folder gets an empty sub folder and a file of three bytes, which the test looks
    // for by name, attributes and size.
    if (fd >= 0) {
        ::mkdirat(fd, "sub", 0755);
        const int fdFile = ::openat(fd, "file.txt", O_CREAT | O_WRONLY, 0644);
        if (fdFile >= 0) {
            EXPECT_EQ(::write(fdFile, "abc", 3), 3);
            ::close(fdFile);
        }
        ::close(fd);
    }
    return strPath;
}

void RemoveDeepChain(const std::string& strBase)
{
    // Bottom up through descriptors: rm -r cannot pass the whole-path limit either on every system.
    const std::string strName(200, 'd');
    // Walks down and keeps a descriptor for every level, as a folder can be removed only through
    // its parent. The walk ends when openat finds no further folder of that name.
    std::vector<int> lstFds{::open(strBase.c_str(), O_RDONLY | O_DIRECTORY)};
    while (lstFds.back() >= 0)
        lstFds.push_back(::openat(lstFds.back(), strName.c_str(), O_RDONLY | O_DIRECTORY));
    // Drops the -1 of the failed open that ended the walk; the last entry is then the deepest
    // folder.
    lstFds.pop_back();
    const int fdLast = lstFds.back();
    ::unlinkat(fdLast, "sub", AT_REMOVEDIR);
    ::unlinkat(fdLast, "file.txt", 0);
    // The decrement follows the comparison, so the body sees n from the last index down to 1: with
    // three descriptors it removes level 2 through descriptor 1, then level 1 through descriptor
    // 0. The base folder itself stays. The order is forced, since a folder must be empty to be
    // removed.
    for (size_t n = lstFds.size(); n-- > 1;) {
        ::close(lstFds[n]);
        ::unlinkat(lstFds[n - 1], strName.c_str(), AT_REMOVEDIR);
    }
    ::close(lstFds[0]);
}

TEST_F(NameSpaceTest, FoldersDeeperThanAWholePathCanNameListAndLookUp)
{
    const std::string strBase = m_folder / "deep";
    MakeFolder(strBase);
    // 24 levels of 200 bytes: the deepest folder's path is about 4,900 bytes, above PATH_MAX.
    const std::string strDeep = MakeDeepChain(strBase, 24);
    // Without this the test could pass on a chain that ended early. 24 levels of 200 bytes and a
    // slash make 4,824 bytes on top of the base path.
    ASSERT_GT(strDeep.size(), 4096u);
    // One level up is just 201 bytes shorter and so still above 4,096: listing the parent needs
    // the way round the limit as well.
    const std::string strParent = strDeep.substr(0, strDeep.rfind('/'));
    const std::string strName = strDeep.substr(strDeep.rfind('/') + 1);
    constexpr uint32_t FS = SFGAO_FILESYSTEM | SFGAO_CANRENAME;

    // The deepest folder in its parent's listing and looked up: a folder with a sub folder.
    const CShellFolder parent(m_pNameSpace, CShellFolder::EKind::FILE_FOLDER, strParent);
    const std::vector<CListed> lstParent = List(parent, ALL);
    ASSERT_EQ(lstParent.size(), 1u);
    // The sub folder bit shows that the search went into the deepest folder, one level beyond the
    // one being listed.
    EXPECT_EQ(lstParent[0].dwAttributes, FS | SFGAO_FOLDER | SFGAO_HASSUBFOLDER);
    const CItemIdList item = CShellPidl::MakeItem(strName);
    EXPECT_EQ(parent.GetAttributesOf(item.Get(), 0xFFFFFFFF), FS | SFGAO_FOLDER | SFGAO_HASSUBFOLDER);

    // Bound and listed: its folder and its file with their data.
    const CShellFolderRef deep = parent.BindToObject(item.Get());
    ASSERT_NE(deep, nullptr);
    EXPECT_EQ(deep->GetPath(), strDeep);
    const std::vector<CListed> lstDeep = List(*deep, ALL);
    EXPECT_EQ(Names(lstDeep), (std::vector<std::string>{"file.txt", "sub"}));
    bool bSawFile = false;
    deep->EnumObjects(ALL, 0, [&](const CShellEnumItem& entry) {
        if (entry.strName == "file.txt") {
            bSawFile = true;
            EXPECT_NE(entry.pFindData, nullptr);
            if (entry.pFindData != nullptr) {
                EXPECT_EQ(entry.pFindData->qwSize, 3u);
                // The time is checked beside the size to show that the file was really looked up
                // at this depth and not merely named by its directory entry.
                EXPECT_GT(entry.pFindData->nWriteTime, 0);
            }
        }
        return true;
    });
    EXPECT_TRUE(bSawFile);
    EXPECT_EQ(deep->GetAttributesOf(CShellPidl::MakeItem("sub").Get(), 0xFFFFFFFF), FS | SFGAO_FOLDER);
    EXPECT_EQ(deep->GetAttributesOf(CShellPidl::MakeItem("file.txt").Get(), 0xFFFFFFFF), FS);
    // Binding works one level further down still, from a folder whose own path is already too
    // long.
    EXPECT_NE(deep->BindToObject(CShellPidl::MakeItem("sub").Get()), nullptr);
    RemoveDeepChain(strBase);
}

TEST_F(NameSpaceTest, PathsAndAbsoluteLists)
{
    struct CCase {
        std::string strPath;
        std::vector<std::string> lstPayloads;   // empty: no list
        bool bLeadingOnly;                      // compare only the first items
    };
    const std::string strData = m_folder / "mnt/data";
    const std::string strDataX = m_folder / "mnt/data/x";
    // Every list starts with the empty payload of "My Computer", then the drive, then one item per
    // component. Thus ".../mnt/data/x" lies on the drive ".../mnt/data" and not on "/", and
    // doubled or trailing slashes make no items. A relative or empty path or one with ".." gives
    // no list at all.
    const std::vector<CCase> cases = {
        {strDataX, {"", strData, "x"}, false},              // the longest leading mount path
        {strData, {"", strData}, false},
        {strData + "base/y", {"", "/"}, true},              // ".../database" is not below ".../data"
        {"/", {"", "/"}, false},
        {"/usr//share/", {"", "/", "usr", "share"}, false},
        {"relative/path", {}, false},
        {"", {}, false},
        {"/usr/../etc", {}, false},
    };
    for (const CCase& c : cases) {
        const CItemIdList list = m_pNameSpace->ParseDisplayName(c.strPath);
        std::vector<std::string> lstPayloads;
        // An item list ends with two zero bytes, so a size of 2 means that no item is left. The
        // test of list keeps a null list, the result for a refused path, from being walked.
        for (const uint8_t* p = list.Get(); list && CShellPidl::ItemListSize(p) > 2; p = CShellPidl::SkipItemId(p))
            lstPayloads.emplace_back(CShellPidl::ItemPayload(p));
        // For the "database" case just the drive matters; the items after it are the components of
        // the scratch folder's path, which differ from run to run.
        if (c.bLeadingOnly && lstPayloads.size() > c.lstPayloads.size())
            lstPayloads.resize(c.lstPayloads.size());
        EXPECT_EQ(lstPayloads, c.lstPayloads) << c.strPath;
    }
    // Round trip: path to list to path.
    std::string strPath;
    ASSERT_TRUE(m_pNameSpace->GetPathFromIDList(m_pNameSpace->ParseDisplayName(strDataX).Get(), strPath));
    EXPECT_EQ(strPath, strDataX);
    ASSERT_TRUE(m_pNameSpace->GetPathFromIDList(m_pNameSpace->ParseDisplayName("/usr/share").Get(), strPath));
    // The drive "/" already ends in a slash, so joining its components must not give
    // "//usr/share".
    EXPECT_EQ(strPath, "/usr/share");

    // The desktop and "My Computer" have no path; Home and the desktop's folders have theirs.
    EXPECT_FALSE(m_pNameSpace->GetPathFromIDList(CShellPidl::AllocItemList(2).Get(), strPath));
    // This item has an empty payload; the list in the line above has no item at all and stands for
    // the desktop.
    EXPECT_FALSE(m_pNameSpace->GetPathFromIDList(CShellPidl::MakeItem("").Get(), strPath));
    ASSERT_TRUE(m_pNameSpace->GetPathFromIDList(CShellPidl::MakeItem(m_strHome).Get(), strPath));
    EXPECT_EQ(strPath, m_strHome);
    // A list may also start at a folder of the desktop instead of "My Computer". Its first item is
    // then resolved against the desktop folder.
    const CItemIdList projects = CShellPidl::JoinItemLists(CShellPidl::MakeItem("Projects").Get(),
                                                           CShellPidl::MakeItem("src").Get());
    ASSERT_TRUE(m_pNameSpace->GetPathFromIDList(projects.Get(), strPath));
    EXPECT_EQ(strPath, m_strDesktop + "/Projects/src");
    // Going down item by item must reach the same folder as turning the whole list into a path.
    const CShellFolderRef src = BindToAbsolute(*m_pNameSpace, projects.Get());
    ASSERT_NE(src, nullptr);
    EXPECT_EQ(src->GetPath(), m_strDesktop + "/Projects/src");

    // An object's absolute list from its parsing name (the drive it lies on).
    const CShellFolderRef desktop = m_pNameSpace->GetDesktopFolder();
    // The result no longer starts at the desktop's own item: the object's path is parsed anew and
    // leads through the drive. The path that comes back must still be the same.
    const CItemIdList parsed = CShellPidl::ParseAbsoluteItemList(*desktop, CShellPidl::MakeItem("Projects").Get());
    ASSERT_TRUE(m_pNameSpace->GetPathFromIDList(parsed.Get(), strPath));
    EXPECT_EQ(strPath, m_strDesktop + "/Projects");
    EXPECT_FALSE(CShellPidl::ParseAbsoluteItemList(*desktop, CShellPidl::MakeItem("a/b").Get()));
}

TEST_F(NameSpaceTest, ShellOrderAndDisplayNames)
{
    const CShellFolderRef desktop = m_pNameSpace->GetDesktopFolder();
    const CShellFolderRef computer = Computer();
    // The two lists are temporaries that live until the end of the full expression, so the raw
    // pointers stay valid during CompareIDs.
    auto Compare = [](const CShellFolder& folder, const std::string& a, const std::string& b) {
        return folder.CompareIDs(CShellPidl::MakeItem(a).Get(), CShellPidl::MakeItem(b).Get());
    };
    EXPECT_LT(Compare(*desktop, "", m_strHome), 0);          // "My Computer" before "Home"
    EXPECT_LT(Compare(*desktop, m_strHome, "AAA"), 0);       // "Home" before the desktop's folders
    EXPECT_LT(Compare(*desktop, "alpha", "Projects"), 0);
    EXPECT_LT(Compare(*computer, "/", "/a"), 0);
    // Here and in the line above "/" must come first as the root, the other drives by path.
    EXPECT_GT(Compare(*computer, "/b", "/a"), 0);
    const CShellFolder folder(m_pNameSpace, CShellFolder::EKind::FILE_FOLDER, m_folder.GetPath());
    EXPECT_LT(Compare(folder, "A", "a"), 0);
    // By plain bytes "a" (0x61) would come after "B" (0x42); folding to upper case puts it before.
    // The bytes decide only between names that are equal once folded, as "A" and "a" above.
    EXPECT_LT(Compare(folder, "a", "B"), 0);
    EXPECT_EQ(Compare(folder, "same", "same"), 0);
    // Two names must never compare as equal unless they are the same bytes, or two different files
    // could be taken for one object.
    EXPECT_NE(Compare(folder, "Same", "same"), 0);           // names are case-sensitive

    std::string strName;
    ASSERT_TRUE(desktop->GetDisplayNameOf(CShellPidl::MakeItem(m_strHome).Get(), SHGDN_NORMAL, strName));
    EXPECT_EQ(strName, "Home");
    ASSERT_TRUE(desktop->GetDisplayNameOf(CShellPidl::MakeItem(m_strHome).Get(), SHGDN_FORPARSING, strName));
    EXPECT_EQ(strName, m_strHome);
    ASSERT_TRUE(desktop->GetDisplayNameOf(CShellPidl::MakeItem("").Get(), SHGDN_FORPARSING, strName));
    // "My Computer" has no path, so even the parsing name is its display text.
    EXPECT_EQ(strName, "My Computer");
    // Longer than a Linux file name can be, so no such file exists: the display name is taken from
    // the item without looking the object up.
    const std::string strLong(300, 'n');
    ASSERT_TRUE(folder.GetDisplayNameOf(CShellPidl::MakeItem(strLong).Get(), SHGDN_NORMAL, strName));
    EXPECT_EQ(strName, strLong);   // not cut to 259
    // A list without an item names no object, so there is no text to return.
    EXPECT_FALSE(folder.GetDisplayNameOf(CShellPidl::AllocItemList(2).Get(), SHGDN_NORMAL, strName));

    // The icon name is chosen from an object's place in the name space: the desktop, the computer,
    // a drive and Home have their own names, other folders share one.
    auto Icon = [&](const CItemIdList& list, uint32_t dwFlags = SHGFI_SMALLICON) {
        return CShellPidl::ItemIconName(*m_pNameSpace, list.Get(), dwFlags);
    };
    EXPECT_EQ(Icon(CShellPidl::AllocItemList(2)), "user-desktop");
    EXPECT_EQ(Icon(CShellPidl::MakeItem("")), "computer");
    EXPECT_EQ(Icon(m_pNameSpace->ParseDisplayName(m_folder / "mnt/data")), "drive-harddisk");
    EXPECT_EQ(Icon(CShellPidl::MakeItem(m_strHome)), "user-home");
    EXPECT_EQ(Icon(CShellPidl::MakeItem("Projects")), "folder");
    // The open flag changes the icon of a plain folder, as for the expanded or selected node of a
    // tree.
    EXPECT_EQ(Icon(CShellPidl::MakeItem("Projects"), SHGFI_SMALLICON | SHGFI_OPENICON), "folder-open");
    EXPECT_EQ(Icon(CShellPidl::JoinItemLists(CShellPidl::MakeItem(m_strHome).Get(), CShellPidl::MakeItem("Desktop").Get())),
              "folder");
}

TEST(SystemNameSpaceSource, DesktopFolderFromUserDirs)
{
    // Pairs of the text of a user-dirs file and the folder expected from it with "/home/u" as
    // home. Lines for other folders, comments and leading blanks are passed over, $HOME is
    // replaced, and blanks within the quotes stay. A value that is not an absolute path counts as
    // no desktop folder.
    struct CCase {
        const char* pszText;
        const char* pszExpected;
    };
    const CCase cases[] = {
        {"XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n", "/home/u/Desktop"},
        {"# comment\nXDG_DOWNLOAD_DIR=\"$HOME/Downloads\"\n  XDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n",
         "/home/u/Schreibtisch"},
        {"XDG_DESKTOP_DIR=\"/data/desk top\"\n", "/data/desk top"},
        {"XDG_DESKTOP_DIR=relative\n", ""},
        {"XDG_DESKTOP_DIR=\"Desktop\"\n", ""},
        {"", ""},
    };
    // Text and home folder are both passed in, so the result does not depend on the settings of
    // the user running the tests.
    for (const CCase& c : cases)
        EXPECT_EQ(DesktopFolderFromUserDirs(c.pszText, "/home/u"), c.pszExpected) << c.pszText;
}

} // namespace
