#include "resources/HelpTopics.h"

#include <utility>

namespace {

// The book's build checks that every page named here exists.
constexpr std::pair<int, const char*> PAGES[] = {
    {IDD_SELECT_FOLDER, "selectfolder.html"},
    {IDD_FILE_TYPE_SETUP, "filetypesetup.html"},
    {IDD_MAIN_WINDOW, "mainwindow.html"},
    {IDD_PROCESS_FILES, "processfiles.html"},
    {IDD_COPY_SETUP, "copysetup.html"},
    {IDD_FOLDER_TYPES, "foldertypes.html"},
    {IDD_OPTIONS, "options.html"},
    {IDD_ATTRIBUTES, "attributes.html"},
    {IDD_SCRIPT_ENTRY, "scriptentry.html"},
};

} // namespace

const char* GetHelpPage(int nTemplateId)
{
    for (const auto& [nId, pszPage] : PAGES) {
        if (nId == nTemplateId)
            return pszPage;
    }
    return nullptr;
}
