#include "resources/HelpTopics.h"

#include <utility>

namespace {

// The book's build checks that every page named here exists.
constexpr std::pair<int, const char*> PAGES[] = {
    {help::IDD_SELECT_FOLDER, "selectfolder.html"},
    {help::IDD_FILE_TYPE_SETUP, "filetypesetup.html"},
    {help::IDD_MAIN_WINDOW, "mainwindow.html"},
    {help::IDD_PROCESS_FILES, "processfiles.html"},
    {help::IDD_COPY_SETUP, "copysetup.html"},
    {help::IDD_FOLDER_TYPES, "foldertypes.html"},
    {help::IDD_OPTIONS, "options.html"},
    {help::IDD_ATTRIBUTES, "attributes.html"},
    {help::IDD_SCRIPT_ENTRY, "scriptentry.html"},
    {help::IDD_SCHEDULE, "schedules.html"},
    {help::IDD_PREVIEW, "preview.html"},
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
