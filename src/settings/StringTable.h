#pragma once
// The program's string table: texts identified by number, shared by the core and the windows.
#include <string>

// Returns the text of a string number, or an empty text for a number the table does not hold.
std::string LoadString(int nId);

constexpr int IDS_DOC_STRINGS = 128;       // document type strings
constexpr int IDS_COMPANY = 130;           // "Zellor Software"
constexpr int IDS_LOG_WRITE_ERROR = 131;   // "Error writing to the logfile."
constexpr int IDS_PRODUCT = 32775;         // "Tarvex"
constexpr int IDS_REGISTRY_ERROR = 32776;  // the installation key cannot be read or written
constexpr int IDS_SOURCE_INVALID = 32779;  // "Source path is invalid. "
constexpr int IDS_APP_TITLE = 57344;       // "Tarvex"
