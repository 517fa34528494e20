// The JSON form of a batch: every valid batch survives dump and build byte for byte, and every bad
// document is refused with one line that names the field.
#include "CBatchJson.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>

namespace {

// Bytes of a batch -> JSON text -> batch -> bytes.
std::string RoundTrip(const std::string& strBytes, std::string* pText = nullptr)
{
    // The input is bytes, not a batch, so each string or count under test passes through the
    // binary reader and writer as well as through the JSON code.
    CBatch original;
    std::string strError;
    // EXPECT is used because googletest's ASSERT macros return without a value, which a function
    // returning a string can't do. After a failure the helper therefore runs on and still returns
    // bytes for the caller to compare.
    EXPECT_TRUE(original.LoadFromBytes(strBytes, strError)) << strError;
    const std::string strText = CBatchJson::ToText(original);
    if (pText)
        *pText = strText;
    CBatch rebuilt;
    // Only the first 400 characters of the text go into the failure message, because some batches
    // here dump to a very long text.
    EXPECT_TRUE(CBatchJson::FromText(strText, rebuilt, strError)) << strError << "\n" << strText.substr(0, 400);
    return rebuilt.SaveToBytes();
}

// The destination is fixed at "/backup". A test that needs filled lists sets them on the returned
// entry before moving it into a batch.
std::unique_ptr<CDirCopy> MakeEntry(std::string strSource, uint32_t dwFlags = EF_NO_ATTRIBUTES, int32_t nKind = 0,
                                    int32_t nId = 0)
{
    return std::make_unique<CDirCopy>(std::move(strSource), "/backup", dwFlags, nKind, nId);
}

TEST(BatchJson, GoldenFileDumpsAsDocumentedAndBuildsBackByteIdentical)
{
    const std::string strGolden = ReadFile(TARVEX_GOLDEN_FILE);
    // The size is checked with ASSERT so that a changed or wrong golden file stops the test here,
    // before the field comparisons give confusing failures.
    ASSERT_EQ(strGolden.size(), 106u);
    CBatch batch;
    std::string strError;
    ASSERT_TRUE(batch.LoadFromBytes(strGolden, strError)) << strError;

    const auto doc = CBatchJson::ToJson(batch);
    EXPECT_EQ(doc["header"], nlohmann::ordered_json::parse("[0, 0]"));
    // This has to stop the test on a mismatch: doc is const, and indexing a const JSON array past
    // its end is undefined, so entries[0] and entries[1] may only be read once both are known to
    // exist.
    ASSERT_EQ(doc["entries"].size(), 2u);
    // The number and the names must agree: 16400 is 16384 + 16, which is EF_NO_ATTRIBUTES plus
    // EF_SUBFOLDERS, listed from the lowest bit up.
    EXPECT_EQ(doc["entries"][0], nlohmann::ordered_json::parse(R"({"source": "C:\\Data", "destination": "E:\\Save",
        "flags": 16400, "flagNames": ["EF_SUBFOLDERS", "EF_NO_ATTRIBUTES"], "kind": 0, "id": 0,
        "process": ["*.txt"], "folderTypes": []})"));
    EXPECT_EQ(doc["entries"][1], nlohmann::ordered_json::parse(R"({"source": "C:\\Tools\\run.bat",
        "destination": "", "flags": 65536, "flagNames": ["EF_DOS_BATCH"], "kind": 1, "id": 1,
        "process": [], "folderTypes": []})"));

    // The field checks above cover only the dump; this one shows that building from it loses
    // nothing, down to the last byte.
    EXPECT_EQ(RoundTrip(strGolden), strGolden);
}

// One string placed in every string field of an entry, and the form the dump must use for it.
struct CStringCase {
    // Becomes the last part of the test's name, so it must be unique within the list and hold only
    // letters, digits or underscores.
    const char* pszName;
    std::string str;
    // True when str is not valid UTF-8. JSON text can't carry such bytes as a string, so the dump
    // must write an object with a "hex" field instead.
    bool bHex;
};

class BatchJsonStrings : public testing::TestWithParam<CStringCase> {};

TEST_P(BatchJsonStrings, SurviveInTheRightForm)
{
    const CStringCase& c = GetParam();
    CBatch batch;
    auto pEntry = std::make_unique<CDirCopy>(c.str, c.str, EF_FOLDERS, 1, 0);
    // The plain second item follows the special one, so a reader that loses its place after c.str
    // also damages an item that is otherwise easy to read.
    pEntry->m_lstProcess = {c.str, "plain"};
    pEntry->m_lstFolderTypes = {c.str};
    batch.AppendEntry(std::move(pEntry));
    const std::string strBytes = batch.SaveToBytes();

    const auto doc = CBatchJson::ToJson(batch);
    const auto& source = doc["entries"][0]["source"];
    if (c.bHex) {
        // The form is asserted before the value is fetched, since get<std::string>() throws when
        // the JSON value has another type.
        ASSERT_TRUE(source.is_object());
        // Two digits stand for each byte: the six-byte string "ok\xE2\x82" would be wrong here
        // only by its length, as its 4 bytes must give 8 digits.
        EXPECT_EQ(source["hex"].get<std::string>().size(), c.str.size() * 2);
    } else {
        ASSERT_TRUE(source.is_string());
        EXPECT_EQ(source.get<std::string>(), c.str);
    }
    // The bytes were saved from the original batch, so this covers the destination and both lists
    // too, which the checks above don't look at.
    EXPECT_EQ(RoundTrip(strBytes), strBytes);
}

// The lengths lie around the largest values that one byte (255) and two bytes (65535) can hold.
// The hex cases each break UTF-8 in one way: a stray continuation byte, an overlong form, an
// encoded surrogate (U+D800), a value past U+10FFFF, or a sequence cut short. Literals are split
// before "e" because a hex escape takes in every hex digit that follows, so "\x9Fe" would be read
// as one escape. The count 9 for nulAndControls covers its eight characters and the literal's
// closing zero byte.
INSTANTIATE_TEST_SUITE_P(
    Cases, BatchJsonStrings,
    testing::Values(CStringCase{"empty", "", false}, CStringCase{"length254", std::string(254, 'a'), false},
                    CStringCase{"length255", std::string(255, 'b'), false},
                    CStringCase{"length65533", std::string(65533, 'c'), false},
                    CStringCase{"length65534", std::string(65534, 'd'), false},
                    CStringCase{"length65535", std::string(65535, 'e'), false},
                    CStringCase{"utf8", "/data/Gr\xC3\xB6\xC3\x9F" "e/\xE2\x82\xAC/\xF0\x9F\x98\x80", false},
                    CStringCase{"nulAndControls", std::string("a\0b\n\t\x1F\"\\", 9), false},
                    CStringCase{"latin1", "/data/Gr\xF6\xDF" "e", true},
                    CStringCase{"loneContinuation", "\x80", true}, CStringCase{"byteFF", "\xFF\xFE", true},
                    CStringCase{"overlongSlash", "\xC0\xAF", true}, CStringCase{"overlongThree", "\xE0\x80\xAF", true},
                    CStringCase{"surrogate", "\xED\xA0\x80", true}, CStringCase{"aboveMax", "\xF4\x90\x80\x80", true},
                    CStringCase{"truncatedAtEnd", "ok\xE2\x82", true},
                    CStringCase{"longLatin1", std::string(65534, '\xE9'), true}),
    [](const testing::TestParamInfo<CStringCase>& param) { return std::string(param.param.pszName); });

TEST(BatchJson, NumbersAndHeaderWordsAtTheirLimitsRoundTrip)
{
    struct CNumbers {
        uint32_t dwWord1, dwWord2, dwFlags;
        int32_t nKind, nId;
    };
    // The values catch a lost sign or a narrowed type: 0x80080000 must stay 2148007936 and not
    // turn negative, while kind and id must keep both ends of the signed 32-bit range. The two
    // header words differ in every row, so swapping them fails as well.
    for (const CNumbers& n : {CNumbers{0xFFFFFFFFu, 1, 0xFFFFFFFFu, INT32_MIN, INT32_MAX},
                              CNumbers{0x12345678u, 0x9ABCDEF0u, 0x80080000u, -1, INT32_MIN},
                              CNumbers{1, 0xFFFFFFFFu, 0, 7, -7}}) {
        CBatch batch;
        batch.m_dwReserved1 = n.dwWord1;
        batch.m_dwReserved2 = n.dwWord2;
        batch.AppendEntry(MakeEntry("/src", n.dwFlags, n.nKind, n.nId));
        const std::string strBytes = batch.SaveToBytes();
        CBatch rebuilt;
        std::string strError;
        // The steps of RoundTrip are written out here because the rebuilt batch itself is needed
        // for the field checks below.
        ASSERT_TRUE(CBatchJson::FromText(CBatchJson::ToText(batch), rebuilt, strError)) << strError;
        EXPECT_EQ(rebuilt.m_dwReserved1, n.dwWord1);
        EXPECT_EQ(rebuilt.m_dwReserved2, n.dwWord2);
        // The field checks come before the byte comparison so that a failure says which part
        // differs, not just that the bytes do.
        EXPECT_EQ(rebuilt.GetEntry(0), batch.GetEntry(0));
        EXPECT_EQ(rebuilt.SaveToBytes(), strBytes);
    }
}

// 65535 is 0xFFFF, the value that the two-byte count uses as a marker for a longer count, so a
// batch of this size can't be written with the short form.
TEST(BatchJson, SixtyFiveThousandFiveHundredThirtyFiveEntriesUseTheLongCount)
{
    CBatch batch;
    for (int32_t i = 0; i < 65535; ++i) {
        // Each entry has its own source and id, so a dropped, repeated or swapped entry changes
        // the bytes.
        auto pEntry = MakeEntry("/src/" + std::to_string(i), EF_SUBFOLDERS, 0, i);
        pEntry->m_lstProcess = {"*.txt"};
        batch.AppendEntry(std::move(pEntry));
    }
    const std::string strBytes = batch.SaveToBytes();
    // The count starts at offset 8, after the two 4-byte header words. FF FF is the marker, and FF
    // FF 00 00 is 65535 as a little-endian 32-bit number. The explicit length 6 is needed because
    // the zero bytes would otherwise end the string early.
    ASSERT_EQ(strBytes.substr(8, 6), std::string("\xFF\xFF\xFF\xFF\x00\x00", 6));
    EXPECT_EQ(RoundTrip(strBytes), strBytes);
}

TEST(BatchJson, FlagNamesShowUnknownBitsInHex)
{
    EXPECT_EQ(CBatchJson::FlagNames(0), std::vector<std::string>{});
    EXPECT_EQ(CBatchJson::FlagNames(EF_SUBFOLDERS | EF_NO_ATTRIBUTES),
              (std::vector<std::string>{"EF_SUBFOLDERS", "EF_NO_ATTRIBUTES"}));
    // Bits without a name are listed one by one, each as its own eight-digit value, in bit order
    // with the named ones. 0x80080001 thus gives three items: bit 0 by name, then bits 19 and 31
    // in hex.
    EXPECT_EQ(CBatchJson::FlagNames(0x80080001u),
              (std::vector<std::string>{"EF_ATTR_READONLY", "0x00080000", "0x80000000"}));
}

TEST(BatchJson, BuildAcceptsBothStringFormsAndIgnoresFlagNames)
{
    const char* pszText = R"({"header": [5, 6], "entries": [
        {"source": {"hex": "2F6461C3A4"}, "destination": "/b\u00e4", "flags": 16, "flagNames": ["EF_SYNC", 3],
         "kind": 0, "id": 4, "process": ["*.txt", {"hex": "ff00"}], "folderTypes": [{"hex": ""}]},
        {"source": "/s", "destination": "", "flags": 0, "kind": 1, "id": -1, "process": [], "folderTypes": []}]})";
    CBatch batch;
    std::string strError;
    ASSERT_TRUE(CBatchJson::FromText(pszText, batch, strError)) << strError;
    // Stops the test before GetEntry is called with an index that might not exist.
    ASSERT_EQ(batch.GetEntryCount(), 2);
    const CDirCopy& entry = batch.GetEntry(0);
    // The hex digits 2F 64 61 C3 A4 decode to "/da" and the two bytes of the same letter that the
    // destination gives as an escape.
    EXPECT_EQ(entry.m_strSource, "/da\xC3\xA4");
    EXPECT_EQ(entry.m_strDest, "/b\xC3\xA4");
    // Only the number 16 counts; had flagNames been read, EF_SYNC would show up here.
    EXPECT_EQ(entry.m_dwFlags, EF_SUBFOLDERS);
    // The expected second item needs its length given, as its last byte is zero.
    EXPECT_EQ(entry.m_lstProcess, (std::vector<std::string>{"*.txt", std::string("\xFF\x00", 2)}));
    EXPECT_EQ(entry.m_lstFolderTypes, std::vector<std::string>{""});
    EXPECT_EQ(batch.GetEntry(1).m_nId, -1);
    EXPECT_EQ(batch.m_dwReserved1, 5u);
    EXPECT_EQ(batch.m_dwReserved2, 6u);
    // A batch built from text must count as having unsaved changes.
    EXPECT_TRUE(batch.IsModified());
}

struct CErrorCase {
    const char* pszName;
    std::string strJson;
    // Only the beginning is compared, so a case can leave out the wording that comes from the JSON
    // library or that repeats a longer range.
    std::string strErrorStart;   // the message must begin with this (the field path and the reason)
};

// A valid document with one entry whose field `strField` is set to the JSON value `strValue`.
std::string WithEntryField(const std::string& strField, const std::string& strValue)
{
    nlohmann::ordered_json doc = nlohmann::ordered_json::parse(R"({"header": [0, 0], "entries": [
        {"source": "/s", "destination": "/d", "flags": 16400, "kind": 0, "id": 0,
         "process": ["*.txt"], "folderTypes": []}]})");
    // strValue is parsed as JSON, so a string value needs its own quotes: "\"16400\"" sets a
    // string where "16400" would set a number. A field name that the entry lacks is added, which
    // is how the misspelt field case is made.
    doc["entries"][0][strField] = nlohmann::ordered_json::parse(strValue);
    // Numbers are written out again from their parsed form. 1e3 becomes the floating-point value
    // 1000.0, which is why that case expects "1000.0 is not" in the message.
    return doc.dump();
}

class BatchJsonErrors : public testing::TestWithParam<CErrorCase> {};

TEST_P(BatchJsonErrors, AreOneLineNamingTheFieldAndLeaveTheBatchEmpty)
{
    const CErrorCase& c = GetParam();
    CBatch batch;
    // The batch starts with content on purpose: the last two checks would otherwise pass even if a
    // failed FromText left the old batch in place.
    batch.m_dwReserved1 = 9;
    batch.AppendEntry(MakeEntry("/old"));
    std::string strError;
    EXPECT_FALSE(CBatchJson::FromText(c.strJson, batch, strError)) << c.strJson;
    // An error shorter than the expected start fails too, because substr then returns just the
    // shorter text.
    EXPECT_EQ(strError.substr(0, c.strErrorStart.size()), c.strErrorStart) << strError;
    EXPECT_EQ(strError.find('\n'), std::string::npos) << strError;
    EXPECT_EQ(batch.GetEntryCount(), 0);
    EXPECT_EQ(batch.m_dwReserved1, 0u);
}

// The numeric cases sit one step past each limit: 4294967296 for unsigned fields, 2147483648 and
// -2147483649 for signed ones. A value of the wrong type is reported as "expected ...", a number
// out of range or with a fraction as "... is not". Paths and hex positions count from 0, so in
// "0g" the bad digit is at position 1. Duplicate fields and a missing id are spelled out in full,
// since WithEntryField can only set one field of a valid entry.
INSTANTIATE_TEST_SUITE_P(
    Cases, BatchJsonErrors,
    testing::Values(
        CErrorCase{"notJson", "dump me", "not valid JSON: parse error at line 1, column 1"},
        CErrorCase{"emptyText", "", "not valid JSON"},
        CErrorCase{"truncated", R"({"header": [0, 0], "entries": [)", "not valid JSON"},
        CErrorCase{"trailingText", R"({"header": [0, 0], "entries": []} x)", "not valid JSON"},
        CErrorCase{"invalidUtf8InJson", "{\"header\": [0, 0], \"entries\": [], \"\xFF\": 1}", "not valid JSON"},
        CErrorCase{"loneSurrogateEscape", R"({"header": [0, 0], "entries": [], "\ud800": 1})", "not valid JSON"},
        CErrorCase{"duplicateField", R"({"header": [0, 0], "header": [1, 1], "entries": []})",
                   "the field \"header\" appears twice"},
        CErrorCase{"topLevelArray", "[]", "(top level): expected an object, found an array"},
        CErrorCase{"noHeader", R"({"entries": []})", "(top level): the field \"header\" is missing"},
        CErrorCase{"noEntries", R"({"header": [0, 0]})", "(top level): the field \"entries\" is missing"},
        CErrorCase{"unknownTopField", R"({"header": [0, 0], "entries": [], "version": 2})",
                   "(top level): unknown field \"version\""},
        CErrorCase{"headerOneWord", R"({"header": [0], "entries": []})", "header: expected an array of 2 integers"},
        CErrorCase{"headerNumber", R"({"header": 0, "entries": []})", "header: expected an array of 2 integers"},
        CErrorCase{"headerNegative", R"({"header": [-1, 0], "entries": []})",
                   "header[0]: -1 is not an integer from 0 to 4294967295"},
        CErrorCase{"headerTooBig", R"({"header": [0, 4294967296], "entries": []})", "header[1]: 4294967296 is not"},
        CErrorCase{"headerString", R"({"header": ["0", 0], "entries": []})",
                   "header[0]: expected an integer from 0 to 4294967295, found a string"},
        CErrorCase{"entriesObject", R"({"header": [0, 0], "entries": {}})", "entries: expected an array of entries"},
        CErrorCase{"entryNotObject", R"({"header": [0, 0], "entries": [7]})", "entries[0]: expected an object"},
        CErrorCase{"flagsString", WithEntryField("flags", "\"16400\""), "entries[0].flags: expected an integer"},
        CErrorCase{"flagsNegative", WithEntryField("flags", "-1"), "entries[0].flags: -1 is not"},
        CErrorCase{"flagsTooBig", WithEntryField("flags", "4294967296"), "entries[0].flags: 4294967296 is not"},
        CErrorCase{"flagsHuge", WithEntryField("flags", "123456789012345678901234"), "entries[0].flags: "},
        CErrorCase{"flagsFraction", WithEntryField("flags", "1.5"), "entries[0].flags: 1.5 is not"},
        CErrorCase{"flagsExponent", WithEntryField("flags", "1e3"), "entries[0].flags: 1000.0 is not"},
        CErrorCase{"flagsBoolean", WithEntryField("flags", "true"), "entries[0].flags: expected an integer"},
        CErrorCase{"kindTooBig", WithEntryField("kind", "2147483648"), "entries[0].kind: 2147483648 is not"},
        CErrorCase{"idTooSmall", WithEntryField("id", "-2147483649"), "entries[0].id: -2147483649 is not"},
        CErrorCase{"idNull", WithEntryField("id", "null"), "entries[0].id: expected an integer from -2147483648"},
        CErrorCase{"sourceNumber", WithEntryField("source", "1"), "entries[0].source: expected a string or"},
        CErrorCase{"destinationArray", WithEntryField("destination", "[]"), "entries[0].destination: expected a"},
        CErrorCase{"hexOdd", WithEntryField("source", R"({"hex": "abc"})"), "entries[0].source.hex: an odd number"},
        CErrorCase{"hexBadDigit", WithEntryField("source", R"({"hex": "0g"})"),
                   "entries[0].source.hex: the character at position 1 is not a hex digit"},
        CErrorCase{"hexSpace", WithEntryField("destination", R"({"hex": "0 "})"), "entries[0].destination.hex: "},
        CErrorCase{"hexNotString", WithEntryField("source", R"({"hex": 12})"), "entries[0].source.hex: expected a"},
        CErrorCase{"hexMissing", WithEntryField("source", "{}"), "entries[0].source: the field \"hex\" is missing"},
        CErrorCase{"hexExtraField", WithEntryField("source", R"({"hex": "00", "text": "x"})"),
                   "entries[0].source: unknown field \"text\""},
        CErrorCase{"processString", WithEntryField("process", "\"*.txt\""),
                   "entries[0].process: expected an array of strings, found a string"},
        CErrorCase{"processItemNumber", WithEntryField("process", "[\"*.txt\", 3]"), "entries[0].process[1]: "},
        CErrorCase{"folderTypeBadHex", WithEntryField("folderTypes", R"([{"hex": "zz"}])"),
                   "entries[0].folderTypes[0].hex: "},
        CErrorCase{"missingId", R"({"header": [0, 0], "entries": [{"source": "/s", "destination": "", "flags": 0,
            "kind": 0, "process": [], "folderTypes": []}]})", "entries[0]: the field \"id\" is missing"},
        CErrorCase{"misspeltField", WithEntryField("colour", "1"), "entries[0]: unknown field \"colour\""},
        CErrorCase{"secondEntryBad", R"({"header": [0, 0], "entries": [{"source": "/s", "destination": "",
            "flags": 0, "kind": 0, "id": 0, "process": [], "folderTypes": []}, {"source": "/s", "destination": "",
            "flags": 0, "kind": 0, "id": 0, "process": [], "folderTypes": [false]}]})",
                   "entries[1].folderTypes[0]: expected a string or"}),
    [](const testing::TestParamInfo<CErrorCase>& param) { return std::string(param.param.pszName); });

} // namespace
