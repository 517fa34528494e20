// The .reg text itself: the exact layout the writer produces, the forms the reader accepts, and
// the damage it refuses.
#include "platform/RegText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Passed to both the writer and the reader; the reader refuses keys below another root.
constexpr char ROOT[] = "HKEY_CURRENT_USER";
// A std::string, not a char array, so that "+" can join it to the literals in the expected text.
const std::string HEADER = "Windows Registry Editor Version 5.00\n\n";

// Keys are sorted, but values keep the order in which they were first set: the default value, set
// third, is written third as "@".
TEST(RegText, WritesSortedKeysDepthFirstWithLfLineEnds)
{
    CRegTree tree;
    // Made before "Options" so that the expected text, which has "Startup" last, can only come
    // from sorting.
    ASSERT_TRUE(tree.CreateKey("Software\\Zellor Software\\Tarvex\\Startup", false));
    ASSERT_TRUE(tree.CreateKey("Software\\Zellor Software\\Tarvex\\Options\\Default", false));
    // Backslashes and quotes each gain a backslash in the quoted form.
    ASSERT_TRUE(tree.SetValue("Software\\Zellor Software\\Tarvex\\Options", "Qmr File Path", CRegValue::Text("C:\\Jobs \"new\"")));
    ASSERT_TRUE(tree.SetValue("Software\\Zellor Software\\Tarvex\\Options", "OptFlags", CRegValue::Number(10)));
    ASSERT_TRUE(tree.SetValue("Software\\Zellor Software\\Tarvex\\Options", "", CRegValue::Text("default")));
    // A line break cannot stand inside a quoted line, so this text is written as hex(1): 61,0a,62
    // for its bytes, then 00 as terminator.
    ASSERT_TRUE(tree.SetValue("Software\\Zellor Software\\Tarvex\\Options", "Odd", CRegValue::Text("a\nb")));
    ASSERT_TRUE(tree.SetValue("Software\\Zellor Software\\Tarvex\\Startup", "Bytes", CRegValue{REG_BINARY, "\x01\xAB", 0}));
    // Volatile, so the expected text has no trace of it.
    ASSERT_TRUE(tree.CreateKey("Software\\Gone", true));

    EXPECT_EQ(FormatRegText(tree, ROOT),
              HEADER
                  + "[HKEY_CURRENT_USER\\Software]\n\n"
                    "[HKEY_CURRENT_USER\\Software\\Zellor Software]\n\n"
                    "[HKEY_CURRENT_USER\\Software\\Zellor Software\\Tarvex]\n\n"
                    "[HKEY_CURRENT_USER\\Software\\Zellor Software\\Tarvex\\Options]\n"
                    "\"Qmr File Path\"=\"C:\\\\Jobs \\\"new\\\"\"\n"
                    "\"OptFlags\"=dword:0000000a\n"
                    "@=\"default\"\n"
                    "\"Odd\"=hex(1):61,0a,62,00\n\n"
                    "[HKEY_CURRENT_USER\\Software\\Zellor Software\\Tarvex\\Options\\Default]\n\n"
                    "[HKEY_CURRENT_USER\\Software\\Zellor Software\\Tarvex\\Startup]\n"
                    "\"Bytes\"=hex:01,ab\n\n");
}

TEST(RegText, ReadsWhatWindowsExportsAndPeopleWrite)
{
    // Starts with a UTF-8 byte order mark, which the reader skips. The value "Long" runs over two
    // lines: the backslash at the end of the first joins them, and the blanks before the next byte
    // are dropped.
    const std::string strText =
        "\xEF\xBB\xBF" "Windows Registry Editor Version 5.00\n"
        "[HKEY_CURRENT_USER\\Software]\n"
        "\"Spaced\" = \"value\"   \n"
        "\"Path\"=\"C:\\Tools\"\n"                       // a lone backslash stays a backslash
        "\"Upper\"=DWORD:FFFFFFFF\n"
        "\"Short\"=dword:a\n"
        "\"Long\"=hex(7):41,00,42,00,\\\n"
        "  43,00,00,00\n"
        "\"Text\"=hex(1):68,69,00\n"
        "\"Number\"=hex(4):0a,00,00,00\n"
        "\"Empty\"=hex:\n"
        "\"Twice\"=\"first\"\n"
        "[HKEY_CURRENT_USER\\SOFTWARE]\n"
        "\"TWICE\"=\"second\"\n"
        "@=\"default\"\n";
    CRegTree tree;
    std::string strError;
    ASSERT_TRUE(ParseRegText(strText, ROOT, tree, strError)) << strError;
    // The two sections "Software" and "SOFTWARE" have become one key, so this node holds the
    // values of both.
    const CRegTree::CNode* pKey = tree.FindKey("software");
    ASSERT_NE(pKey, nullptr);
    // Type 99 is used by none of the expected values, so a missing name cannot compare equal to
    // one of them.
    auto value = [&](const char* pszName) {
        const CRegValue* pValue = CRegTree::FindValue(*pKey, pszName);
        return pValue ? *pValue : CRegValue{99, "<missing>", 0};
    };
    EXPECT_EQ(value("spaced"), CRegValue::Text("value"));
    EXPECT_EQ(value("Path"), CRegValue::Text("C:\\Tools"));
    EXPECT_EQ(value("Upper"), CRegValue::Number(0xFFFFFFFFu));
    EXPECT_EQ(value("Short"), CRegValue::Number(10));
    // Type 7 stays raw bytes, zeros included. The length 8 is given because the text would
    // otherwise stop at the first zero.
    EXPECT_EQ(value("Long"), (CRegValue{7, std::string("A\0B\0C\0\0\0", 8), 0}));
    // The hex form held 68,69,00; the terminating zero is taken off, which undoes what the writer
    // adds.
    EXPECT_EQ(value("Text"), CRegValue::Text("hi"));
    // The four bytes are read lowest first: 0a,00,00,00 is 10, and the result equals a value read
    // from the dword form.
    EXPECT_EQ(value("Number"), CRegValue::Number(10));
    EXPECT_EQ(value("Empty"), (CRegValue{REG_BINARY, "", 0}));
    EXPECT_EQ(value("Twice"), CRegValue::Text("second"));
    EXPECT_EQ(value(""), CRegValue::Text("default"));
    // Values stay in file order, so the first one read is at the front.
    EXPECT_EQ(pKey->m_lstValues.front().first, "Spaced");

    CRegTree empty;
    // An empty file counts as a hive without keys, not as damage.
    EXPECT_TRUE(ParseRegText("", ROOT, empty, strError));
    // The older header line is accepted too, and a key line with only the root name puts its
    // values into the root.
    EXPECT_TRUE(ParseRegText("REGEDIT4\n\n[HKEY_CURRENT_USER]\n\"a\"=\"b\"\n", ROOT, empty, strError));
    EXPECT_NE(CRegTree::FindValue(empty.GetRoot(), "a"), nullptr);
}

TEST(RegText, RefusesDamageAndNamesTheLine)
{
    struct CCase {
        const char* pszBody;   // after the header line
        const char* pszError;
    };
    // Two near misses among them: "HKEY_CURRENT_USERS" begins with the right root but must end
    // there or go on with a backslash, and 123456789 has nine hex digits where a dword holds at
    // most eight.
    const CCase cases[] = {
        {"\"a\"=\"b\"\n", "line 2: a value comes before the first key"},
        {"[HKEY_LOCAL_MACHINE\\Software]\n", "line 2: a key is not below HKEY_CURRENT_USER"},
        {"[HKEY_CURRENT_USERS\\Software]\n", "line 2: a key is not below HKEY_CURRENT_USER"},
        {"[HKEY_CURRENT_USER\\Software\n", "line 2: a key line does not end in \"]\""},
        {"[HKEY_CURRENT_USER\\a\\\\b]\n", "line 2: a key path holds an empty name"},
        {"[-HKEY_CURRENT_USER\\a]\n", "line 2: deleting a key"},
        {"[HKEY_CURRENT_USER\\a]\n\"v\"=-\n", "line 3: deleting a value"},
        {"[HKEY_CURRENT_USER\\a]\n\"v\"=\"open\n", "line 3: a text has no closing quote"},
        {"[HKEY_CURRENT_USER\\a]\n\"v\"=\"x\"y\n", "line 3: there is more after a text's closing quote"},
        {"[HKEY_CURRENT_USER\\a]\n\"v=\"x\"\n", "line 3: a value name is not followed by \"=\""},
        {"[HKEY_CURRENT_USER\\a]\n\"v\"=dword:123456789\n", "line 3: a dword value needs"},
        {"[HKEY_CURRENT_USER\\a]\n\"v\"=dword:xyz\n", "line 3: a dword value needs"},
        {"[HKEY_CURRENT_USER\\a]\n\"v\"=hex:1,2\n", "line 3: a hex value holds"},
        {"[HKEY_CURRENT_USER\\a]\n\"v\"=hex(4):01\n", "line 3: a hex(4) value needs 4 bytes"},
        {"[HKEY_CURRENT_USER\\a]\n\"v\"=hex(z):01\n", "line 3: a hex(N) value has no valid type"},
        {"[HKEY_CURRENT_USER\\a]\n\"v\"=hex:01,\\\n", "line 3: a continued hex value ends the file"},
        {"[HKEY_CURRENT_USER\\a]\n\"v\"=12\n", "line 3: a value is neither"},
        {"[HKEY_CURRENT_USER\\a]\nv=\"x\"\n", "line 3: a line is neither a key, a value nor a comment"},
    };
    for (const auto& c : cases) {
        CRegTree tree;
        std::string strError;
        EXPECT_FALSE(ParseRegText(std::string("Windows Registry Editor Version 5.00\n") + c.pszBody, ROOT, tree, strError))
            << c.pszBody;
        // Only the start of the message has to match, which is why several expected texts break
        // off early.
        EXPECT_EQ(strError.rfind(c.pszError, 0), 0u) << c.pszBody << " gave: " << strError;
        EXPECT_TRUE(tree.GetRoot().m_mapSubKeys.empty()) << c.pszBody;
    }
    CRegTree tree;
    std::string strError;
    EXPECT_FALSE(ParseRegText("\xFF\xFEW\0i\0n\0", ROOT, tree, strError));   // a UTF-16 export
    EXPECT_EQ(strError, "line 1: the file does not begin with \"Windows Registry Editor Version 5.00\"");
}

} // namespace
