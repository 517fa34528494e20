// Drives and mount points, which whole-folder deletions refuse.
#include "editing/forms/WholeDrivePath.h"

#include "platform/FileRead.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <unistd.h>
#include <filesystem>
#include <string>
#include <vector>

using Strings = std::vector<std::string>;

TEST(WholeDrivePath, MountInfoFixture)
{
    std::string strText;
    ASSERT_EQ(platform::ReadWholeFile(std::string(TARVEX_EDITING_DATA_DIR) + "/mountinfo", strText), 0);
    EXPECT_EQ(ParseMountPoints(strText), (Strings{"/", "/proc", "/mnt/data", "/media/My Disk"}));
}

TEST(WholeDrivePath, DrivesAndMountPoints)
{
    const Strings lstMounts = {"/", "/mnt/data", "/media/My Disk"};
    const std::string strTemp = std::filesystem::temp_directory_path().string();
    struct CCase {
        std::string strPath;
        bool bDrive;
    };
    const std::vector<CCase> cases = {
        {"/", true},
        {"//", true},
        {"/mnt/..", true},
        {"/mnt/data", true},
        {"/mnt/data/", true},
        {"/mnt/./data", true},
        {"/media/My Disk", true},
        {"/mnt/data/sub", false},   // does not exist here; lexically below a mount point
        {"/mnt", false},
        {"", false},
        {"My Computer", false},
        {"relative/path", false},
    };
    for (const CCase& c : cases)
        EXPECT_EQ(IsDriveOrMountPoint(c.strPath, lstMounts), c.bDrive) << c.strPath;

    // A real folder, and a link to the root, through the file system.
    const std::filesystem::path folder = std::filesystem::path(strTemp) / ("tarvex-drive-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder / "sub");
    std::filesystem::create_directory_symlink("/", folder / "root-link");
    EXPECT_FALSE(IsDriveOrMountPoint((folder / "sub").string(), lstMounts));
    EXPECT_TRUE(IsDriveOrMountPoint((folder / "root-link").string(), lstMounts));
    std::filesystem::remove_all(folder);
    // The system's own root, with the system's mount table.
    EXPECT_TRUE(IsDriveOrMountPoint("/"));
    EXPECT_TRUE(IsDriveOrMountPoint("/proc"));
}
