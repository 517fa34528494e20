// Runs of the built tarvex-batch program: output, exit codes, one-line errors, and files left intact.
#include "CTestFolder.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// POSIX leaves it to the program to declare this variable; Run passes it on so that the child gets
// the test's own environment.
extern char** environ;

namespace {

namespace fs = std::filesystem;

struct CRunResult {
    // Stays -1 when the program could not be started or was ended by a signal. A real exit code
    // lies between 0 and 255, so the two can't be confused.
    int nExit = -1;
    std::string strOut;
    std::string strErr;
};

// googletest makes a new fixture object for each test, so the tests don't share m_dir. Run puts
// its two output files in that same folder and overwrites them at each call, so a result has to be
// taken from the returned CRunResult.
class BatchTool : public testing::Test {
protected:
    std::string Path(const std::string& strName) const { return m_dir / strName; }

    // Runs the program with `args`; stdout goes to `strStdout` when given (e.g. /dev/full).
    CRunResult Run(const std::vector<std::string>& args, const std::string& strStdout = {}) const
    {
        const std::string strOutPath = strStdout.empty() ? Path("stdout.txt") : strStdout;
        const std::string strErrPath = Path("stderr.txt");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // O_TRUNC matters because a test may call Run several times: without it, a short output
        // would be followed by the rest of an earlier, longer one.
        posix_spawn_file_actions_addopen(&actions, 1, strOutPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&actions, 2, strErrPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        std::vector<std::string> argv = {TARVEX_BATCH_EXE};
        argv.insert(argv.end(), args.begin(), args.end());
        // These pointers refer to the characters held by argv, so argv must neither change nor go
        // away until the spawn call has returned.
        std::vector<char*> pArgs;
        for (std::string& str : argv)
            pArgs.push_back(str.data());
        // The null pointer marks the end of the argument list for posix_spawn.
        pArgs.push_back(nullptr);
        pid_t pid = 0;
        CRunResult result;
        const int nSpawn = posix_spawn(&pid, TARVEX_BATCH_EXE, &actions, nullptr, pArgs.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        // A failed start is reported through the return value, not errno. It is recorded without
        // leaving the function, which still has to return a result.
        EXPECT_EQ(nSpawn, 0);
        int nStatus = 0;
        // The spawn result is tested first because pid is still 0 after a failure, and waitpid
        // with 0 would wait for any child in the process group.
        if (nSpawn == 0 && ::waitpid(pid, &nStatus, 0) == pid && WIFEXITED(nStatus))
            result.nExit = WEXITSTATUS(nStatus);
        // A given target is not read back: /dev/full yields zero bytes without end when read.
        if (strStdout.empty())
            result.strOut = ReadFile(strOutPath);
        result.strErr = ReadFile(strErrPath);
        return result;
    }

    // A failed run: exit code 1 and exactly one line on standard error that contains `strNeedle`.
    void ExpectOneLineFailure(const CRunResult& r, const std::string& strNeedle) const
    {
        EXPECT_EQ(r.nExit, 1) << r.strErr;
        // Must stop here on empty output. Both find and size() - 1 would then give the largest
        // size_t value, and the one-line check below would pass.
        ASSERT_FALSE(r.strErr.empty());
        // The first newline must also be the last character, which means one line, properly ended.
        EXPECT_EQ(r.strErr.find('\n'), r.strErr.size() - 1) << r.strErr;
        EXPECT_NE(r.strErr.find(strNeedle), std::string::npos) << r.strErr;
        // rfind with position 0 looks only at the start of the text, so this tests for the prefix.
        EXPECT_EQ(r.strErr.rfind("tarvex-batch: ", 0), 0u) << r.strErr;
    }

    CTestFolder m_dir;
};

TEST_F(BatchTool, GoldenFileDumpsAndBuildsBackByteIdentical)
{
    const CRunResult dump = Run({"dump", TARVEX_GOLDEN_FILE});
    ASSERT_EQ(dump.nExit, 0) << dump.strErr;
    EXPECT_EQ(dump.strErr, "");
    EXPECT_NE(dump.strOut.find(R"("flagNames": ["EF_SUBFOLDERS", "EF_NO_ATTRIBUTES"])"), std::string::npos);
    WriteFile(Path("golden.json"), dump.strOut);

    const CRunResult build = Run({"build", Path("golden.json"), Path("golden.qmr")});
    ASSERT_EQ(build.nExit, 0) << build.strErr;
    // Joining the two texts checks in one step that both are empty: a successful build prints
    // nothing.
    EXPECT_EQ(build.strOut + build.strErr, "");
    EXPECT_EQ(ReadFile(Path("golden.qmr")), ReadFile(TARVEX_GOLDEN_FILE));
}

TEST_F(BatchTool, HelpExitsZeroAndExplainsTheExitCodes)
{
    const CRunResult r = Run({"--help"});
    EXPECT_EQ(r.nExit, 0);
    EXPECT_EQ(r.strErr, "");
    EXPECT_NE(r.strOut.find("tarvex-batch dump FILE.qmr"), std::string::npos);
    EXPECT_NE(r.strOut.find("tarvex-batch build FILE.json FILE.qmr"), std::string::npos);
    EXPECT_NE(r.strOut.find("2 when the command line is wrong"), std::string::npos);
}

TEST_F(BatchTool, WrongUsageExitsTwoWithOneLine)
{
    // The first list is a call without arguments. "--help" followed by another word is refused as
    // well, so it is accepted only on its own.
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {}, {"dump"}, {"dump", "a", "b"}, {"build", "a.json"}, {"build", "a", "b", "c"}, {"frob", "x"},
             {"--help", "dump"}, {"--version"}}) {
        const CRunResult r = Run(args);
        EXPECT_EQ(r.nExit, 2) << testing::PrintToString(args);
        EXPECT_EQ(r.strOut, "");
        EXPECT_EQ(r.strErr.find('\n'), r.strErr.size() - 1) << r.strErr;
        // Also catches an empty message, which the newline check above would let through.
        EXPECT_NE(r.strErr.find("--help"), std::string::npos) << r.strErr;
    }
}

TEST_F(BatchTool, DumpFailuresNameTheFile)
{
    const std::string strGolden = ReadFile(TARVEX_GOLDEN_FILE);
    // The golden file has 106 bytes, so cutting it at 42 leaves an incomplete batch.
    WriteFile(Path("truncated.qmr"), strGolden.substr(0, 42));
    // Bytes 66 and 67 are replaced and the length stays the same. Read as a little-endian word, 02
    // 80 is the 0x8002 in the expected message, which counts entries from 1, unlike the JSON
    // paths.
    WriteFile(Path("badtag.qmr"), strGolden.substr(0, 66) + "\x02\x80" + strGolden.substr(68));
    WriteFile(Path("plain.txt"), "regular file");
    struct CCase {
        std::string strPath, strNeedle;
    };
    for (const CCase& c : {CCase{Path("missing.qmr"), "missing.qmr\": No such file"},
                           CCase{Path("truncated.qmr"), "truncated.qmr\": the file ends inside"},
                           CCase{Path("badtag.qmr"), "badtag.qmr\": entry 2 has the bad object tag 0x8002"},
                           CCase{m_dir.GetPath(), "Is a directory"},
                           CCase{Path("plain.txt") + "/x.qmr", "Not a directory"}}) {
        const CRunResult r = Run({"dump", c.strPath});
        ExpectOneLineFailure(r, c.strNeedle);
        EXPECT_EQ(r.strOut, "") << c.strPath;
    }
}

TEST_F(BatchTool, DumpThatCannotBeWrittenFails)
{
    // /dev/full can be opened, but writes to it fail as if the disk were full. The program must
    // notice this, even if it shows only when buffered output is flushed, and must not exit with
    // 0.
    const CRunResult r = Run({"dump", TARVEX_GOLDEN_FILE}, "/dev/full");
    ExpectOneLineFailure(r, "cannot write the dump to standard output");
}

TEST_F(BatchTool, DumpNotesBytesThatBuildWouldNotWriteBack)
{
    // The batch itself is still readable, so the dump succeeds and the four extra bytes are only
    // noted on standard error.
    WriteFile(Path("trailing.qmr"), ReadFile(TARVEX_GOLDEN_FILE) + "tail");
    const CRunResult r = Run({"dump", Path("trailing.qmr")});
    EXPECT_EQ(r.nExit, 0);
    EXPECT_NE(r.strErr.find("note: "), std::string::npos);
    EXPECT_NE(r.strErr.find("4 bytes after the last entry"), std::string::npos) << r.strErr;
}

TEST_F(BatchTool, BuildFailuresLeaveTheOldBatchFileByteIdentical)
{
    const std::string strOld = ReadFile(TARVEX_GOLDEN_FILE);
    const std::string strTarget = Path("target.qmr");
    // The first entry is valid and the second is not, so the build fails after part of the batch
    // has already been read.
    WriteFile(Path("bad.json"), R"({"header": [0, 0], "entries": [{"source": "/s", "destination": "",
        "flags": 0, "kind": 0, "id": 0, "process": [], "folderTypes": []},
        {"source": "/s", "destination": "", "flags": -5, "kind": 0, "id": 0, "process": [], "folderTypes": []}]})");
    WriteFile(Path("broken.json"), R"({"header": [0, 0], "entries": [)");
    WriteFile(Path("good.json"), R"({"header": [0, 0], "entries": []})");
    struct CCase {
        std::string strJson, strQmr, strNeedle;
    };
    // The last two cases use valid JSON and fail on the output path instead: one treats a regular
    // file as a folder, the other names a folder that doesn't exist.
    for (const CCase& c : {CCase{Path("bad.json"), strTarget, "bad.json: entries[1].flags: -5 is not"},
                           CCase{Path("broken.json"), strTarget, "broken.json: not valid JSON: parse error at line 1"},
                           CCase{Path("missing.json"), strTarget, "missing.json\": No such file"},
                           CCase{m_dir.GetPath(), strTarget, "Is a directory"},
                           CCase{Path("good.json"), Path("good.json") + "/sub.qmr", "sub.qmr\": "},
                           CCase{Path("good.json"), Path("nofolder") + "/new.qmr", "new.qmr\": "}}) {
        // The target is written afresh for each case, so damage done by one case doesn't make the
        // next one fail too.
        WriteFile(strTarget, strOld);
        const CRunResult r = Run({"build", c.strJson, c.strQmr});
        ExpectOneLineFailure(r, c.strNeedle);
        EXPECT_EQ(ReadFile(strTarget), strOld) << c.strJson;
    }
    // The exact list of names shows that no failed build left a partial or temporary file behind.
    // stdout.txt and stderr.txt come from Run.
    std::vector<std::string> lstNames;
    for (const auto& item : fs::directory_iterator(m_dir.GetPath()))
        lstNames.push_back(item.path().filename().string());
    // directory_iterator gives names in no fixed order, so they are sorted before the comparison.
    std::sort(lstNames.begin(), lstNames.end());
    EXPECT_EQ(lstNames, (std::vector<std::string>{"bad.json", "broken.json", "good.json", "stderr.txt",
                                                  "stdout.txt", "target.qmr"}));
}

TEST_F(BatchTool, BundledExampleIsBuiltFromItsJson)
{
    const CRunResult build = Run({"build", TARVEX_EXAMPLES_DIR "/nightly.json", Path("nightly.qmr")});
    ASSERT_EQ(build.nExit, 0) << build.strErr;
    EXPECT_EQ(ReadFile(Path("nightly.qmr")), ReadFile(TARVEX_EXAMPLES_DIR "/nightly.qmr"))
        << "examples/nightly.qmr is stale: rebuild it from examples/nightly.json";

    const CRunResult dump = Run({"dump", TARVEX_EXAMPLES_DIR "/nightly.qmr"});
    ASSERT_EQ(dump.nExit, 0) << dump.strErr;
    EXPECT_EQ(dump.strErr, "");
    // Together with the build above, this ties the two example files to each other byte for byte:
    // an edit to the JSON must keep the dump's exact layout, and the batch file must then be
    // rebuilt.
    EXPECT_EQ(dump.strOut, ReadFile(TARVEX_EXAMPLES_DIR "/nightly.json")) << "nightly.json is not in dump form";
    // Keeps the example from losing the kinds of entry it is meant to show, even if both files are
    // changed together.
    for (const char* pszNeeded : {"\"EF_KEEP_STRUCTURE\"", "\"EF_FOLDERS\"", "\"EF_DOS_BATCH\"",
                                  "/tmp/tarvex-example/hello.sh"})
        EXPECT_NE(dump.strOut.find(pszNeeded), std::string::npos) << pszNeeded;
}

} // namespace
