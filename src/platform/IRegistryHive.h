#pragma once
// A registry hive: a tree of keys below one root (HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE), each key
// holding named, typed values. Key paths are relative to the root, components joined by "\"
// ("Software\\Zellor Software\\Tarvex"); the empty path is the root itself. Key and value names
// compare ignoring ASCII case, and sub keys enumerate sorted by their ASCII upper-cased names.
// Every implementation is safe for concurrent use from several threads (a run's worker reads
// settings while the user-interface thread writes them).
// Calls that fail set the thread's last error (platform/LastError.h) and return false:
// ENOENT for a missing key or value, EINVAL for a bad path or name, or the file system's error.
#include "platform/CRegValue.h"

#include <string>
#include <utility>
#include <vector>

class IRegistryHive {
public:
    virtual ~IRegistryHive() = default;

    // The root's name as key path texts begin ("HKEY_CURRENT_USER").
    virtual const std::string& GetRootName() const = 0;

    virtual bool KeyExists(const std::string& strKey) const = 0;

    // Creates the key and its missing parents; an existing key is left as it is. Keys created
    // with bVolatile, and every key created below a volatile key, live only in this hive object.
    // Names hold no CR, LF or NUL byte, and no component is empty (EINVAL).
    virtual bool CreateKey(const std::string& strKey, bool bVolatile) = 0;

    // The names of the key's direct sub keys in enumeration order.
    virtual bool GetSubKeyNames(const std::string& strKey, std::vector<std::string>& names) const = 0;

    // Reads a value; the empty name is the key's default value. `value` is set only on success.
    virtual bool QueryValue(const std::string& strKey, const std::string& strName, CRegValue& value) const = 0;

    // Sets values of one key as one change (others see all of them or none), creating the key
    // (and its parents) as CreateKey does without bVolatile. A failed change changes nothing.
    virtual bool SetValues(const std::string& strKey,
                           const std::vector<std::pair<std::string, CRegValue>>& values) = 0;

    bool SetValue(const std::string& strKey, const std::string& strName, const CRegValue& value)
    {
        return SetValues(strKey, {{strName, value}});
    }

    // The persistent keys and values in the text of a .reg file (volatile keys left out).
    virtual std::string ExportText() const = 0;
};
