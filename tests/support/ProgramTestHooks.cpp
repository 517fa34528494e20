// The test hooks of the stoppable program (the real program, linked with these in place of
// TestHooksOff.cpp), driven by its environment so that a test can start it and kill it at a chosen
// point between two steps:
//   TARVEX_TEST_STOP_AT=POINT:K[:MS]  at the K-th time any thread reaches POINT (committed,
//                                     temp-ready, backup-linked, renamed) the process waits MS
//                                     milliseconds (its other threads go on), then stops itself
//                                     (SIGSTOP) for the test to kill;
//   TARVEX_TEST_NAMED_TEMPS=1         temporary files are named from the start;
//   TARVEX_TEST_NO_HARD_LINKS=1       hard links fail as on file systems without them.
#include "platform/TestHooks.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

namespace platform {

namespace {

bool IsSet(const char* pszName)
{
    const char* pszValue = std::getenv(pszName);
    return pszValue && std::strcmp(pszValue, "1") == 0;
}

struct CStopAt {
    CStopAt()
    {
        const char* pszValue = std::getenv("TARVEX_TEST_STOP_AT");
        if (!pszValue)
            return;
        const std::string strValue(pszValue);
        static const std::pair<const char*, EStopPoint> NAMES[] = {{"committed", EStopPoint::COMMITTED},
                                                                   {"temp-ready", EStopPoint::TEMP_READY},
                                                                   {"backup-linked", EStopPoint::BACKUP_LINKED},
                                                                   {"renamed", EStopPoint::RENAMED}};
        const size_t nColon = strValue.find(':');
        for (const auto& [pszName, nPoint] : NAMES) {
            if (strValue.compare(0, nColon, pszName) == 0) {
                m_nPoint = nPoint;
                m_bActive = true;
            }
        }
        if (nColon == std::string::npos)
            return;
        char* pszEnd = nullptr;
        m_nCount = std::strtol(strValue.c_str() + nColon + 1, &pszEnd, 10);
        if (*pszEnd == ':')
            m_nDelayMs = std::strtol(pszEnd + 1, nullptr, 10);
    }
    bool m_bActive = false;
    EStopPoint m_nPoint = EStopPoint::COMMITTED;
    long m_nCount = 1;
    long m_nDelayMs = 0;
    std::atomic<long> m_nReached{0};
};

CStopAt& StopAt()
{
    static CStopAt s_stopAt;
    return s_stopAt;
}

const bool g_bNamedTemps = IsSet("TARVEX_TEST_NAMED_TEMPS");
const bool g_bNoHardLinks = IsSet("TARVEX_TEST_NO_HARD_LINKS");

} // namespace

namespace hooks {

bool AreNamedTempFilesForced() { return g_bNamedTemps; }
bool AreHardLinksRefused() { return g_bNoHardLinks; }
int GetForcedXattrAtError() { return 0; }
CopyChunkHook GetCopyChunkHook() { return nullptr; }
CCopyRangeFault GetCopyRangeFault() { return {}; }

void ReachPoint(EStopPoint nPoint)
{
    CStopAt& stopAt = StopAt();
    if (!stopAt.m_bActive || nPoint != stopAt.m_nPoint || stopAt.m_nReached.fetch_add(1) + 1 != stopAt.m_nCount)
        return;
    if (stopAt.m_nDelayMs > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(stopAt.m_nDelayMs));
    ::raise(SIGSTOP);
}

} // namespace hooks

} // namespace platform
