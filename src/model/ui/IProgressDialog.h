#pragma once
// The runner's "Process Files" dialog as the document drives it. CProgressDlg (runner/ui) implements
// it; the document makes one through the factory that start-up installs (CQMRDoc::SetProgressDialogFactory).
#include <functional>
#include <memory>

class CQMRDoc;
class wxWindow;

class IProgressDialog {
public:
    virtual ~IProgressDialog() = default;
    // Shows the dialog modally; the whole run happens inside. Returns the dialog's answer.
    virtual int RunModal() = 0;
    // True while its modal loop runs or its worker is alive: then it must not be destroyed.
    virtual bool IsBusy() const = 0;
};

// Makes the dialog with the frame window as its parent, for this document.
using ProgressDialogFactory = std::function<std::unique_ptr<IProgressDialog>(wxWindow* pParent, CQMRDoc& doc)>;
