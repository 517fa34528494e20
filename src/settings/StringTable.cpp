#include "settings/StringTable.h"

#include <utility>

namespace {

// Sorted by number; add texts here as the program needs them.
constexpr std::pair<int, const char*> STRINGS[] = {
    {128, "QMR\n\nQMR\nQMR Files (*.qmr)\n.qmr\nQMR.Document\nQMR Document"},
    {129, "No file types were selected for the given folders."},
    {130, "Zellor Software"},
    {131, "Error writing to the logfile."},
    {142, "You need to select the file type  Windows Shell Host or Dos Batch File before you can go on."},
    {145, "Are you sure you want to delete this entry?"},
    {147, "Warning you are trying to copy to the same directory."},
    {32775, "Tarvex"},
    {32774, "Files and folders can not be selected at the same time.  See help topic \"Selection Error\"."},
    {32776, "Error reading or writing from the registy.  Reinstall the product or contact Technical Support."},
    {32779, "Source path is invalid. "},
    {57344, "Tarvex"},
};

} // namespace

std::string LoadString(int nId)
{
    for (const auto& [nNumber, pszText] : STRINGS) {
        if (nNumber == nId)
            return pszText;
    }
    return {};
}
