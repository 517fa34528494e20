/*
 * Fills the three factories with lambdas that capture nothing, so the returned struct can be
 * copied and kept freely; the drive tree's maker ignores the document it is handed.
 */
#include "app/ui/CPaneFactories.h"

#include "browser/ui/CDriveView.h"
#include "browser/ui/CFileView.h"
#include "editing/ui/CQMREditView.h"

CPaneFactories CPaneFactories::Default()
{
    CPaneFactories factories;
    factories.m_fnFileList = [](wxWindow* pParent, CQMRDoc& doc) -> CQMRView* { return new CFileView(pParent, &doc); };
    factories.m_fnDriveTree = [](wxWindow* pParent, CQMRDoc&) -> CQMRView* { return new CDriveView(pParent); };
    factories.m_fnEntryList = [](wxWindow* pParent, CQMRDoc& doc) -> CQMRView* {
        return new CQMREditView(pParent, &doc);
    };
    return factories;
}
