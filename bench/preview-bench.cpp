// Times the preview of a batch whose sync finds every file unchanged, against that sync itself:
// the time to the first row and to the end, and the memory the rows take. Builds its own tree
// (FILES files of 1 KiB, 100 to a folder) under FOLDER, copies it once, then runs
//   the sync (unchanged) with the run's threads and with one thread,
//   the preview writing its log only, and the preview with the rows of the "Preview" window (with
//   the run's threads looking ahead, and with one thread),
// the cases in turn, REPEAT rounds; each case's median and best are printed.
// Usage: preview_bench [--files=N] [--repeat=N] [FOLDER]    (defaults: 100000, 5, a folder in /tmp)
#include "model/CBatch.h"
#include "model/EntryFlags.h"
#include "runner/CDecisionRecorder.h"
#include "runner/CHeadlessDisplay.h"
#include "runner/CPreviewRows.h"
#include "runner/CRunDriver.h"
#include "runner/RunMode.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using CClock = std::chrono::steady_clock;

double Seconds(CClock::duration d) { return std::chrono::duration<double>(d).count(); }

long ResidentKB()
{
    std::FILE* pFile = std::fopen("/proc/self/statm", "r");
    long nPages = 0, nResident = 0;
    if (pFile != nullptr) {
        if (std::fscanf(pFile, "%ld %ld", &nPages, &nResident) != 2)
            nResident = 0;
        std::fclose(pFile);
    }
    return nResident * (sysconf(_SC_PAGESIZE) / 1024);
}

void MakeTree(const std::string& strRoot, int nFiles)
{
    const std::string strContent(1024, 'x');
    ::mkdir(strRoot.c_str(), 0755);
    for (int n = 0; n < nFiles; ++n) {
        const std::string strFolder = strRoot + "/d" + std::to_string(n / 100);
        if (n % 100 == 0)
            ::mkdir(strFolder.c_str(), 0755);
        const std::string strPath = strFolder + "/file" + std::to_string(n) + ".dat";
        const int fd = ::open(strPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0 || ::write(fd, strContent.data(), strContent.size()) != static_cast<ssize_t>(strContent.size())) {
            std::perror(strPath.c_str());
            std::exit(1);
        }
        ::close(fd);
    }
}

struct CTiming {
    double m_dFirst = -1;   // the first row (preview with rows)
    double m_dEnd = 0;
    int m_nExit = 0;
};

CTiming RunOnce(const CBatch& batch, CRunOptions options, CPreviewRows* pRows)
{
    CHeadlessDisplay display(stderr);
    options.m_pDecisionSink = pRows;
    CTiming timing;
    const CClock::time_point start = CClock::now();
    CRunDriver driver(batch, display, options);
    if (driver.Start()) {
        // The window polls 25 times a second; here more often, to see when the first row came.
        while (!driver.IsEnded()) {
            if (pRows != nullptr && timing.m_dFirst < 0 && pRows->GetCount() > 0)
                timing.m_dFirst = Seconds(CClock::now() - start);
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        driver.Join();
    }
    timing.m_dEnd = Seconds(CClock::now() - start);
    driver.Close();
    timing.m_nExit = driver.GetExitCode();
    return timing;
}

// The rows' own cost on the committer, without the walk: the recorder's calls for `nFiles` unchanged
// files (as the sync's walk makes them, 100 to a folder) into a store, while another thread reads
// it as the window does (the count and the summary, here every 200 us). Nanoseconds a row.
double RowsAloneNs(int nFiles)
{
    CPreviewRows rows;
    std::atomic<bool> bDone{false};
    std::thread reader([&] {
        while (!bDone.load(std::memory_order_acquire)) {
            const size_t nCount = rows.GetCount();
            if (nCount > 0)
                (void)rows.GetRow(nCount - 1);
            (void)rows.GetSummary();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    });
    std::vector<std::string> lstSources;
    std::vector<std::string> lstDests;
    for (int n = 0; n < nFiles; ++n) {
        const std::string strName = "d" + std::to_string(n / 100) + "/file" + std::to_string(n) + ".dat";
        lstSources.push_back("/tmp/tarvex-preview-bench-XXXXXX/src/" + strName);
        lstDests.push_back("/tmp/tarvex-preview-bench-XXXXXX/dst/" + strName);
    }
    CDecisionRecorder recorder(&rows);
    const CClock::time_point start = CClock::now();
    recorder.BeginEntry(0);
    for (size_t n = 0; n < lstSources.size(); ++n) {
        recorder.NoteSourceTime(1000);
        recorder.NoteDestTime(1000);
        recorder.OnCount(ERunCounter::DIDNT_SYNC);
        recorder.OnAction("Didn't Sync File.");
        recorder.OnSource(lstSources[n]);
        recorder.OnDest(lstDests[n]);
        recorder.OnSize(1024);
    }
    recorder.Finish();
    const double dNs = Seconds(CClock::now() - start) * 1e9 / std::max(nFiles, 1);
    bDone.store(true, std::memory_order_release);
    reader.join();
    if (rows.GetCount() != static_cast<size_t>(nFiles))
        std::fprintf(stderr, "rows alone: %zu rows of %d\n", rows.GetCount(), nFiles);
    return dNs;
}

} // namespace

int main(int argc, char** argv)
{
    int nFiles = 100000;
    int nRepeat = 5;
    std::string strFolder;
    for (int n = 1; n < argc; ++n) {
        const std::string strArg = argv[n];
        if (strArg.rfind("--files=", 0) == 0)
            nFiles = std::atoi(strArg.c_str() + 8);
        else if (strArg.rfind("--repeat=", 0) == 0)
            nRepeat = std::max(1, std::atoi(strArg.c_str() + 9));
        else if (strArg == "--help") {
            std::printf("usage: preview_bench [--files=N] [--repeat=N] [FOLDER]\n");
            return 0;
        } else
            strFolder = strArg;
    }
    if (strFolder.empty()) {
        char szTemplate[] = "/tmp/tarvex-preview-bench-XXXXXX";
        if (::mkdtemp(szTemplate) == nullptr) {
            std::perror("mkdtemp");
            return 1;
        }
        strFolder = szTemplate;
    }
    const std::string strSource = strFolder + "/src";
    const std::string strDest = strFolder + "/dst";
    const std::string strLogs = strFolder + "/logs";
    ::mkdir(strLogs.c_str(), 0755);
    std::printf("tree: %d files of 1 KiB, 100 to a folder, in %s\n", nFiles, strFolder.c_str());
    MakeTree(strSource, nFiles);

    CBatch batch;
    batch.m_strFilePath = strFolder + "/job.qmr";
    auto pEntry = std::make_unique<CDirCopy>(strSource, strDest, EF_NO_ATTRIBUTES | EF_SUBFOLDERS | EF_KEEP_STRUCTURE | EF_SYNC,
                                             0, batch.NextEntryId());
    pEntry->m_lstProcess = {"*.*"};
    batch.AppendEntry(std::move(pEntry));
    CRunOptions options;
    options.m_nRunSwitches = RUN_SWITCH_I;
    options.m_strInstallPath = strLogs;
    if (RunOnce(batch, options, nullptr).m_nExit != 0) {
        std::fprintf(stderr, "the first copy failed: see %s\n", strLogs.c_str());
        return 1;
    }

    // Memory first, while the heap has not grown for other runs: the rows of one preview, as the
    // store counts them and as the process grew.
    CRunOptions previewOptions = options;
    previewOptions.m_nRunSwitches |= RUN_SWITCH_PREVIEW;
    const long nBefore = ResidentKB();
    auto pRows = std::make_unique<CPreviewRows>();
    RunOnce(batch, previewOptions, pRows.get());
    const long nAfter = ResidentKB();
    const size_t nRows = pRows->GetCount();
    const double dPathBytes = static_cast<double>(pRows->GetPathBytes()) / static_cast<double>(std::max<size_t>(nRows, 1));
    std::printf("rows: %zu; record %zu bytes a row, paths stored %.1f bytes a row (folders once, names in blocks);"
                " resident +%.1f bytes a row\n",
                nRows, CPreviewRows::ROW_BYTES, dPathBytes,
                static_cast<double>(nAfter - nBefore) * 1024.0 / static_cast<double>(std::max<size_t>(nRows, 1)));
    struct CCase {
        const char* m_pszName;
        uint32_t m_nSwitches;
        int m_nThreads;
        bool m_bRows;
    };
    const CCase CASES[] = {
        {"sync, unchanged (run's threads)", RUN_SWITCH_I, 0, false},
        {"sync, unchanged (1 thread)", RUN_SWITCH_I, 1, false},
        {"preview, log only", RUN_SWITCH_I | RUN_SWITCH_PREVIEW, 0, false},
        {"preview with rows", RUN_SWITCH_I | RUN_SWITCH_PREVIEW, 0, true},
        {"preview with rows (1 thread)", RUN_SWITCH_I | RUN_SWITCH_PREVIEW, 1, true},
    };
    // Round by round, each case once, so that a slower or faster spell of a loaded machine falls
    // on every case alike.
    std::vector<std::vector<CTiming>> lstTimings(std::size(CASES));
    for (int n = 0; n < nRepeat; ++n) {
        for (size_t nCase = 0; nCase < std::size(CASES); ++nCase) {
            const CCase& c = CASES[nCase];
            CRunOptions caseOptions = options;
            caseOptions.m_nRunSwitches = c.m_nSwitches;
            caseOptions.m_nThreads = c.m_nThreads;
            CPreviewRows rows;
            lstTimings[nCase].push_back(RunOnce(batch, caseOptions, c.m_bRows ? &rows : nullptr));
        }
    }
    auto median = [](std::vector<double> lst) {
        std::sort(lst.begin(), lst.end());
        return lst.empty() ? -1.0 : lst[lst.size() / 2];
    };
    const std::string strHeader = "case (median of " + std::to_string(nRepeat) + ")";
    std::printf("%-34s %12s %12s %12s\n", strHeader.c_str(), "first row s", "end s", "best end s");
    for (size_t nCase = 0; nCase < std::size(CASES); ++nCase) {
        std::vector<double> lstFirst;
        std::vector<double> lstEnd;
        for (const CTiming& timing : lstTimings[nCase]) {
            if (timing.m_dFirst >= 0)
                lstFirst.push_back(timing.m_dFirst);
            lstEnd.push_back(timing.m_dEnd);
        }
        char szFirst[32] = "-";
        if (!lstFirst.empty())
            std::snprintf(szFirst, sizeof szFirst, "%.3f", median(lstFirst));
        std::printf("%-34s %12s %12.3f %12.3f\n", CASES[nCase].m_pszName, szFirst, median(lstEnd),
                    *std::min_element(lstEnd.begin(), lstEnd.end()));
    }

    // Each preview against the sync with the run's threads of the same round.
    for (size_t nCase : {size_t{2}, size_t{3}}) {
        std::vector<double> lstRatio;
        for (int n = 0; n < nRepeat; ++n)
            lstRatio.push_back(lstTimings[nCase][static_cast<size_t>(n)].m_dEnd / lstTimings[0][static_cast<size_t>(n)].m_dEnd);
        std::printf("%s / the sync with the run's threads, round by round: median %.2f, best %.2f\n", CASES[nCase].m_pszName,
                    median(lstRatio), *std::min_element(lstRatio.begin(), lstRatio.end()));
    }

    // The rows alone.
    std::vector<double> lstAlone;
    for (int n = 0; n < nRepeat; ++n)
        lstAlone.push_back(RowsAloneNs(nFiles));
    std::printf("rows alone (recorder and store, a reader polling): median %.0f ns a row, best %.0f ns\n",
                median(lstAlone), *std::min_element(lstAlone.begin(), lstAlone.end()));

    // What the window does with them: every group shown, then sorted by the source path.
    CPreviewFilter filter;
    const CClock::time_point selectStart = CClock::now();
    std::vector<uint32_t> lstView = pRows->Select(filter);
    const double dSelect = Seconds(CClock::now() - selectStart);
    filter.m_strText = "file9";
    const CClock::time_point textStart = CClock::now();
    const size_t nText = pRows->Select(filter).size();
    const double dText = Seconds(CClock::now() - textStart);
    const CClock::time_point sortStart = CClock::now();
    pRows->Sort(lstView, EPreviewColumn::SOURCE, false);
    const double dSort = Seconds(CClock::now() - sortStart);
    std::printf("view: select all %.3f s, path text filter %.3f s (%zu rows), sort by source %.3f s\n", dSelect, dText,
                nText, dSort);
    if (argc < 2 || strFolder.rfind("/tmp/tarvex-preview-bench-", 0) == 0) {
        const std::string strRemove = "rm -rf '" + strFolder + "'";
        if (std::system(strRemove.c_str()) != 0)
            std::fprintf(stderr, "could not remove %s\n", strFolder.c_str());
    }
    return 0;
}
