// The folder-relative read of user.DOSATTRIB falls back to a read by path when the kernel lacks
// the call (ENOSYS) or a sandbox refuses it (EPERM), so that attributes never go missing silently.
#include "CFileTestFolder.h"
#include "TestFiles.h"

#include "PlatformTestHooks.h"
#include "platform/FolderEnum.h"
#include "platform/LastError.h"

#include <cerrno>
#include <gtest/gtest.h>

using namespace platform;

TEST(DosAttribFallback, ForcedErrorsStillReadTheAttribute)
{
    CFileTestFolder folder;
    if (!folder.HasUserXattrs())
        GTEST_SKIP() << "no user extended attributes here";
    WriteFile(folder / "x-system", "data");
    SetXattr(folder / "x-system", "0x6");
    const CUniqueFd openFolder = OpenFolder(folder.GetPath());
    const int fdFolder = openFolder.Get();
    ASSERT_GE(fdFolder, 0) << GetLastError();
    for (const int nError : {EPERM, ENOSYS}) {
        SCOPED_TRACE(nError);
        ForceXattrAtError(nError);
        CFolderListing listing;
        ASSERT_TRUE(EnumerateFolderAt(fdFolder, folder.GetPath(), listing, true));
        bool bSeen = false;
        for (size_t i = 0; i < listing.GetCount(); ++i) {
            if (listing.Get(i).strName != "x-system")
                continue;
            bSeen = true;
            EXPECT_EQ(listing.Get(i).dwAttributes, FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
        }
        EXPECT_TRUE(bSeen);
        ASSERT_TRUE(EnumerateFolderAt(fdFolder, folder.GetPath(), listing, false));
        for (size_t i = 0; i < listing.GetCount(); ++i) {
            if (listing.Get(i).strName == "x-system") {
                EXPECT_EQ(ReadAttributesAt(fdFolder, folder.GetPath(), listing.Get(i)),
                          FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
            }
        }
    }
    ForceXattrAtError(0);
}
