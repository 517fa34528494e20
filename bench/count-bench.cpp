// Times the counting pass alone over an existing tree, with each thread count given, in turns
// (rotating which goes first), and prints each count's median with its total (which must agree).
// The pass touches nothing: the tree is one a benchmark made (bench/run-bench.sh leaves its
// trees under FOLDER/work), or any other.
// Usage: count_bench [--threads="1 8"] [--repeat=N] FOLDER    (defaults: "1 8", 7)
#include "model/CBatch.h"
#include "model/EntryFlags.h"
#include "runner/CHeadlessDisplay.h"
#include "runner/CRunFlags.h"
#include "runner/CountingPass.h"
#include "runner/RunContext.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using CClock = std::chrono::steady_clock;

// One count of the batch with `nThreads`; its seconds, and the total in `nTotal`.
double CountOnce(const CBatch& batch, int nThreads, int32_t& nTotal)
{
    CHeadlessDisplay display;
    CRunFlags flags;
    CRunOptions options;
    options.m_nThreads = nThreads;
    RunContext ctx(batch, display, flags, options);
    const CClock::time_point start = CClock::now();
    CountEntries(ctx);
    const double dSeconds = std::chrono::duration<double>(CClock::now() - start).count();
    nTotal = ctx.m_nFileCounter;
    return dSeconds;
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<int> lstThreads{1, 8};
    int nRepeat = 7;
    std::string strFolder;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--threads=", 10) == 0) {
            lstThreads.clear();
            std::istringstream in(argv[i] + 10);
            for (int n; in >> n;)
                lstThreads.push_back(n);
        } else if (std::strncmp(argv[i], "--repeat=", 9) == 0) {
            nRepeat = std::max(1, std::atoi(argv[i] + 9));
        } else {
            strFolder = argv[i];
        }
    }
    if (strFolder.empty() || lstThreads.empty()) {
        std::fprintf(stderr, "usage: count_bench [--threads=\"1 8\"] [--repeat=N] FOLDER\n");
        return 2;
    }
    CBatch batch;
    auto pEntry = std::make_unique<CDirCopy>(strFolder, "/nonexistent-count-bench-destination",
                                             EF_NO_ATTRIBUTES | EF_SYNC | EF_ALL_TYPES | EF_SUBFOLDERS |
                                                 EF_KEEP_STRUCTURE,
                                             0, 0);
    pEntry->m_lstProcess = {"*.*"};
    batch.AppendEntry(std::move(pEntry));

    std::map<int, std::vector<double>> times;
    std::map<int, int32_t> totals;
    int32_t nTotal = 0;
    CountOnce(batch, 1, nTotal);   // the cache warmed
    for (int nRun = 0; nRun < nRepeat; ++nRun) {
        for (size_t k = 0; k < lstThreads.size(); ++k) {
            const int nThreads = lstThreads[(k + static_cast<size_t>(nRun)) % lstThreads.size()];
            times[nThreads].push_back(CountOnce(batch, nThreads, nTotal));
            totals[nThreads] = nTotal;
        }
    }
    int nExit = 0;
    for (const int nThreads : lstThreads) {
        std::vector<double>& lst = times[nThreads];
        std::sort(lst.begin(), lst.end());
        std::printf("threads %d: counted %d files, median %.4f s (min %.4f, max %.4f)\n", nThreads,
                    totals[nThreads], lst[lst.size() / 2], lst.front(), lst.back());
        if (totals[nThreads] != totals[lstThreads.front()])
            nExit = 1;
    }
    if (nExit != 0)
        std::printf("the totals differ\n");
    return nExit;
}
