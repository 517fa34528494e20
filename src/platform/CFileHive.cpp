#include "platform/CFileHive.h"

#include "platform/AtomicFile.h"
#include "platform/CUniqueFd.h"
#include "platform/FileRead.h"
#include "platform/SafeReplace.h"
#include "platform/LastError.h"
#include "platform/Paths.h"
#include "platform/RegText.h"

#include <cerrno>
#include <fcntl.h>
#include <map>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

CFileHive::CFileIdentity IdentityOf(const struct stat& st)
{
    CFileHive::CFileIdentity identity;
    identity.m_bExists = true;
    identity.m_nDevice = st.st_dev;
    identity.m_nInode = st.st_ino;
    identity.m_nSize = st.st_size;
    identity.m_tmModified = st.st_mtim;
    // The change time also catches a rewrite that keeps the size and sets the modification time
    // back, since programs cannot set this one directly.
    identity.m_tmChanged = st.st_ctim;
    return identity;
}

CFileHive::CFileIdentity Identify(const std::string& strPath)
{
    struct stat st {};
    if (stat(strPath.c_str(), &st) != 0)
        return {};
    return IdentityOf(st);
}

// Reads the whole file; 0, or the errno of the failure (ENOENT when there is no file).
int ReadHiveFile(const std::string& strPath, std::string& strBytes, CFileHive::CFileIdentity& identity)
{
    identity = {};
    struct stat st {};
    const int nError = platform::ReadWholeFile(strPath, strBytes, &st);
    if (nError == 0)
        identity = IdentityOf(st);
    return nError;
}

// The exclusive advisory lock of one hive file, held while the object lives.
class CHiveLock {
public:
    CHiveLock(const CHiveLock&) = delete;
    CHiveLock& operator=(const CHiveLock&) = delete;
    explicit CHiveLock(const std::string& strHivePath)
        : m_fd(::open((strHivePath + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666))
    {
        if (!m_fd) {
            platform::RecordErrno();
            return;
        }
        while (flock(m_fd.Get(), LOCK_EX) != 0) {
            if (errno != EINTR) {
                platform::RecordErrno();
                m_fd.Reset();
                return;
            }
        }
    }
    // Closing the descriptor releases the lock.
    bool IsHeld() const { return m_fd.IsOpen(); }

private:
    platform::CUniqueFd m_fd;
};

} // namespace

bool CFileHive::CFileIdentity::operator==(const CFileIdentity& other) const
{
    if (m_bExists != other.m_bExists)
        return false;
    // Two missing files are equal whatever the other fields hold.
    return !m_bExists
        || (m_nDevice == other.m_nDevice && m_nInode == other.m_nInode && m_nSize == other.m_nSize
            && m_tmModified.tv_sec == other.m_tmModified.tv_sec && m_tmModified.tv_nsec == other.m_tmModified.tv_nsec
            && m_tmChanged.tv_sec == other.m_tmChanged.tv_sec && m_tmChanged.tv_nsec == other.m_tmChanged.tv_nsec);
}

CFileHive::CFileHive(std::string strPath, std::string strRootName)
    : m_strPath(std::move(strPath)), m_strRootName(std::move(strRootName))
{
}

std::string CFileHive::GetDamageNote() const
{
    std::lock_guard lock(m_mutex);
    return m_strDamageNote;
}

std::string CFileHive::GetKeptAsidePath() const
{
    std::lock_guard lock(m_mutex);
    return m_strKeptAside;
}

void CFileHive::Refresh() const
{
    CFileIdentity identity = Identify(m_strPath);
    if (m_bLoaded && identity == m_identity)
        return;
    // Set before anything is read, so a failure below leaves an empty tree tied to this identity,
    // and a broken file is not read again on each call until it changes.
    m_bLoaded = true;
    m_file.Clear();
    m_identity = identity;
    if (!identity.m_bExists)
        return;

    std::string strBytes;
    std::string strError;
    CRegTree tree;
    if (ReadHiveFile(m_strPath, strBytes, identity) != 0) {
        // Unreadable: empty until the file changes; a change refuses to replace it.
        return;
    }
    if (ParseRegText(strBytes, m_strRootName, tree, strError)) {
        m_file = std::move(tree);
        // The identity that came with the bytes just parsed, which may be newer than the one
        // Identify saw above.
        m_identity = identity;
        return;
    }
    // Damaged: keep it aside under the lock (unless another instance has replaced it meanwhile).
    CHiveLock lock(m_strPath);
    if (lock.IsHeld() && LoadLocked(tree, identity)) {
        m_file = std::move(tree);
        m_identity = identity;
    }
}

bool CFileHive::LoadLocked(CRegTree& tree, CFileIdentity& identity) const
{
    tree.Clear();
    std::string strBytes;
    int nError = ReadHiveFile(m_strPath, strBytes, identity);
    if (nError == ENOENT)
        return true;
    if (nError != 0) {
        platform::SetLastError(nError);
        return false;
    }
    std::string strError;
    if (ParseRegText(strBytes, m_strRootName, tree, strError))
        return true;
    if (!SetAside(strError)) {
        nError = platform::GetLastError();
        m_strDamageNote = "The settings file " + m_strPath + " could not be read (" + strError
            + ") nor kept aside (" + platform::ErrorText(nError)
            + "); its settings read as empty and are not changed.";
        platform::SetLastError(nError);
        return false;
    }
    identity = {};
    return true;
}

bool CFileHive::SetAside(const std::string& strReason) const
{
    std::string strBase = m_strPath;
    if (strBase.size() > 4 && strBase.compare(strBase.size() - 4, 4, ".reg") == 0)
        strBase.resize(strBase.size() - 4);
    for (int n = 0; n < 1000; ++n) {
        std::string strAside = n == 0 ? strBase + ".reg.bad" : strBase + "-" + std::to_string(n) + ".reg.bad";
        if (platform::RenameNoReplace(m_strPath, strAside)) {
            m_strKeptAside = strAside;
            m_strDamageNote = "The settings file " + m_strPath + " could not be read (" + strReason
                + "); it was kept as " + strAside + " and its settings start empty.";
            return true;
        }
        if (platform::GetLastError() != EEXIST)
            return false;
    }
    return false;
}

bool CFileHive::ApplyPersistent(const std::function<bool(CRegTree&)>& change)
{
    if (!platform::CreateFolderPath(platform::GetFolderOf(m_strPath)))
        return false;
    CHiveLock lock(m_strPath);
    if (!lock.IsHeld())
        return false;
    CRegTree tree;
    CFileIdentity identity;
    if (!LoadLocked(tree, identity))
        return false;
    if (!change(tree))
        return false;
    // What killed saves of this hive left goes with this one.
    platform::RemoveAtomicWriteLeftovers(m_strPath);
    std::string strError;
    if (!platform::WriteFileAtomically(m_strPath, FormatRegText(tree, m_strRootName), strError))
        return false;
    m_file = std::move(tree);
    m_identity = Identify(m_strPath);
    m_bLoaded = true;
    return true;
}

bool CFileHive::IsVolatileKey(const std::string& strKey) const
{
    const CRegTree::CNode* pNode = m_volatile.FindKey(strKey);
    // A node without the flag is a mere placeholder for a persistent parent and does not count as
    // a volatile key.
    return pNode && pNode->m_bVolatile;
}

bool CFileHive::ExistsInView(const std::string& strKey) const
{
    return m_file.FindKey(strKey) || IsVolatileKey(strKey);
}

// True when a key that does not exist yet would be created below a volatile key.
bool CFileHive::BelongsInMemory(const std::string& strKey) const
{
    std::string strPrefix = strKey;
    for (;;) {
        // The nearest existing ancestor decides: for A\B\C with only A present, A does. With no
        // ancestor present the key is persistent.
        if (ExistsInView(strPrefix))
            return IsVolatileKey(strPrefix);
        size_t nSlash = strPrefix.rfind('\\');
        if (nSlash == std::string::npos)
            return false;
        strPrefix.resize(nSlash);
    }
}

bool CFileHive::CreateVolatile(const std::string& strKey)
{
    // Placeholders stand for the persistent parents, so only the new keys are volatile.
    std::string strPrefix = strKey;
    // For A\B\C with only A in the file, this stops at A, which gets a placeholder, while B and C
    // become volatile.
    while (!strPrefix.empty() && !ExistsInView(strPrefix)) {
        size_t nSlash = strPrefix.rfind('\\');
        strPrefix.resize(nSlash == std::string::npos ? 0 : nSlash);
    }
    return m_volatile.CreateKey(strPrefix, false) && m_volatile.CreateKey(strKey, true);
}

bool CFileHive::KeyExists(const std::string& strKey) const
{
    std::lock_guard lock(m_mutex);
    Refresh();
    return ExistsInView(strKey);
}

bool CFileHive::CreateKey(const std::string& strKey, bool bVolatile)
{
    std::vector<std::string_view> names;
    if (!CRegTree::SplitKeyPath(strKey, names)) {
        platform::SetLastError(EINVAL);
        return false;
    }
    std::lock_guard lock(m_mutex);
    Refresh();
    // An existing key is a success whatever bVolatile asks for; its kind does not change.
    if (ExistsInView(strKey))
        return true;
    if (bVolatile || BelongsInMemory(strKey))
        return CreateVolatile(strKey);
    return ApplyPersistent([&](CRegTree& tree) { return tree.CreateKey(strKey, false); });
}

bool CFileHive::GetSubKeyNames(const std::string& strKey, std::vector<std::string>& names) const
{
    std::lock_guard lock(m_mutex);
    Refresh();
    if (!ExistsInView(strKey)) {
        platform::SetLastError(ENOENT);
        return false;
    }
    // Sorted by folded name, so a key found in both trees is listed once. The file's spelling
    // wins, because emplace keeps the first entry.
    std::map<std::string, std::string> sorted;
    if (const CRegTree::CNode* pKey = m_file.FindKey(strKey)) {
        for (const auto& [strFolded, pChild] : pKey->m_mapSubKeys)
            sorted.emplace(strFolded, pChild->m_strName);
    }
    if (const CRegTree::CNode* pKey = m_volatile.FindKey(strKey)) {
        for (const auto& [strFolded, pChild] : pKey->m_mapSubKeys) {
            // Placeholders are skipped: if another instance has removed the persistent key from
            // the file, they must not bring it back into the list.
            if (pChild->m_bVolatile)
                sorted.emplace(strFolded, pChild->m_strName);
        }
    }
    names.clear();
    for (auto& [strFolded, strName] : sorted)
        names.push_back(std::move(strName));
    return true;
}

bool CFileHive::QueryValue(const std::string& strKey, const std::string& strName, CRegValue& value) const
{
    std::lock_guard lock(m_mutex);
    Refresh();
    // One tree answers alone; a value missing from a volatile key is not looked up in the file.
    return (IsVolatileKey(strKey) ? m_volatile : m_file).QueryValue(strKey, strName, value);
}

bool CFileHive::SetValues(const std::string& strKey, const std::vector<std::pair<std::string, CRegValue>>& values)
{
    std::vector<std::string_view> names;
    bool bValid = CRegTree::SplitKeyPath(strKey, names);
    // All names are checked before anything is stored, so one bad name leaves the key unchanged.
    for (const auto& [strName, value] : values)
        bValid = bValid && CRegTree::IsValidValueName(strName);
    if (!bValid) {
        platform::SetLastError(EINVAL);
        return false;
    }
    auto apply = [&](CRegTree& tree) {
        // On the persistent path a missing key is created in the same file write as its values, so
        // other instances do not see it without them.
        if (!tree.CreateKey(strKey, false))
            return false;
        CRegTree::CNode* pKey = tree.FindKey(strKey);
        for (const auto& [strName, value] : values)
            CRegTree::SetValue(*pKey, strName, value);
        return true;
    };
    std::lock_guard lock(m_mutex);
    Refresh();
    if (IsVolatileKey(strKey) || (!ExistsInView(strKey) && BelongsInMemory(strKey))) {
        // Must run before apply, which asks for a non-volatile key and relies on finding the
        // volatile one already there.
        if (!CreateVolatile(strKey))
            return false;
        return apply(m_volatile);
    }
    return ApplyPersistent(apply);
}

// Gives the file's keys only; volatile ones are left out, just as they are when the file is
// written.
std::string CFileHive::ExportText() const
{
    std::lock_guard lock(m_mutex);
    Refresh();
    return FormatRegText(m_file, m_strRootName);
}
