#pragma once
// The process's descriptor limit lowered for the time of a test, and given back; and the count of
// descriptors open now, for tests that a run leaves none behind.
#include <dirent.h>
#include <sys/resource.h>

class CDescriptorLimit {
public:
    explicit CDescriptorLimit(rlim_t nLimit)
    {
        ::getrlimit(RLIMIT_NOFILE, &m_old);
        rlimit lowered = m_old;
        lowered.rlim_cur = nLimit;
        m_bSet = ::setrlimit(RLIMIT_NOFILE, &lowered) == 0;
    }
    ~CDescriptorLimit()
    {
        if (m_bSet)
            ::setrlimit(RLIMIT_NOFILE, &m_old);
    }
    CDescriptorLimit(const CDescriptorLimit&) = delete;
    CDescriptorLimit& operator=(const CDescriptorLimit&) = delete;
    bool IsSet() const { return m_bSet; }

    // The descriptors the process has open (those of /proc/self/fd, less the listing's own).
    static int CountOpen()
    {
        int nCount = 0;
        if (DIR* pDir = ::opendir("/proc/self/fd")) {
            while (const dirent* pEntry = ::readdir(pDir))
                nCount += pEntry->d_name[0] != '.';
            ::closedir(pDir);
        }
        return nCount;
    }

private:
    rlimit m_old{};
    bool m_bSet = false;
};
