#pragma once
// The keys and values of one hive in memory: the data that CMemoryHive and CFileHive share, and
// that the .reg text is read into and written from. Names compare ignoring ASCII case; a name
// keeps the spelling it was first created with. Not synchronised: its owner locks.
#include "platform/CRegValue.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class CRegTree {
public:
    struct CNode {
        std::string m_strName;
        bool m_bVolatile = false;
        std::vector<std::pair<std::string, CRegValue>> m_lstValues;   // in order of creation
        std::map<std::string, std::unique_ptr<CNode>> m_mapSubKeys;   // by upper-cased name
    };

    CRegTree() = default;
    CRegTree(const CRegTree& other);
    CRegTree& operator=(const CRegTree& other);
    CRegTree(CRegTree&&) noexcept = default;
    CRegTree& operator=(CRegTree&&) noexcept = default;

    const CNode& GetRoot() const { return m_root; }
    void Clear();

    // The key, or null when it does not exist or the path is not valid.
    const CNode* FindKey(std::string_view strKey) const;
    CNode* FindKey(std::string_view strKey);

    // Creates the missing keys of the path; those below a volatile key are volatile too.
    // False (EINVAL) for a path that is not valid.
    bool CreateKey(std::string_view strKey, bool bVolatile);

    // Sets a value of an existing key (ENOENT when missing, EINVAL for a bad name).
    bool SetValue(std::string_view strKey, const std::string& strName, const CRegValue& value);
    static void SetValue(CNode& key, const std::string& strName, const CRegValue& value);
    static const CRegValue* FindValue(const CNode& key, std::string_view strName);
    // Copies a value of a key into `value`; false (ENOENT) when the key or the value is missing.
    bool QueryValue(std::string_view strKey, std::string_view strName, CRegValue& value) const;

    // Splits a key path at "\" into its names; false for an empty component or a name holding
    // CR, LF or NUL. The empty path gives no names.
    static bool SplitKeyPath(std::string_view strKey, std::vector<std::string_view>& names);
    // True for a value name the .reg text can hold (no CR, LF or NUL).
    static bool IsValidValueName(std::string_view strName);
    // The name upper-cased in ASCII: the key under which names are compared and sorted.
    static std::string FoldName(std::string_view strName);

private:
    static void CopyNode(const CNode& from, CNode& to);
    CNode m_root;
};
