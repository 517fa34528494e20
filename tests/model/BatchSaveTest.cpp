// Saving never destroys the old file: failures and interruptions leave the old or the new file.
#include "CTestFolder.h"
#include "TestFiles.h"
#include "model/CBatch.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const std::string GOLDEN = std::string(TARVEX_TEST_DATA) + "/example106.qmr";

// A batch whose file is far larger than the golden one, so a write can fail in its middle.
void FillLarge(CBatch& batch)
{
    // The 200-character list string alone gives 2000 * 200 = 400,000 bytes, well above the
    // 50,000-byte limit used below.
    for (int i = 0; i < 2000; ++i) {
        auto pEntry = std::make_unique<CDirCopy>("/data/source/" + std::to_string(i), "/backup", EF_SUBFOLDERS, 0, i);
        pEntry->m_lstProcess.push_back(std::string(200, 'p'));
        batch.AppendEntry(std::move(pEntry));
    }
}

class BatchSaveTest : public ::testing::Test {
protected:
    // The target starts out holding the golden bytes, so "the old file survived" can be checked by
    // comparing it with GOLDEN.
    void SetUp() override { WriteFile(m_strTarget, ReadFile(GOLDEN)); }

    // Must stay declared before m_strTarget, whose initialiser uses the folder's path.
    CTestFolder m_folder;
    std::string m_strTarget = m_folder / "job.qmr";
};

TEST_F(BatchSaveTest, ReplacesTheFileAndKeepsItsPermissionBits)
{
    ASSERT_EQ(chmod(m_strTarget.c_str(), 0640), 0);
    CBatch batch;
    FillLarge(batch);
    std::string strError;
    ASSERT_TRUE(batch.OnSaveDocument(m_strTarget, strError)) << strError;
    EXPECT_EQ(ReadFile(m_strTarget), batch.SaveToBytes());
    struct stat st {};
    ASSERT_EQ(stat(m_strTarget.c_str(), &st), 0);
    // The mask 07777 removes the file type from st_mode and leaves the permission bits.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    // A single name in the folder shows that the temporary file is gone after a successful save.
    EXPECT_EQ(ListFolder(m_folder.GetPath()), "job.qmr");
}

TEST_F(BatchSaveTest, ASymlinkedTargetIsReplacedThroughItsLink)
{
    ASSERT_EQ(mkdir((m_folder / "real").c_str(), 0755), 0);
    const std::string strReal = m_folder / "real/job.qmr";
    WriteFile(strReal, "old");
    const std::string strLink = m_folder / "link.qmr";
    // The link text is relative and resolves against the folder that holds the link, not the
    // current folder of the process.
    ASSERT_EQ(symlink("real/job.qmr", strLink.c_str()), 0);

    CBatch batch;
    std::string strError;
    ASSERT_TRUE(batch.OnSaveDocument(strLink, strError)) << strError;
    struct stat st {};
    // lstat looks at the link itself. A save that renamed its new file over the link would leave a
    // regular file here and the old bytes in real/job.qmr.
    ASSERT_EQ(lstat(strLink.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(ReadFile(strReal), std::string(10, '\0'));
}

TEST_F(BatchSaveTest, AFailedSaveKeepsTheOldFileAndStaysModified)
{
    CBatch batch;
    FillLarge(batch);
    std::string strError;
    // A folder that is a file: the temporary file cannot be made.
    for (const std::string& strPath : {m_strTarget + "/inside.qmr", m_folder / "missing/job.qmr"}) {
        // Clearing the text makes sure that the path found below comes from this attempt.
        strError.clear();
        EXPECT_FALSE(batch.OnSaveDocument(strPath, strError));
        EXPECT_NE(strError.find(strPath), std::string::npos) << strError;
        // FillLarge set the modified flag, and a failed save must not clear it, or the user could
        // close the batch and lose the changes.
        EXPECT_TRUE(batch.IsModified());
    }
    EXPECT_EQ(ReadFile(m_strTarget), ReadFile(GOLDEN));
    EXPECT_EQ(ListFolder(m_folder.GetPath()), "job.qmr");
}

TEST_F(BatchSaveTest, AWriteThatFailsHalfWayLeavesTheOldFileByteIdentical)
{
    CBatch batch;
    FillLarge(batch);
    ASSERT_GT(batch.SaveToBytes().size(), 100000u);

    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    // The limit is set in a child process because it would otherwise restrict the remaining tests
    // too. The child reports one letter through the pipe: S for saved, F for a proper failure with
    // an error text and the modified flag still set, ? for a failure lacking either.
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // A file-size limit makes the write stop in its middle with EFBIG.
        signal(SIGXFSZ, SIG_IGN);
        rlimit limit{50000, 50000};
        setrlimit(RLIMIT_FSIZE, &limit);
        std::string strError;
        bool bSaved = batch.OnSaveDocument(m_strTarget, strError);
        char cResult = bSaved ? 'S' : (batch.IsModified() && !strError.empty() ? 'F' : '?');
        (void)!write(fds[1], &cResult, 1);
        // _exit skips destructors, so the child does not remove the temporary folder that the
        // parent still needs.
        _exit(0);
    }
    // With the parent's write end closed, read returns 0 if the child dies without an answer,
    // instead of waiting forever.
    close(fds[1]);
    char cResult = 0;
    ASSERT_EQ(read(fds[0], &cResult, 1), 1);
    close(fds[0]);
    int nStatus = 0;
    waitpid(pid, &nStatus, 0);
    EXPECT_EQ(cResult, 'F');
    EXPECT_EQ(ReadFile(m_strTarget), ReadFile(GOLDEN));
    EXPECT_EQ(ListFolder(m_folder.GetPath()), "job.qmr");
}

TEST_F(BatchSaveTest, AnInterruptedSaveLeavesTheOldOrTheNewFile)
{
    CBatch batch;
    FillLarge(batch);
    const std::string strNew = batch.SaveToBytes();
    const std::string strOld = ReadFile(GOLDEN);
    // Kill a saving child at different moments; whatever the moment, the file is whole.
    for (int nDelayUs : {0, 200, 1000, 3000, 10000}) {
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // The child saves again and again until it is killed, so the longer delays can also
            // hit a save that replaces an already new file.
            for (;;) {
                std::string strError;
                batch.OnSaveDocument(m_strTarget, strError);
            }
        }
        usleep(static_cast<useconds_t>(nDelayUs));
        kill(pid, SIGKILL);
        // Waiting for the child's end ensures that nothing is still writing when the target is
        // read.
        waitpid(pid, nullptr, 0);
        const std::string strNow = ReadFile(m_strTarget);
        // The target is not reset between rounds, so once a save has completed, later rounds find
        // the new bytes. SIGKILL leaves no chance to tidy up, so the target's content is compared
        // and not the folder listing.
        EXPECT_TRUE(strNow == strOld || strNow == strNew) << "after " << nDelayUs << " us: " << strNow.size();
    }
}

} // namespace
