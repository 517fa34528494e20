#pragma once
// A browser tree over a scratch home (with a desktop folder) and two injected drives, in memory.
#include "browser/CNameSpace.h"
#include "browser/CShellTree.h"

#include "CFakeNameSpaceSource.h"
#include "CLookRecordingTreeModel.h"
#include "CTestFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

class CShellTreeFixture : public ::testing::Test {
protected:
    CShellTreeFixture();

    // The item reached from the top level by these texts ("My Computer", "data (...)", "A").
    TreeItemId Item(const std::vector<std::string>& lstTexts) const;
    std::vector<std::string> Texts(TreeItemId parent) const { return ChildTexts(m_model, parent); }
    std::string DataText() const { return "data (" + m_strData + ")"; }
    std::string UsbText() const { return "usb (" + m_strUsb + ")"; }
    TreeItemId DataItem() const { return Item({"My Computer", DataText()}); }

    CTestFolder m_folder;
    std::string m_strHome, m_strDesktop, m_strData, m_strUsb;
    std::shared_ptr<CFakeNameSpaceSource> m_pSource;
    std::shared_ptr<CNameSpace> m_pNameSpace;
    CLookRecordingTreeModel m_model;
    CShellTree m_tree;
    std::vector<std::string> m_lstSelected;      // texts of the records HINT_FOLDER_SELECTED got
    std::vector<TreeItemId> m_lstDeleted;
};
