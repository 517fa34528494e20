/*
 * Gathers folder and mount changes reported by GIO and hands them on in batches. A signal handler
 * calls Changed, which adds to m_pending and starts a one-shot timer; when that fires, Tell passes
 * the whole batch to the callback. Signals and timer both depend on a running event loop.
 */
#include "browser/ui/CDiskWatch.h"

#include <gio/gio.h>
#include <gio/gunixmounts.h>

// One watched folder. Its address is the signal's user data, so it lives on the heap and must not
// be copied or moved.
struct CDiskWatch::CMonitor {
    CDiskWatch* pOwner = nullptr;
    std::string strPath;
    GFileMonitor* pMonitor = nullptr;
    gulong nHandler = 0;
    ~CMonitor()
    {
        if (pMonitor == nullptr)
            return;
        // Disconnected first, so that no signal can reach this record once it is freed, even if
        // something else still holds a reference to the monitor.
        g_signal_handler_disconnect(pMonitor, nHandler);
        g_file_monitor_cancel(pMonitor);
        g_object_unref(pMonitor);
    }
};

CDiskWatch::CDiskWatch(ChangedFn fnChanged, int nQuietMs)
    : m_fnChanged(std::move(fnChanged))
    , m_nQuietMs(nQuietMs)
{
    m_timer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Tell(); });
}

CDiskWatch::~CDiskWatch()
{
    m_timer.Stop();
    m_mapMonitors.clear();
    // The handler was given a raw pointer to this object, and the mount monitor may live on after
    // the unref, so the signal must be cut here.
    if (m_pMountMonitor != nullptr) {
        g_signal_handler_disconnect(m_pMountMonitor, m_nMountHandler);
        g_object_unref(m_pMountMonitor);
    }
}

void CDiskWatch::WatchFolders(const std::set<std::string>& lstPaths)
{
    // The new set replaces the earlier one. Folders in both keep their monitor and go on being
    // followed without a gap; erasing a record disconnects it through its destructor.
    for (auto it = m_mapMonitors.begin(); it != m_mapMonitors.end();) {
        if (lstPaths.count(it->first) == 0)
            it = m_mapMonitors.erase(it);
        else
            ++it;
    }
    for (const std::string& strPath : lstPaths) {
        if (m_mapMonitors.count(strPath) != 0)
            continue;
        auto pMonitor = std::make_unique<CMonitor>();
        pMonitor->pOwner = this;
        pMonitor->strPath = strPath;
        GFile* pFile = g_file_new_for_path(strPath.c_str());
        // A folder that cannot be watched (gone, no permission, no inotify left) is only not followed.
        pMonitor->pMonitor = g_file_monitor_directory(pFile, G_FILE_MONITOR_WATCH_MOVES, nullptr, nullptr);
        g_object_unref(pFile);
        // Not stored, so the next call with this path tries again.
        if (pMonitor->pMonitor == nullptr)
            continue;
        pMonitor->nHandler =
            g_signal_connect(pMonitor->pMonitor, "changed", G_CALLBACK(&CDiskWatch::OnFileChanged), pMonitor.get());
        // Moving the unique_ptr leaves the record where it is, so the pointer given to the signal
        // stays valid.
        m_mapMonitors.emplace(strPath, std::move(pMonitor));
    }
}

void CDiskWatch::WatchMounts()
{
    // A second connection would overwrite m_nMountHandler, and the first could no longer be
    // disconnected.
    if (m_pMountMonitor != nullptr)
        return;
    GUnixMountMonitor* pMonitor = g_unix_mount_monitor_get();
    m_pMountMonitor = pMonitor;
    m_nMountHandler = g_signal_connect(pMonitor, "mounts-changed", G_CALLBACK(&CDiskWatch::OnMountsChanged), this);
}

void CDiskWatch::OnFileChanged(void*, void*, void*, int nEvent, void* pData)
{
    // Attribute changes of the entries do not change what the panes list.
    if (nEvent == G_FILE_MONITOR_EVENT_CHANGES_DONE_HINT || nEvent == G_FILE_MONITOR_EVENT_PRE_UNMOUNT)
        return;
    // Which entry changed is not passed on, only the path of the watched folder.
    auto* pMonitor = static_cast<CMonitor*>(pData);
    pMonitor->pOwner->Changed(pMonitor->strPath, false);
}

void CDiskWatch::OnMountsChanged(void*, void* pData)
{
    static_cast<CDiskWatch*>(pData)->Changed(std::string(), true);
}

void CDiskWatch::Changed(const std::string& strFolder, bool bMounts)
{
    if (bMounts)
        m_pending.bMounts = true;
    else
        m_pending.lstFolders.insert(strFolder);
    // A running timer is not restarted: with 500 ms, changes at 0, 100 and 450 ms go out together
    // at about 500, and a steady stream of changes cannot hold the report back.
    if (!m_timer.IsRunning())
        m_timer.StartOnce(m_nQuietMs);
}

void CDiskWatch::Tell()
{
    CChanges changes;
    // Emptied before the callback runs, so changes recorded during it start a new batch and are
    // not lost.
    std::swap(changes, m_pending);
    if (changes.lstFolders.empty() && !changes.bMounts)
        return;
    ++m_nTells;
    if (m_fnChanged)
        m_fnChanged(changes);
}
