/*
 * Turns a CBatch into JSON and builds one from JSON, so that strings which are not UTF-8 come back
 * unchanged. Going out, ToJson makes the document and ToText lays it out by hand with Compact.
 * Coming in, FromText parses the text and looks for repeated fields, then FromJson checks and
 * converts each entry through the helpers above it. Those helpers pass down the path of the value
 * they look at and throw CFieldError on the first problem. FromJson turns that into one line of
 * text and empties the batch, so a half-built batch never reaches the caller.
 */
#include "CBatchJson.h"

#include "model/EntryFlags.h"
#include "platform/AsciiText.h"

#include <cstdio>
#include <limits>
#include <memory>
#include <set>
#include <utility>

using nlohmann::ordered_json;

namespace {

// A field of the JSON document that cannot be turned into batch data; caught in FromJson.
struct CFieldError {
    // Where the value sits, such as "entries[3].flags"; FromJson puts it before strWhat with ": "
    // between them.
    std::string strPath;
    std::string strWhat;
};

// Never returns, which is why Integer and String can end in a call to it without a return value.
[[noreturn]] void Fail(const std::string& strPath, std::string strWhat)
{
    throw CFieldError{strPath, std::move(strWhat)};
}

// "a string", "an array", "null": how a value's type reads in a message.
std::string Described(const ordered_json& value)
{
    if (value.is_null())
        return "null";
    // Fractions come before is_number, which is true for them as well: 1.5 reads "the number 1.5"
    // and 7 reads "the integer 7".
    if (value.is_number_float())
        return "the number " + value.dump();
    if (value.is_number())
        return "the integer " + value.dump();
    const std::string strType = value.type_name();
    // Picks the article: "an array" and "an object", but "a string" and "a boolean".
    const bool bVowel = !strType.empty() && std::string("aeiou").find(strType[0]) != std::string::npos;
    return (bVowel ? "an " : "a ") + strType;
}

std::string ToHex(std::string_view bytes)
{
    std::string strHex;
    strHex.reserve(bytes.size() * 2);
    // The bytes are taken as unsigned, since a negative char shifted right would index before the
    // table. Byte 0x41 picks digits 4 and 1.
    for (unsigned char c : bytes) {
        strHex.push_back(HEX_DIGITS[c >> 4]);
        strHex.push_back(HEX_DIGITS[c & 0xF]);
    }
    return strHex;
}

int HexValue(char c) { return HexDigitValue(c); }

// The reverse of ToHex: two digits per byte, high half first, so "41" gives (4 << 4) | 1 = 0x41.
// An empty string gives no bytes. Positions in messages count from 0, so "4x" is refused at
// position 1.
std::string FromHex(const std::string& strHex, const std::string& strPath)
{
    if (strHex.size() % 2 != 0)
        Fail(strPath, "an odd number of hex digits (" + std::to_string(strHex.size()) + ")");
    std::string bytes;
    bytes.reserve(strHex.size() / 2);
    for (size_t i = 0; i < strHex.size(); i += 2) {
        const int nHigh = HexValue(strHex[i]);
        const int nLow = HexValue(strHex[i + 1]);
        if (nHigh < 0 || nLow < 0) {
            // The first bad digit of the pair is the one named, even if both are bad.
            const size_t nBad = nHigh < 0 ? i : i + 1;
            Fail(strPath, "the character at position " + std::to_string(nBad) + " is not a hex digit");
        }
        bytes.push_back(static_cast<char>((nHigh << 4) | nLow));
    }
    return bytes;
}

// A value on one line, with ", " and ": " between items. Strict: a string that slipped past
// IsValidUtf8 would throw here rather than be altered.
std::string Compact(const ordered_json& value)
{
    std::string strText;
    if (value.is_array()) {
        strText = "[";
        for (size_t i = 0; i < value.size(); ++i)
            strText += (i ? ", " : "") + Compact(value[i]);
        return strText + "]";
    }
    if (value.is_object()) {
        strText = "{";
        for (auto it = value.begin(); it != value.end(); ++it)
            strText += (it == value.begin() ? "" : ", ") + Compact(it.key()) + ": " + Compact(it.value());
        return strText + "}";
    }
    return value.dump(-1, ' ', false, ordered_json::error_handler_t::strict);
}

ordered_json StringToJson(const std::string& str)
{
    // Valid text stays readable; anything else becomes an object with the single field "hex", the
    // form String accepts on the way back. A JSON string cannot hold such bytes.
    if (CBatchJson::IsValidUtf8(str))
        return str;
    return ordered_json{{"hex", ToHex(str)}};
}

ordered_json ListToJson(const std::vector<std::string>& lst)
{
    // Starts as an array, so an empty list prints as [] and not as null, which List would refuse.
    ordered_json arr = ordered_json::array();
    for (const std::string& str : lst)
        arr.push_back(StringToJson(str));
    return arr;
}

// A member of an object that must be there.
const ordered_json& Member(const ordered_json& obj, const char* pszName, const std::string& strPath)
{
    auto it = obj.find(pszName);
    if (it == obj.end())
        Fail(strPath, std::string("the field \"") + pszName + "\" is missing");
    return *it;
}

// Refuses members other than the allowed ones, so that a misspelt field is not silently dropped.
void CheckMembers(const ordered_json& obj, std::initializer_list<const char*> allowed, const std::string& strPath)
{
    for (auto it = obj.begin(); it != obj.end(); ++it) {
        bool bKnown = false;
        for (const char* pszName : allowed)
            bKnown = bKnown || it.key() == pszName;
        if (!bKnown)
            Fail(strPath, "unknown field \"" + it.key() + "\"");
    }
}

void CheckObject(const ordered_json& value, const std::string& strPath)
{
    if (!value.is_object())
        Fail(strPath, "expected an object, found " + Described(value));
}

void CheckArray(const ordered_json& value, const std::string& strPath, const char* pszOf)
{
    if (!value.is_array())
        Fail(strPath, std::string("expected an array of ") + pszOf + ", found " + Described(value));
}

// An integer from nMin to nMax; fractions, exponents and numbers too large for 64 bits are refused.
int64_t Integer(const ordered_json& value, int64_t nMin, int64_t nMax, const std::string& strPath)
{
    const std::string strRange = "an integer from " + std::to_string(nMin) + " to " + std::to_string(nMax);
    // Tested first, because is_number_integer is true for unsigned values too. The parser stores a
    // number without a minus sign as unsigned.
    if (value.is_number_unsigned()) {
        const auto n = value.get<uint64_t>();
        // Both sides are unsigned here, so a value above the int64_t range cannot turn negative
        // and pass.
        if (n <= static_cast<uint64_t>(nMax))
            return static_cast<int64_t>(n);
    } else if (value.is_number_integer()) {
        const auto n = value.get<int64_t>();
        if (n >= nMin && n <= nMax)
            return n;
    } else if (!value.is_number()) {
        Fail(strPath, "expected " + strRange + ", found " + Described(value));
    }
    Fail(strPath, value.dump() + " is not " + strRange);
}

// Accepts both forms StringToJson writes. The hex form may have no other field, and its errors
// carry ".hex" at the end of the path.
std::string String(const ordered_json& value, const std::string& strPath)
{
    if (value.is_string())
        return value.get<std::string>();
    if (value.is_object()) {
        CheckMembers(value, {"hex"}, strPath);
        const ordered_json& hex = Member(value, "hex", strPath);
        if (!hex.is_string())
            Fail(strPath + ".hex", "expected a string of hex digits, found " + Described(hex));
        return FromHex(hex.get<std::string>(), strPath + ".hex");
    }
    Fail(strPath, "expected a string or {\"hex\": \"...\"}, found " + Described(value));
}

std::vector<std::string> List(const ordered_json& value, const std::string& strPath)
{
    CheckArray(value, strPath, "strings");
    std::vector<std::string> lst;
    lst.reserve(value.size());
    // The index goes into the path, so a bad third item reads "entries[0].process[2]".
    for (size_t i = 0; i < value.size(); ++i)
        lst.push_back(String(value[i], strPath + "[" + std::to_string(i) + "]"));
    return lst;
}

// Unknown fields are reported before missing ones, and then the fields are read in the order
// below, so a message names the first problem in that order. If a helper throws, the unique_ptr
// frees the unfinished entry.
std::unique_ptr<CDirCopy> Entry(const ordered_json& value, const std::string& strPath)
{
    CheckObject(value, strPath);
    // flagNames is allowed but never read, so it may be missing, out of date or of the wrong type;
    // the bits come from "flags" alone. A new field has to be added here, below and in ToJson.
    CheckMembers(value, {"source", "destination", "flags", "flagNames", "kind", "id", "process", "folderTypes"},
                 strPath);
    constexpr int64_t INT32_LOW = std::numeric_limits<int32_t>::min();
    constexpr int64_t INT32_HIGH = std::numeric_limits<int32_t>::max();
    constexpr int64_t UINT32_HIGH = std::numeric_limits<uint32_t>::max();
    auto pEntry = std::make_unique<CDirCopy>();
    pEntry->m_strSource = String(Member(value, "source", strPath), strPath + ".source");
    pEntry->m_strDest = String(Member(value, "destination", strPath), strPath + ".destination");
    pEntry->m_dwFlags =
        static_cast<uint32_t>(Integer(Member(value, "flags", strPath), 0, UINT32_HIGH, strPath + ".flags"));
    pEntry->m_nKind =
        static_cast<int32_t>(Integer(Member(value, "kind", strPath), INT32_LOW, INT32_HIGH, strPath + ".kind"));
    pEntry->m_nId = static_cast<int32_t>(Integer(Member(value, "id", strPath), INT32_LOW, INT32_HIGH, strPath + ".id"));
    pEntry->m_lstProcess = List(Member(value, "process", strPath), strPath + ".process");
    pEntry->m_lstFolderTypes = List(Member(value, "folderTypes", strPath), strPath + ".folderTypes");
    return pEntry;
}

} // namespace

// Decodes each character and checks its value, not just the byte pattern. C3 A9 gives (3 << 6) |
// 0x29 = 0xE9, which is at least 0x80 and passes. C0 AF has the right pattern but gives 0x2F, too
// small for two bytes, and is refused. An empty string is valid.
bool CBatchJson::IsValidUtf8(std::string_view str)
{
    size_t i = 0;
    while (i < str.size()) {
        const auto c = static_cast<unsigned char>(str[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        size_t nLen = 0;
        uint32_t nCode = 0;
        // The smallest value that needs this many bytes; anything below it is an overlong form.
        uint32_t nMin = 0;
        if ((c & 0xE0) == 0xC0) {
            nLen = 2, nCode = c & 0x1F, nMin = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            nLen = 3, nCode = c & 0x0F, nMin = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            nLen = 4, nCode = c & 0x07, nMin = 0x10000;
        } else {
            // A continuation byte without a lead (80 to BF), or F8 and above.
            return false;
        }
        // Written as a subtraction of what is left; i is below the size here, so it cannot wrap.
        // This check also keeps the loop below inside the string.
        if (str.size() - i < nLen)
            return false;
        for (size_t k = 1; k < nLen; ++k) {
            const auto cc = static_cast<unsigned char>(str[i + k]);
            if ((cc & 0xC0) != 0x80)
                return false;
            // Each continuation byte adds six bits.
            nCode = (nCode << 6) | (cc & 0x3F);
        }
        if (nCode < nMin || nCode > 0x10FFFF || (nCode >= 0xD800 && nCode <= 0xDFFF))
            return false;
        i += nLen;
    }
    return true;
}

std::vector<std::string> CBatchJson::FlagNames(uint32_t dwFlags)
{
    std::vector<std::string> lstNames;
    // Going up from bit 0 gives the order: 16400 is 0x4010, so bit 4 comes first and bit 14
    // second.
    for (int nBit = 0; nBit < 32; ++nBit) {
        const uint32_t dwBit = uint32_t{1} << nBit;
        if ((dwFlags & dwBit) == 0)
            continue;
        const char* pszName = nullptr;
        for (const CEntryFlagName& flag : ENTRY_FLAG_NAMES) {
            if (flag.dwBit == dwBit)
                pszName = flag.pszName;
        }
        if (pszName) {
            lstNames.emplace_back(pszName);
        } else {
            // "0x" and eight digits take 10 characters and the closing zero, which fits.
            char szBit[16];
            std::snprintf(szBit, sizeof szBit, "0x%08X", dwBit);
            lstNames.emplace_back(szBit);
        }
    }
    return lstNames;
}

// ordered_json keeps fields in the order they are added, so the assignments below fix the order in
// the printed text.
ordered_json CBatchJson::ToJson(const CBatch& batch)
{
    ordered_json entries = ordered_json::array();
    for (int i = 0; i < batch.GetEntryCount(); ++i) {
        const CDirCopy& entry = batch.GetEntry(i);
        ordered_json obj;
        obj["source"] = StringToJson(entry.m_strSource);
        obj["destination"] = StringToJson(entry.m_strDest);
        obj["flags"] = entry.m_dwFlags;
        obj["flagNames"] = FlagNames(entry.m_dwFlags);
        obj["kind"] = entry.m_nKind;
        obj["id"] = entry.m_nId;
        obj["process"] = ListToJson(entry.m_lstProcess);
        obj["folderTypes"] = ListToJson(entry.m_lstFolderTypes);
        entries.push_back(std::move(obj));
    }
    ordered_json doc;
    doc["header"] = {batch.m_dwReserved1, batch.m_dwReserved2};
    doc["entries"] = std::move(entries);
    return doc;
}

std::string CBatchJson::ToText(const CBatch& batch)
{
    // One line per field of an entry, lists on the field's line: readable, and diff-friendly.
    const ordered_json doc = ToJson(batch);
    std::string strText = "{\n  \"header\": " + Compact(doc["header"]) + ",\n  \"entries\": [";
    const ordered_json& entries = doc["entries"];
    for (size_t i = 0; i < entries.size(); ++i) {
        strText += i == 0 ? "\n    {" : ",\n    {";
        bool bFirst = true;
        // Fields are printed as they come, so a field added in ToJson shows up here without a
        // change.
        for (auto it = entries[i].begin(); it != entries[i].end(); ++it) {
            strText += bFirst ? "\n      " : ",\n      ";
            strText += Compact(it.key()) + ": " + Compact(it.value());
            bFirst = false;
        }
        strText += "\n    }";
    }
    // With no entries the bracket closes on the same line, giving "entries": [].
    strText += entries.empty() ? "]\n}\n" : "\n  ]\n}\n";
    return strText;
}

bool CBatchJson::FromJson(const ordered_json& doc, CBatch& batch, std::string& strError)
{
    // Emptied first, so that entries are not appended to what the batch held before.
    batch.OnNewDocument();
    try {
        CheckObject(doc, "(top level)");
        CheckMembers(doc, {"header", "entries"}, "(top level)");
        const ordered_json& header = Member(doc, "header", "(top level)");
        // The size is checked before header[0] and header[1] are read, since indexing past the end
        // of a const array is not checked by the library.
        if (!header.is_array() || header.size() != 2)
            Fail("header", "expected an array of 2 integers, found " +
                               (header.is_array() ? "an array of " + std::to_string(header.size()) : Described(header)));
        constexpr int64_t UINT32_HIGH = std::numeric_limits<uint32_t>::max();
        const auto dwWord1 = static_cast<uint32_t>(Integer(header[0], 0, UINT32_HIGH, "header[0]"));
        const auto dwWord2 = static_cast<uint32_t>(Integer(header[1], 0, UINT32_HIGH, "header[1]"));
        const ordered_json& entries = Member(doc, "entries", "(top level)");
        CheckArray(entries, "entries", "entries");
        // Each entry is handed to the batch as soon as it is complete, so a failure at entry 3
        // leaves three in it; the handler below drops them.
        for (size_t i = 0; i < entries.size(); ++i)
            batch.AppendEntry(Entry(entries[i], "entries[" + std::to_string(i) + "]"));
        batch.m_dwReserved1 = dwWord1;
        batch.m_dwReserved2 = dwWord2;
    } catch (const CFieldError& e) {
        // Only CFieldError is caught here; other exceptions, such as running out of memory, pass
        // on to the caller.
        strError = e.strPath + ": " + e.strWhat;
        batch.OnNewDocument();
        return false;
    }
    batch.SetModifiedFlag();
    return true;
}

bool CBatchJson::FromText(std::string_view strText, CBatch& batch, std::string& strError)
{
    // The DOM parser keeps one value per name; a field given twice would lose one silently.
    std::vector<std::set<std::string>> stackKeys;
    std::string strDuplicate;
    auto callback = [&](int, ordered_json::parse_event_t event, ordered_json& parsed) {
        using Event = ordered_json::parse_event_t;
        if (event == Event::object_start) {
            stackKeys.emplace_back();
        } else if (event == Event::object_end) {
            stackKeys.pop_back();
        } else if (event == Event::key && !stackKeys.empty()) {
            const auto& strKey = parsed.get_ref<const std::string&>();
            // Keeps the first repeated name only, for the message.
            if (!stackKeys.back().insert(strKey).second && strDuplicate.empty())
                strDuplicate = strKey;
        }
        // Keeps the value; false would drop it from the document.
        return true;
    };
    ordered_json doc;
    try {
        doc = ordered_json::parse(strText.begin(), strText.end(), callback);
    } catch (const ordered_json::parse_error& e) {
        // "[json.exception.parse_error.101] parse error at line 1, column 2: ..." without the tag.
        std::string strWhat = e.what();
        const size_t nTagEnd = strWhat.find("] ");
        if (strWhat.rfind("[json.exception.", 0) == 0 && nTagEnd != std::string::npos)
            strWhat.erase(0, nTagEnd + 2);
        strError = "not valid JSON: " + strWhat;
        batch.OnNewDocument();
        return false;
    }
    // Looked at only after parsing has succeeded, so a syntax error anywhere is reported instead
    // of a duplicate.
    if (!strDuplicate.empty()) {
        strError = "the field \"" + strDuplicate + "\" appears twice in one object";
        batch.OnNewDocument();
        return false;
    }
    return FromJson(doc, batch, strError);
}
