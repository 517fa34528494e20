// The desktop's association of *.qmr: the two files under the data folder, written only when missing
// or different, and the Exec line's quoting.
#include "CTestFolder.h"
#include "TestFiles.h"

#include "app/FileAssociation.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

TEST(FileAssociation, WritesOnlyWhatIsMissingOrDifferent)
{
    CTestFolder folder;
    const std::string strData = folder / "share";
    association::CResult result;
    ASSERT_TRUE(association::WriteFileAssociation(strData, "/opt/tarvex/bin/tarvex", result)) << result.m_strError;
    EXPECT_TRUE(result.m_bMimeWritten);
    EXPECT_TRUE(result.m_bDesktopWritten);
    const std::string strMime = ReadFile(association::GetMimePackagePath(strData));
    EXPECT_NE(strMime.find("<glob pattern=\"*.qmr\"/>"), std::string::npos);
    EXPECT_NE(strMime.find("<comment>QMR Document</comment>"), std::string::npos);
    const std::string strDesktop = ReadFile(association::GetDesktopEntryPath(strData));
    EXPECT_NE(strDesktop.find("\nExec=\"/opt/tarvex/bin/tarvex\" %f\n"), std::string::npos);
    EXPECT_NE(strDesktop.find("\nMimeType=application/x-qmr;\n"), std::string::npos);

    // Unchanged: nothing written (the file's time stays).
    struct stat before {};
    ASSERT_EQ(stat(association::GetDesktopEntryPath(strData).c_str(), &before), 0);
    ASSERT_TRUE(association::WriteFileAssociation(strData, "/opt/tarvex/bin/tarvex", result));
    EXPECT_FALSE(result.m_bMimeWritten);
    EXPECT_FALSE(result.m_bDesktopWritten);

    // The program moved: the desktop entry is rewritten, the MIME type stays.
    ASSERT_TRUE(association::WriteFileAssociation(strData, "/usr/bin/tarvex", result));
    EXPECT_FALSE(result.m_bMimeWritten);
    EXPECT_TRUE(result.m_bDesktopWritten);
    EXPECT_NE(ReadFile(association::GetDesktopEntryPath(strData)).find("Exec=\"/usr/bin/tarvex\" %f"),
              std::string::npos);
}

TEST(FileAssociation, FailsQuietlyWhereItCannotWrite)
{
    // The data folder is a file: nothing can be made below it, and the caller is only told.
    CTestFolder folder;
    const std::string strFile = folder / "plain-file";
    WriteFile(strFile, "x");
    association::CResult result;
    EXPECT_FALSE(association::WriteFileAssociation(strFile, "/usr/bin/tarvex", result));
    EXPECT_FALSE(result.m_strError.empty());
    EXPECT_FALSE(result.m_bMimeWritten);

    std::string strEntry;
    EXPECT_FALSE(association::BuildDesktopEntry("/usr/bin/tar\nvex", strEntry));
    EXPECT_FALSE(association::BuildDesktopEntry("/usr/bin/tar\xffvex", strEntry));
    EXPECT_FALSE(association::BuildDesktopEntry("", strEntry));
}

TEST(FileAssociation, ExecArgumentQuoting)
{
    const std::pair<std::string, std::string> cases[] = {
        {"/usr/bin/tarvex", "\"/usr/bin/tarvex\""},
        {"/opt/My Tools/tarvex", "\"/opt/My Tools/tarvex\""},
        {"/opt/a$b/tarvex", "\"/opt/a\\\\$b/tarvex\""},
        {"/opt/a\"b/tarvex", "\"/opt/a\\\\\"b/tarvex\""},
        {"/opt/a`b", "\"/opt/a\\\\`b\""},
        {"/opt/a\\b", "\"/opt/a\\\\\\\\b\""},
        {"/opt/100%/tarvex", "\"/opt/100%%/tarvex\""},
        {"/opt/caf\xc3\xa9/tarvex", "\"/opt/caf\xc3\xa9/tarvex\""},
    };
    for (const auto& [strPath, strQuoted] : cases)
        EXPECT_EQ(association::QuoteExecArgument(strPath), strQuoted) << strPath;
}
