/*
 * Turns theme icon names and file types into indexes into two image lists that grow in step, and
 * remembers each answer under a string key. A file name leads to its extension, the extension to a
 * GIO content type, the content type to a list of icon names, and that list to an index. Plain
 * icons, emblems and icons with an emblem share one map and are told apart by the form of their
 * keys. The code here takes nothing out of the lists or maps again, so a type reference or an
 * index stays good once given out.
 */
#include "browser/ui/CShellIcons.h"

#include <wx/artprov.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include <gio/gio.h>

namespace {

// A GLib string freed when it goes.
struct CGFree {
    // GIO returns strings from GLib's allocator, so they have to go back through g_free and not
    // through delete.
    void operator()(gchar* p) const { g_free(p); }
};
using CGString = std::unique_ptr<gchar, CGFree>;

// The extension of a name with its dot (".txt"), or the whole name when it has none.
std::string ExtensionKey(std::string_view strName)
{
    // "archive.tar.gz" gives ".gz" and "Makefile" stays whole. In ".profile" the only dot is at
    // position 0, which starts a hidden name and not an extension, so that stays whole too.
    const size_t nDot = strName.rfind('.');
    if (nDot == std::string_view::npos || nDot == 0)
        return std::string(strName);
    return std::string(strName.substr(nDot));
}

// A plain page, drawn, for a theme that has none of the names.
wxBitmap DrawPlainPage(int nSize)
{
    wxBitmap bitmap(nSize, nSize, 32);
    bitmap.UseAlpha();
    {
        // The block ends the DC, and with it the hold on the bitmap, before the bitmap is
        // returned. At 16 pixels the page starts at x = 2 and is 11 wide and 14 high.
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        dc.SetPen(*wxGREY_PEN);
        dc.SetBrush(*wxWHITE_BRUSH);
        dc.DrawRectangle(nSize / 6, 1, nSize - nSize / 3, nSize - 2);
    }
    return bitmap;
}

} // namespace

CShellIcons& CShellIcons::Get()
{
    static CShellIcons* s_pIcons = new CShellIcons(); // lives to the end: the panes may outlive statics
    return *s_pIcons;
}

// The false asks for lists without masks: the pictures bring their transparency in the alpha
// channel.
CShellIcons::CShellIcons()
    : m_smallImages(16, 16, false)
    , m_largeImages(32, 32, false)
{
}

wxBitmap CShellIcons::LoadIcon(const std::vector<std::string>& lstNames, int nSize, bool& bFound)
{
    for (const std::string& strName : lstNames) {
        wxBitmap bitmap = wxArtProvider::GetBitmap(wxString::FromUTF8(strName.c_str()), wxART_OTHER, wxSize(nSize, nSize));
        if (!bitmap.IsOk())
            continue;
        bFound = true;
        // The art provider may answer in another size than the one asked, while each list holds
        // pictures of a single size.
        if (bitmap.GetWidth() != nSize || bitmap.GetHeight() != nSize)
            bitmap = wxBitmap(bitmap.ConvertToImage().Rescale(nSize, nSize, wxIMAGE_QUALITY_HIGH));
        return bitmap;
    }
    return DrawPlainPage(nSize);
}

int CShellIcons::GetIconIndex(const std::vector<std::string>& lstNames)
{
    // The order of the names is part of the key, and the '\n' after each keeps {"ab", "c"} apart
    // from {"a", "bc"}.
    std::string strKey;
    for (const std::string& strName : lstNames) {
        strKey += strName;
        strKey += '\n';
    }
    auto it = m_mapIcons.find(strKey);
    if (it != m_mapIcons.end())
        return it->second;
    bool bFound = false;
    const wxBitmap small = LoadIcon(lstNames, 16, bFound);
    const wxBitmap large = LoadIcon(lstNames, 32, bFound);
    // Each picture goes into both lists in the same step; adding to one list alone would shift all
    // later indexes between the two.
    const int nIndex = m_smallImages.Add(small);
    m_largeImages.Add(large);
    // The drawn page is remembered like a real icon, so names the theme lacks are not searched for
    // again.
    m_mapIcons.emplace(std::move(strKey), nIndex);
    return nIndex;
}

int CShellIcons::GetEmblemIndex(const std::string& strEmblem)
{
    // A list of names ends its key with '\n' and this one does not, so the list {"emblem", "x"}
    // cannot be taken for the emblem "x".
    const std::string strKey = "emblem\n" + strEmblem;
    auto it = m_mapIcons.find(strKey);
    if (it != m_mapIcons.end())
        return it->second;
    const auto corner = [&](int nSize) {
        wxImage image(nSize, nSize);
        // InitAlpha makes the whole image opaque, hence the loop that clears it.
        image.InitAlpha();
        for (int y = 0; y < nSize; ++y)
            for (int x = 0; x < nSize; ++x)
                image.SetAlpha(x, y, 0);
        // At 16 pixels the emblem is 10 wide and starts at 6; at 32 it is 18 wide and starts at
        // 14. The image is square, so nLeft serves as the top as well.
        const int nEmblem = nSize / 2 + 2;
        const wxBitmap emblem =
            wxArtProvider::GetBitmap(wxString::FromUTF8(strEmblem.c_str()), wxART_OTHER, wxSize(nEmblem, nEmblem));
        if (!emblem.IsOk())
            return wxBitmap();
        wxImage small = emblem.ConvertToImage();
        if (small.GetWidth() != nEmblem || small.GetHeight() != nEmblem)
            small.Rescale(nEmblem, nEmblem, wxIMAGE_QUALITY_HIGH);
        // GetAlpha below needs an alpha channel; a picture without one counts as opaque.
        if (!small.HasAlpha())
            small.InitAlpha();
        const int nLeft = nSize - nEmblem;
        for (int y = 0; y < nEmblem; ++y) {
            for (int x = 0; x < nEmblem; ++x) {
                image.SetRGB(nLeft + x, nLeft + y, small.GetRed(x, y), small.GetGreen(x, y), small.GetBlue(x, y));
                image.SetAlpha(nLeft + x, nLeft + y, small.GetAlpha(x, y));
            }
        }
        return wxBitmap(image, 32);
    };
    const wxBitmap small = corner(16);
    const wxBitmap large = corner(32);
    // Both sizes are added or neither, to keep the lists in step. The -1 of a missing emblem is
    // remembered too.
    int nIndex = -1;
    if (small.IsOk() && large.IsOk()) {
        nIndex = m_smallImages.Add(small);
        m_largeImages.Add(large);
    }
    m_mapIcons.emplace(strKey, nIndex);
    return nIndex;
}

int CShellIcons::GetIconWithEmblem(int nImage, const std::string& strEmblem)
{
    const int nEmblem = GetEmblemIndex(strEmblem);
    if (nEmblem < 0 || nImage < 0 || nImage >= m_smallImages.GetImageCount())
        return nImage;
    // Image 3 with the emblem "x" has the key "with-emblem\n3\nx".
    const std::string strKey = "with-emblem\n" + std::to_string(nImage) + "\n" + strEmblem;
    auto it = m_mapIcons.find(strKey);
    if (it != m_mapIcons.end())
        return it->second;
    // nImage and nEmblem are valid in either list, so the same steps serve both sizes.
    const auto compose = [&](wxImageList& images) {
        wxImage base = images.GetBitmap(nImage).ConvertToImage();
        const wxImage emblem = images.GetBitmap(nEmblem).ConvertToImage();
        if (!base.HasAlpha())
            base.InitAlpha();
        for (int y = 0; y < base.GetHeight() && y < emblem.GetHeight(); ++y) {
            for (int x = 0; x < base.GetWidth() && x < emblem.GetWidth(); ++x) {
                const unsigned char nAlpha = emblem.HasAlpha() ? emblem.GetAlpha(x, y) : 255;
                // Pixels are replaced, not blended: at alpha 127 the icon's own pixel stays, at
                // 128 the emblem's takes its place fully opaque, even where the icon was clear.
                if (nAlpha < 128)
                    continue;
                base.SetRGB(x, y, emblem.GetRed(x, y), emblem.GetGreen(x, y), emblem.GetBlue(x, y));
                base.SetAlpha(x, y, 255);
            }
        }
        return wxBitmap(base, 32);
    };
    const int nIndex = m_smallImages.Add(compose(m_smallImages));
    m_largeImages.Add(compose(m_largeImages));
    m_mapIcons.emplace(strKey, nIndex);
    return nIndex;
}

const CShellIcons::CFileType& CShellIcons::GetContentType(const std::string& strContentType)
{
    auto it = m_mapByContentType.find(strContentType);
    if (it != m_mapByContentType.end())
        return *it->second;
    CFileType type;
    CGString pDescription(g_content_type_get_description(strContentType.c_str()));
    if (pDescription)
        type.strName = pDescription.get();
    // GIO's icon names for the type, then its generic name, then the plain text page.
    std::vector<std::string> lstNames;
    if (GIcon* pIcon = g_content_type_get_icon(strContentType.c_str()); pIcon != nullptr) {
        if (G_IS_THEMED_ICON(pIcon)) {
            // The array ends with a null pointer and belongs to the icon, so the names are copied
            // before the icon is released.
            for (const gchar* const* ppName = g_themed_icon_get_names(G_THEMED_ICON(pIcon)); *ppName != nullptr; ++ppName)
                lstNames.emplace_back(*ppName);
        }
        g_object_unref(pIcon);
    }
    if (CGString pGeneric(g_content_type_get_generic_icon_name(strContentType.c_str())); pGeneric)
        lstNames.emplace_back(pGeneric.get());
    // Tried after GIO's own names but ahead of the text page, so a folder does not end up looking
    // like a file.
    if (strContentType == "inode/directory")
        lstNames.emplace_back("folder");
    lstNames.emplace_back("text-x-generic");
    type.nImage = GetIconIndex(lstNames);
    // Adding at the end of a deque leaves its elements where they are, so the pointers in both
    // maps and the references held by callers survive later additions.
    const CFileType* pType = &m_lstTypes.emplace_back(std::move(type));
    m_mapByContentType.emplace(strContentType, pType);
    return *pType;
}

const CShellIcons::CFileType& CShellIcons::GetFileType(std::string_view strName)
{
    std::string strKey = ExtensionKey(strName);
    auto it = m_mapByExtension.find(strKey);
    if (it != m_mapByExtension.end())
        return *it->second;
    // By the name alone (no content is read): a name that matches no pattern is GIO's unknown type.
    // Every name of one extension gets the same type, whichever was drawn first.
    gboolean bUncertain = FALSE;
    // Equal sizes mean that the key is the whole name: "Makefile" is guessed as itself, while
    // "a.txt" has the key ".txt" and is guessed as "file.txt".
    const std::string strFile = strKey.size() == strName.size() ? std::string(strName) : "file" + strKey;
    CGString pContentType(g_content_type_guess(strFile.c_str(), nullptr, 0, &bUncertain));
    const CFileType& type = GetContentType(pContentType ? pContentType.get() : "application/octet-stream");
    // Several extensions may point to one entry, which m_lstTypes owns. The key is moved away only
    // here, after its last use.
    m_mapByExtension.emplace(std::move(strKey), &type);
    return type;
}
