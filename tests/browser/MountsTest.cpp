// The mount table: parsing mountinfo and choosing the drives.
#include "platform/Mounts.h"

#include "CTestFolder.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

// Reads a saved mount table from the test data folder. The check is an EXPECT because gtest's
// ASSERT macros need a function returning void; after a failed read the caller goes on with
// whatever text was read.
std::string Fixture(const std::string& strName)
{
    std::string strText;
    EXPECT_TRUE(platform::ReadMountInfoFile(std::string(TARVEX_TEST_DATA) + "/" + strName, strText)) << strName;
    return strText;
}

// Runs both steps, parsing and choosing, and keeps the order of the result, so comparing with a
// list of paths checks the order of the drives too.
std::vector<std::string> DrivePaths(const std::string& strText)
{
    std::vector<std::string> lstPaths;
    for (const platform::CDriveMount& drive : platform::SelectDriveMounts(platform::ParseMountInfo(strText)))
        lstPaths.push_back(drive.strMountPoint);
    return lstPaths;
}

TEST(Mounts, ThisMachineShowsItsRootFirst)
{
    const std::string strText = Fixture("mountinfo-this-machine");
    const auto lstMounts = platform::ParseMountInfo(strText);
    // Makes sure that the fixture was really parsed, so that the checks below have entries to be
    // left out.
    EXPECT_GT(lstMounts.size(), 10u);
    const std::vector<std::string> lstPaths = DrivePaths(strText);
    // front() on an empty vector is undefined, so the test has to stop here if no drive was
    // chosen.
    ASSERT_FALSE(lstPaths.empty());
    EXPECT_EQ(lstPaths.front(), "/");
    for (const std::string& strPath : lstPaths) {
        // rfind with position 0 can match at the start of the path alone, so a result of 0 means
        // that the path begins with this prefix.
        EXPECT_NE(strPath.rfind("/proc", 0), 0u) << strPath;
        EXPECT_NE(strPath.rfind("/sys", 0), 0u) << strPath;
        EXPECT_NE(strPath.rfind("/dev", 0), 0u) << strPath;
    }
}

TEST(Mounts, DesktopMachineWithBindNetworkAndFuseMounts)
{
    // Ordered by mount path with "/" first; the comparison is exact, so an additional drive fails
    // the test as much as a lost one.
    const std::vector<std::string> lstExpected = {
        "/",
        "/home",
        "/home/anna/remote",          // fuse.sshfs
        "/mnt/backup",                // mounted twice: the later mount counts
        "/mnt/nas",                   // nfs4
        "/mnt/smb",                   // smb3
        "/mnt/win",                   // cifs
        "/run/media/anna/USB STICK",  // below /run, but /run/media is kept; \040 undone
        "/srv/projects",              // a bind of a sub folder: another root of the device
    };
    // Left out: /proc, /sys, /dev..., /run, /run/user/1000/gvfs (fuse below /run), /boot/efi,
    // /snap/..., tmpfs /tmp, /media/home-again (a second mount of /home's device and root), and
    // plain "fuse" (the control file system, no sub type).
    EXPECT_EQ(DrivePaths(Fixture("mountinfo-desktop")), lstExpected);

    const auto lstDrives = platform::SelectDriveMounts(platform::ParseMountInfo(Fixture("mountinfo-desktop")));
    const auto itBackup = std::find_if(lstDrives.begin(), lstDrives.end(),
                                       [](const platform::CDriveMount& d) { return d.strMountPoint == "/mnt/backup"; });
    ASSERT_NE(itBackup, lstDrives.end());
    // Source and type have to come from the same, later mount of /mnt/backup, not from the one it
    // covers.
    EXPECT_EQ(itBackup->strSource, "/dev/sdd1");
    EXPECT_EQ(itBackup->strFsType, "xfs");
}

TEST(Mounts, MalformedLinesAreSkippedAndEscapesUndone)
{
    const auto lstMounts = platform::ParseMountInfo(Fixture("mountinfo-broken"));
    // The indexes below rely on exactly two entries, hence ASSERT.
    ASSERT_EQ(lstMounts.size(), 2u);
    EXPECT_EQ(lstMounts[0].strMountPoint, "/ok");
    EXPECT_EQ(lstMounts[0].strFsType, "ext4");
    EXPECT_EQ(lstMounts[0].strSource, "/dev/sda1");
    EXPECT_EQ(lstMounts[0].nMountId, 14);
    EXPECT_EQ(lstMounts[0].nParentId, 1);
    // Fields in mountinfo are separated by blanks, so the kernel writes a tab, newline or
    // backslash within a path as a backslash and three octal digits. The parser has to turn them
    // back into single characters.
    EXPECT_EQ(lstMounts[1].strMountPoint, "/tab\tand\\back\nline");
    EXPECT_TRUE(platform::ParseMountInfo("").empty());
    std::string strText;
    EXPECT_FALSE(platform::ReadMountInfoFile("/nonexistent/mountinfo", strText));
}

TEST(Mounts, DiskLabelsResolveTheirLinks)
{
    CTestFolder folder;
    WriteFile(folder / "dev/sdb1", "");
    WriteFile(folder / "dev/sdc1", "");
    MakeFolder(folder / "by-label");
    // The link's name holds a real backslash followed by x20, the way udev writes a blank in a
    // label. This link is absolute, the next one relative.
    ASSERT_EQ(::symlink((folder / "dev/sdb1").c_str(), (folder / "by-label/USB\\x20STICK").c_str()), 0);
    // A relative target counts from the folder that holds the link, not from the working directory
    // of the test.
    ASSERT_EQ(::symlink("../dev/sdc1", (folder / "by-label/backup").c_str()), 0);
    // Its target does not exist, so there is no device to give the label to and the link is
    // missing from the expected list.
    ASSERT_EQ(::symlink("../dev/missing", (folder / "by-label/gone").c_str()), 0);
    const auto lstLabels = platform::ReadDiskLabels(folder / "by-label");
    char szReal[4096];
    // The labels come with fully resolved device paths. The scratch folder may itself be reached
    // through a link, so its path is resolved the same way before comparing; 4096 bytes is Linux's
    // PATH_MAX, the room realpath needs.
    ASSERT_NE(::realpath(folder.GetPath().c_str(), szReal), nullptr);
    const std::string strReal = szReal;
    const std::vector<std::pair<std::string, std::string>> lstExpected = {
        {strReal + "/dev/sdb1", "USB STICK"},
        {strReal + "/dev/sdc1", "backup"},
    };
    EXPECT_EQ(lstLabels, lstExpected);
    // A folder that is not there gives an empty list rather than an error, as on a machine without
    // labelled disks.
    EXPECT_TRUE(platform::ReadDiskLabels(folder / "none").empty());
}

} // namespace
