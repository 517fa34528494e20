// The recent-file list: newest first, eight at most, each path once, and its round trip through
// the profile (places beyond the count cleared, empty and repeated values skipped on reading).
#include "model/CRecentFileList.h"

#include "platform/CMemoryHive.h"
#include "settings/CSettings.h"
#include "settings/ProfileValues.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class RecentFileListTest : public ::testing::Test {
protected:
    std::vector<std::string> Paths(const CRecentFileList& list) const
    {
        std::vector<std::string> lstPaths;
        for (int i = 0; i < list.GetCount(); ++i)
            lstPaths.push_back(list.Get(i));
        return lstPaths;
    }
    std::string Stored(int nPlace) const
    {
        return m_settings.GetProfileString(profile::SECTION_RECENT_FILES, "File" + std::to_string(nPlace), {});
    }

    CMemoryHive m_user{"HKEY_CURRENT_USER"};
    CMemoryHive m_machine{"HKEY_LOCAL_MACHINE"};
    CSettings m_settings{m_user, m_machine, nullptr};
};

TEST_F(RecentFileListTest, AddKeepsEightNewestFirstEachOnce)
{
    CRecentFileList list;
    for (int i = 1; i <= 9; ++i)
        list.Add("/jobs/" + std::to_string(i) + ".qmr");
    list.Add("/jobs/5.qmr");   // moves to the front, nothing is lost
    list.Add("");              // ignored
    EXPECT_EQ(Paths(list), (std::vector<std::string>{"/jobs/5.qmr", "/jobs/9.qmr", "/jobs/8.qmr", "/jobs/7.qmr",
                                                     "/jobs/6.qmr", "/jobs/4.qmr", "/jobs/3.qmr", "/jobs/2.qmr"}));
    // Paths are bytes: another case or a byte that is not UTF-8 is another file.
    list.Add("/jobs/2.QMR");
    list.Add("/jobs/\xff.qmr");
    EXPECT_EQ(list.Get(0), "/jobs/\xff.qmr");
    EXPECT_EQ(list.Get(1), "/jobs/2.QMR");
    EXPECT_EQ(list.GetCount(), CRecentFileList::MAX_FILES);
}

TEST_F(RecentFileListTest, RemoveAtTakesOnlyAPlaceThatExists)
{
    CRecentFileList list;
    list.Add("/a.qmr");
    list.Add("/b.qmr");
    list.RemoveAt(-1);
    list.RemoveAt(2);
    list.RemoveAt(0);
    EXPECT_EQ(Paths(list), (std::vector<std::string>{"/a.qmr"}));
}

TEST_F(RecentFileListTest, SaveAndLoadRoundTripThroughTheProfile)
{
    CRecentFileList list;
    for (const char* pszPath : {"/c.qmr", "/b.qmr", "/a.qmr"})
        list.Add(pszPath);
    // What an earlier, longer list left in the places beyond the count is cleared.
    m_settings.WriteProfileString(profile::SECTION_RECENT_FILES, "File5", "/old.qmr");
    list.Save(m_settings);
    EXPECT_EQ(Stored(1), "/a.qmr");
    EXPECT_EQ(Stored(3), "/c.qmr");
    EXPECT_EQ(Stored(5), "");

    // Empty places and repeats (a hand-edited profile) are skipped.
    m_settings.WriteProfileString(profile::SECTION_RECENT_FILES, "File2", "");
    m_settings.WriteProfileString(profile::SECTION_RECENT_FILES, "File7", "/a.qmr");
    m_settings.WriteProfileString(profile::SECTION_RECENT_FILES, "File8", "/z.qmr");
    CRecentFileList loaded;
    loaded.Add("/stale.qmr");   // Load replaces what the list held
    loaded.Load(m_settings);
    EXPECT_EQ(Paths(loaded), (std::vector<std::string>{"/a.qmr", "/c.qmr", "/z.qmr"}));
}

} // namespace
