#pragma once
// The icons and type names the browser panes show, one cache for the program: two shared image
// lists (16 and 32 pixels, the same index in both) filled from the GTK icon theme through
// wxArtProvider, and the type names of GIO. An icon is asked by a list of theme names, tried in
// order (GIO's fallback names for a file type, "text-x-generic" last); each list is looked up
// once. A file's type and icon come from its name (g_content_type_guess), cached by extension.
// User-interface thread only.
#include <wx/imaglist.h>

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class CShellIcons {
public:
    // What a file type shows: GIO's description and the icon index.
    struct CFileType {
        std::string strName;
        int nImage = -1;
    };

    // The program's cache (made on first use, alive until the program ends).
    static CShellIcons& Get();

    CShellIcons();
    CShellIcons(const CShellIcons&) = delete;
    CShellIcons& operator=(const CShellIcons&) = delete;

    wxImageList* GetSmallImages() { return &m_smallImages; }
    wxImageList* GetLargeImages() { return &m_largeImages; }

    // The index of the first of the theme names that the theme has, in both lists; a plain
    // page picture when none is there. Each list of names is looked up once.
    int GetIconIndex(const std::vector<std::string>& lstNames);

    // An emblem of the theme ("emblem-symbolic-link") at half size in the bottom right corner of
    // an otherwise clear image, in both lists, for drawing over an item's icon; -1 when the theme
    // has no such emblem.
    int GetEmblemIndex(const std::string& strEmblem);
    // An icon of the lists with an emblem drawn over its corner, in both lists (the tree has no
    // overlays); the icon itself when the theme has no such emblem.
    int GetIconWithEmblem(int nImage, const std::string& strEmblem);
    // The type of a file by its name (bytes): looked up once per extension (the whole name when
    // it has none). The result stays valid as long as the cache (the program).
    const CFileType& GetFileType(std::string_view strName);
    // The type of a content type ("inode/directory" for folders, "inode/mount-point" for drives).
    const CFileType& GetContentType(const std::string& strContentType);


private:
    wxBitmap LoadIcon(const std::vector<std::string>& lstNames, int nSize, bool& bFound);

    wxImageList m_smallImages;
    wxImageList m_largeImages;
    std::unordered_map<std::string, int> m_mapIcons;                      // names joined by '\n'
    std::unordered_map<std::string, const CFileType*> m_mapByExtension;
    std::unordered_map<std::string, const CFileType*> m_mapByContentType;
    std::deque<CFileType> m_lstTypes;                                     // stable addresses
};
