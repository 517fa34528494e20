/*
 * Packs a drag into a wx composite of two formats and unpacks a drop from one of three. On a drop
 * wx fills the part whose format arrived, and TakeReceived copies it out and empties all the
 * parts. The composites own the parts added to them, so the raw member pointers are valid as long
 * as the drop object and must not be deleted separately.
 */
#include "browser/ui/CBrowserDragData.h"

#include "browser/DragText.h"
#include "resources/DisplayText.h"

wxDataFormat BrowserDragFormat()
{
    return wxDataFormat("application/x-tarvex-browser-drag");
}

std::unique_ptr<wxDataObject> MakeBrowserDragData(const IBrowserState::CDrop& drop, const std::string& strText)
{
    auto pData = std::make_unique<wxDataObjectComposite>();
    auto* pPrivate = new wxCustomDataObject(BrowserDragFormat());
    const std::string strBlock = EncodePrivateDrag(drop);
    // SetData copies the bytes, so strBlock may go when the function ends; the explicit size keeps
    // any zero bytes.
    pPrivate->SetData(strBlock.size(), strBlock.data());
    pData->Add(pPrivate, true);
    // Other programs get the text as it shows (names that are not UTF-8 are shown as Latin-1).
    pData->Add(new wxTextDataObject(ToDisplayText(strText)));
    return pData;
}

CBrowserDropData::CBrowserDropData()
    : m_pPrivate(new wxCustomDataObject(BrowserDragFormat()))
    , m_pText(new wxTextDataObject)
    , m_pUris(new wxCustomDataObject(wxDataFormat("text/uri-list")))
{
    // The order is the order of preference.
    Add(m_pPrivate, true);
    Add(m_pUris);
    Add(m_pText);
}

CBrowserDropData::CReceived CBrowserDropData::TakeReceived()
{
    CReceived received;
    // Only the part of the received format holds this drop's data, so just that one is read.
    const wxDataFormat format = GetReceivedFormat();
    if (format == m_pPrivate->GetFormat()) {
        received.strPrivate.assign(static_cast<const char*>(m_pPrivate->GetData()), m_pPrivate->GetSize());
    } else if (format == m_pUris->GetFormat()) {
        received.strUriList.assign(static_cast<const char*>(m_pUris->GetData()), m_pUris->GetSize());
    } else {
        const wxScopedCharBuffer utf8 = m_pText->GetText().utf8_str();
        received.strText.assign(utf8.data(), utf8.length());
    }
    // The parts keep their data until it is replaced; emptying them stops a later drop from
    // finding the bytes of this one.
    m_pPrivate->SetData(0, "");
    m_pUris->SetData(0, "");
    m_pText->SetText(wxString());
    return received;
}

namespace {
// Nothing here resets this when a drag ends, so whoever sets it must also set it back to 0.
unsigned int g_dwOwnDragKeyState = 0;
} // namespace

void SetOwnDragKeyState(unsigned int dwKeyState) { g_dwOwnDragKeyState = dwKeyState; }
unsigned int GetOwnDragKeyState() { return g_dwOwnDragKeyState; }
