#pragma once
// A browser state held in plain fields, which tests set up in place of the panes' own.
// GetMenuOrSelectedPath clears m_strMenuPath as the tree clears its menu item.
#include "model/IBrowserState.h"

class CBrowserStateStub : public IBrowserState {
public:
    std::string GetCurrentPath() const override { return m_strCurrentPath; }
    std::string GetSourcePath() override { return m_strSourcePath; }
    std::string GetTargetPath() override { return m_strTargetPath; }
    std::string GetMenuOrSelectedPath() override
    {
        std::string strPath = m_strMenuPath.empty() ? m_strSelectedPath : m_strMenuPath;
        m_strMenuPath.clear();
        return strPath;
    }
    CDrop GetDrop() const override { return m_drop; }
    bool IsTreeDeleteMode() const override { return m_bTreeDeleteMode; }
    bool IsListDeleteMode() const override { return m_bListDeleteMode; }
    int GetSelKind() const override { return m_nSelKind; }
    std::vector<std::string> GetSelectedNames() override { return m_lstSelectedNames; }

    std::string m_strCurrentPath;
    std::string m_strSourcePath;
    std::string m_strTargetPath;
    std::string m_strMenuPath;       // a pending right-clicked folder
    std::string m_strSelectedPath;   // the tree's selected folder
    CDrop m_drop;
    bool m_bTreeDeleteMode = false;
    bool m_bListDeleteMode = false;
    int m_nSelKind = SEL_NONE;
    std::vector<std::string> m_lstSelectedNames;
};
