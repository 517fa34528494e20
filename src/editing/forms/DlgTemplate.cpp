#include "editing/forms/DlgTemplate.h"

const CDlgTemplateItem* FindTemplateItem(const CDlgTemplate& dlg, int nId)
{
    for (const CDlgTemplateItem& item : dlg.m_items) {
        if (item.m_nId == nId)
            return &item;
    }
    return nullptr;
}
