#pragma once
// The text of a hive file: the Windows registry export format.
//
//   Windows Registry Editor Version 5.00
//
//   [HKEY_CURRENT_USER\Software\Zellor Software\Tarvex\Options]
//   "Qmr File Path"="/home/ann/jobs"
//   "OptFlags"=dword:00000001
//
// Texts are bytes with the escapes \\ and \" (a backslash before any other byte is that
// backslash); "@" names the default value; "hex:" and "hex(N):" hold other types byte by byte
// (continued over lines ending in "\"). A text holding CR, LF or NUL, which a quoted line cannot
// hold, is written as hex(1) with its terminating zero. The reader takes LF and CR LF line ends,
// blank lines and ";" comment lines, and a leading UTF-8 byte-order mark; the writer uses LF.
#include "platform/CRegTree.h"

#include <string>
#include <string_view>

// Reads hive text whose key paths begin with `strRootName` (compared ignoring case). On failure
// `tree` is empty and `strError` names the line and what is wrong.
bool ParseRegText(std::string_view text, const std::string& strRootName, CRegTree& tree, std::string& strError);

// Writes the tree's persistent keys (every one, also those without values) sorted, depth first.
std::string FormatRegText(const CRegTree& tree, const std::string& strRootName);
