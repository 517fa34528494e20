#pragma once
// A hive kept in a .reg text file (RegText.h), shared safely by every process that opens it:
// - reads use the parsed file, read again whenever the file has changed (another instance wrote);
// - each change takes an advisory lock (flock on the file "<hive>.lock" beside it), reads the file
//   afresh, applies itself and replaces the file atomically, so concurrent writers lose nothing
//   and a crash never leaves half a file;
// - a file that cannot be parsed is kept aside as "<name>.reg.bad" (never replacing an older
//   one) and the hive reads as empty; it is never overwritten;
// - volatile keys live only in this object.
// The hive's folder is created by the first change. Safe for concurrent use (one mutex).
#include "platform/CRegTree.h"
#include "platform/IRegistryHive.h"

#include <ctime>
#include <functional>
#include <mutex>
#include <string>
#include <sys/types.h>

class CFileHive : public IRegistryHive {
public:
    CFileHive(std::string strPath, std::string strRootName);

    const std::string& GetPath() const { return m_strPath; }

    // When this object has found the file damaged, one line saying so and where it went (or that
    // it could not be kept aside); otherwise empty.
    std::string GetDamageNote() const;
    // Where this object has kept a damaged file ("<name>.reg.bad"); empty when it has not.
    std::string GetKeptAsidePath() const;

    const std::string& GetRootName() const override { return m_strRootName; }
    bool KeyExists(const std::string& strKey) const override;
    bool CreateKey(const std::string& strKey, bool bVolatile) override;
    bool GetSubKeyNames(const std::string& strKey, std::vector<std::string>& names) const override;
    bool QueryValue(const std::string& strKey, const std::string& strName, CRegValue& value) const override;
    bool SetValues(const std::string& strKey, const std::vector<std::pair<std::string, CRegValue>>& values) override;
    std::string ExportText() const override;

    // What identifies one state of the file (a change replaces the file, so the inode changes).
    struct CFileIdentity {
        bool m_bExists = false;
        dev_t m_nDevice = 0;
        ino_t m_nInode = 0;
        off_t m_nSize = 0;
        timespec m_tmModified {};
        timespec m_tmChanged {};
        bool operator==(const CFileIdentity& other) const;
    };

private:
    // All of these run with m_mutex held.
    void Refresh() const;
    bool LoadLocked(CRegTree& tree, CFileIdentity& identity) const;
    bool SetAside(const std::string& strReason) const;
    bool ApplyPersistent(const std::function<bool(CRegTree&)>& change);
    bool IsVolatileKey(const std::string& strKey) const;
    bool ExistsInView(const std::string& strKey) const;
    bool CreateVolatile(const std::string& strKey);
    bool BelongsInMemory(const std::string& strKey) const;

    const std::string m_strPath;
    const std::string m_strRootName;
    mutable std::mutex m_mutex;
    mutable CRegTree m_file;              // the file as last read or written
    mutable CFileIdentity m_identity;     // which state of the file m_file holds
    mutable bool m_bLoaded = false;
    mutable std::string m_strDamageNote;
    mutable std::string m_strKeptAside;
    CRegTree m_volatile;                  // volatile keys, below placeholders for their parents
};
