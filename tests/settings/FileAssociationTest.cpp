// The desktop's association of *.qmr: the two files under the data folder, written only when missing
// or different, and the Exec line's quoting.
#include "CTestFolder.h"
#include "CScopedEnv.h"
#include "TestFiles.h"

#include "app/FileAssociation.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

TEST(FileAssociation, WritesOnlyWhatIsMissingOrDifferent)
{
    // No installed association to find (the machine's could cover /usr/bin/tarvex).
    CTestFolder folder;
    CScopedEnv dataDirs("XDG_DATA_DIRS", folder / "no-installation");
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
    CScopedEnv dataDirs("XDG_DATA_DIRS", folder / "no-installation");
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

TEST(FileAssociation, InstalledFilesCoverTheInstalledProgramOnly)
{
    // An installed desktop entry (Exec=tarvex, found on the search path) and MIME type cover the
    // program they start; a build run from elsewhere still gets its own association.
    CTestFolder folder;
    const std::string strBin = folder / "bin";
    const std::string strShare = folder / "usr-share";
    const std::string strProgram = strBin + "/tarvex";
    WriteFile(strProgram, "#!/bin/sh\n");
    ASSERT_EQ(chmod(strProgram.c_str(), 0755), 0);
    WriteFile(strShare + "/applications/tarvex.desktop", "[Desktop Entry]\nType=Application\nExec=tarvex %f\n");
    WriteFile(strShare + "/mime/packages/tarvex.xml",
              "<mime-type type=\"application/x-qmr\"><glob pattern=\"*.qmr\"/></mime-type>\n");
    CScopedEnv path("PATH", strBin + ":/usr/bin:/bin");
    CScopedEnv dataDirs("XDG_DATA_DIRS", folder / "empty" + ":" + strShare);

    EXPECT_TRUE(association::IsCoveredByInstallation({strShare}, strProgram));
    EXPECT_FALSE(association::IsCoveredByInstallation({strShare}, "/opt/build/tarvex"));
    EXPECT_FALSE(association::IsCoveredByInstallation({folder / "empty"}, strProgram));

    const std::string strData = folder / "home-share";
    association::CResult result;
    ASSERT_TRUE(association::WriteFileAssociation(strData, strProgram, result)) << result.m_strError;
    EXPECT_TRUE(result.m_bInstalled);
    EXPECT_FALSE(result.m_bMimeWritten);
    EXPECT_FALSE(result.m_bDesktopWritten);
    struct stat st {};
    EXPECT_NE(stat(association::GetDesktopEntryPath(strData).c_str(), &st), 0);

    // The installed MIME type gone: the user's own association is written.
    ASSERT_EQ(unlink((strShare + "/mime/packages/tarvex.xml").c_str()), 0);
    ASSERT_TRUE(association::WriteFileAssociation(strData, strProgram, result)) << result.m_strError;
    EXPECT_FALSE(result.m_bInstalled);
    EXPECT_TRUE(result.m_bDesktopWritten);
}
