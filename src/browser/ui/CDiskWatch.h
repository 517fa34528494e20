#pragma once
// Follows the disk for the browser panes without F5: GIO file monitors (inotify) on a set of
// folders and GIO's mount monitor on the mount table. Changes are coalesced: the first change
// after a quiet spell starts a short one-shot timer, and only its tick tells the owner, once, what
// changed (the folders' part, the mounts' part) however many changes came meanwhile, so a folder
// receiving 10,000 files is read again a few times a second at most. User-interface thread only
// (GIO delivers its signals in the thread's main context, which wx's GTK loop runs).
#include <wx/timer.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

class CDiskWatch {
public:
    // What changed since the last tell: folders of the set (by path), the mount table.
    struct CChanges {
        std::set<std::string> lstFolders;
        bool bMounts = false;
    };
    using ChangedFn = std::function<void(const CChanges& changes)>;

    // nQuietMs: how long after the first change the owner is told.
    CDiskWatch(ChangedFn fnChanged, int nQuietMs = DEFAULT_QUIET_MS);
    ~CDiskWatch();
    CDiskWatch(const CDiskWatch&) = delete;
    CDiskWatch& operator=(const CDiskWatch&) = delete;

    static constexpr int DEFAULT_QUIET_MS = 300;

    // Watches exactly these folders from now on (monitors of folders no longer named go).
    void WatchFolders(const std::set<std::string>& lstPaths);
    // Watches the mount table too.
    void WatchMounts();
    // The time from a first change to the tell; the owner lengthens it after a slow refill so that
    // following the disk never takes more than a share of the user-interface thread.
    void SetQuietMs(int nQuietMs) { m_nQuietMs = nQuietMs; }
    // How often the owner has been told so far (for benchmarks).
    int GetTellCount() const { return m_nTells; }

private:
    struct CMonitor;
    static void OnFileChanged(void* pMonitor, void* pFile, void* pOther, int nEvent, void* pData);
    static void OnMountsChanged(void* pMonitor, void* pData);
    void Changed(const std::string& strFolder, bool bMounts);
    void Tell();

    ChangedFn m_fnChanged;
    int m_nQuietMs;
    wxTimer m_timer;
    std::map<std::string, std::unique_ptr<CMonitor>> m_mapMonitors;
    void* m_pMountMonitor = nullptr;
    unsigned long m_nMountHandler = 0;
    CChanges m_pending;
    int m_nTells = 0;
};
