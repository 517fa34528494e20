/*
 * Looks a toolbar command up in a fixed table and fetches its picture from the icon theme under
 * the first name that yields a valid bitmap. Both public functions use the same table, so a
 * command counts as having an image exactly when it has a row.
 */
#include "app/ui/CommandArt.h"

#include "resources/AppImages.h"
#include "resources/CommandIds.h"

#include <wx/artprov.h>

#include <initializer_list>

namespace {

struct CCommandArt {
    int m_nId;
    std::initializer_list<const char*> m_lstNames;   // theme names, first found wins
};

const CCommandArt ART[] = {
    {ID_FILE_NEW, {"document-new"}},
    {ID_FILE_OPEN, {"document-open"}},
    {ID_FILE_SAVE, {"document-save"}},
    {ID_EDIT_ENTRY, {"document-properties", "document-edit-symbolic"}},
    {ID_EDIT_DELETE, {"edit-delete"}},
    {ID_START_BATCH, {}},   // our own run arrow
    {ID_PREVIEW, {"edit-find", "system-search", "edit-find-symbolic"}},
    {ID_REFRESH, {"view-refresh"}},
    {ID_VIEW_LOG, {"accessories-text-editor", "text-x-generic"}},
    {ID_VIEWS_DROPDOWN, {"view-list", "view-list-symbolic", "view-grid-symbolic"}},
};

const CCommandArt* FindArt(int nId)
{
    for (const CCommandArt& art : ART) {
        if (art.m_nId == nId)
            return &art;
    }
    return nullptr;
}

} // namespace

wxBitmap GetCommandBitmap(int nId, const wxSize& size)
{
    const CCommandArt* pArt = FindArt(nId);
    if (pArt == nullptr)
        return wxBitmap();
    // Must come before the loop: this row's name list is empty and would end at the missing-image
    // picture.
    if (nId == ID_START_BATCH)
        return CreateRunBitmap(size.y);
    for (const char* pszName : pArt->m_lstNames) {
        wxBitmap bitmap = wxArtProvider::GetBitmap(pszName, wxART_TOOLBAR, size);
        if (bitmap.IsOk())
            return bitmap;
    }
    // None of the names was found; a command without a row gets an empty bitmap instead.
    return wxArtProvider::GetBitmap(wxART_MISSING_IMAGE, wxART_TOOLBAR, size);
}

bool HasCommandBitmap(int nId)
{
    return FindArt(nId) != nullptr;
}
