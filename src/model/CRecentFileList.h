#pragma once
// The 8 most recently used batch files, newest first, kept in the profile (section
// "Recent File List", values "File1" to "File8"). Paths are bytes and compare exactly.
// No wx here; user-interface thread only.
#include <string>
#include <vector>

class CSettings;

class CRecentFileList {
public:
    static constexpr int MAX_FILES = 8;

    // Reads the list; empty and duplicate values are skipped.
    void Load(const CSettings& settings);
    // Writes the list (cleared values for the places beyond the count).
    void Save(CSettings& settings) const;

    // Puts a path first (moving it when present) and drops the ninth.
    void Add(const std::string& strPath);
    // Removes the path at a place (a file that could not be opened).
    void RemoveAt(int nIndex);

    int GetCount() const { return static_cast<int>(m_lstFiles.size()); }
    const std::string& Get(int nIndex) const { return m_lstFiles[static_cast<size_t>(nIndex)]; }

private:
    std::vector<std::string> m_lstFiles;
};
