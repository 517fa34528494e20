// Item identifier lists: sizes, joins, copies, payloads, and the " on " rule.
#include "browser/CShellPidl.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A list from payloads: one item per payload, then the terminator.
CItemIdList ListOf(const std::vector<std::string>& lstPayloads)
{
    CItemIdList list = CShellPidl::AllocItemList(2);
    for (const std::string& strPayload : lstPayloads) {
        const CItemIdList item = CShellPidl::MakeItem(strPayload);
        list = CShellPidl::JoinItemLists(list.Get(), item.Get());
    }
    return list;
}

std::vector<std::string> PayloadsOf(const uint8_t* pList)
{
    std::vector<std::string> lstPayloads;
    for (const uint8_t* p = pList; CShellPidl::ItemListSize(p) > 2; p = CShellPidl::SkipItemId(p))
        lstPayloads.emplace_back(CShellPidl::ItemPayload(p));
    return lstPayloads;
}

TEST(ShellPidl, ItemListSizeCountsItemsAndTerminator)
{
    EXPECT_EQ(CShellPidl::ItemListSize(nullptr), 0u);
    const uint8_t terminator[] = {0, 0};
    EXPECT_EQ(CShellPidl::ItemListSize(terminator), 2u);
    uint8_t oneItem[22] = {20, 0};   // cb 20: 18 bytes of payload, then the terminator
    EXPECT_EQ(CShellPidl::ItemListSize(oneItem), 22u);
    EXPECT_EQ(CShellPidl::ItemCount(oneItem), 1u);
    EXPECT_EQ(CShellPidl::SkipItemId(oneItem), oneItem + 20);
    // A count of 1 cannot be (it does not hold itself): it ends the list instead of looping.
    const uint8_t malformed[] = {4, 0, 'a', 'b', 1, 0, 0, 0};
    EXPECT_EQ(CShellPidl::ItemListSize(malformed), 6u);
    EXPECT_EQ(CShellPidl::SkipItemId(malformed + 4), malformed + 4);
}

TEST(ShellPidl, AllocItemListIsZeroFilled)
{
    const CItemIdList list = CShellPidl::AllocItemList(6);
    ASSERT_TRUE(list);
    for (size_t i = 0; i < 6; ++i)
        EXPECT_EQ(list.Get()[i], 0);
    EXPECT_FALSE(CShellPidl::AllocItemList(0));
}

TEST(ShellPidl, JoinItemLists)
{
    const CItemIdList relative = CShellPidl::MakeItem("child");
    // A null first list gives a copy of the second.
    const CItemIdList copy = CShellPidl::JoinItemLists(nullptr, relative.Get());
    ASSERT_TRUE(copy);
    EXPECT_EQ(CShellPidl::ItemListSize(copy.Get()), CShellPidl::ItemListSize(relative.Get()));
    EXPECT_EQ(PayloadsOf(copy.Get()), std::vector<std::string>{"child"});
    EXPECT_NE(copy.Get(), relative.Get());

    // Two items (sizes a, b) joined with one (c): 2 + a + b + c, one terminator.
    const CItemIdList absolute = ListOf({"", "/mnt/data"});
    const size_t a = 2, b = 2 + 9, c = 2 + 5;
    EXPECT_EQ(CShellPidl::ItemListSize(absolute.Get()), 2 + a + b);
    const CItemIdList joined = CShellPidl::JoinItemLists(absolute.Get(), relative.Get());
    const size_t nJoined = CShellPidl::ItemListSize(joined.Get());
    EXPECT_EQ(nJoined, 2 + a + b + c);
    EXPECT_EQ(PayloadsOf(joined.Get()), (std::vector<std::string>{"", "/mnt/data", "child"}));
    EXPECT_EQ(joined.Get()[nJoined - 1], 0);
    EXPECT_EQ(joined.Get()[nJoined - 2], 0);
}

TEST(ShellPidl, DupFirstItemsCopiesALeadingPart)
{
    const CItemIdList list = ListOf({"", "/", "usr", "share"});
    const CItemIdList first = CShellPidl::DupFirstItemId(list.Get());
    EXPECT_EQ(PayloadsOf(first.Get()), std::vector<std::string>{""});
    EXPECT_EQ(CShellPidl::ItemListSize(first.Get()), 4u);
    const CItemIdList three = CShellPidl::DupFirstItems(list.Get(), 3);
    EXPECT_EQ(PayloadsOf(three.Get()), (std::vector<std::string>{"", "/", "usr"}));
    // Asking for more items than there are copies the whole list.
    EXPECT_EQ(PayloadsOf(CShellPidl::DupFirstItems(list.Get(), 9).Get()).size(), 4u);
    const CItemIdList clone = list.Clone();
    EXPECT_EQ(PayloadsOf(clone.Get()), PayloadsOf(list.Get()));
}

TEST(ShellPidl, PayloadsAreBytesOfAnyLength)
{
    // Names are not cut at 259 bytes, and bytes that are not UTF-8 stay as they are.
    const std::string strLong(4000, 'x');
    const std::string strLatin1 = "caf\xe9\xff";
    EXPECT_EQ(PayloadsOf(ListOf({strLong, strLatin1}).Get()), (std::vector<std::string>{strLong, strLatin1}));
    EXPECT_TRUE(CShellPidl::MakeItem(std::string(65533, 'y')));
    EXPECT_FALSE(CShellPidl::MakeItem(std::string(65534, 'y')));   // the count would not fit 16 bits
    EXPECT_EQ(CShellPidl::ItemPayload(nullptr), "");
}

TEST(ShellPidl, TrimOnSuffix)
{
    struct CCase {
        const char* pszName;
        const char* pszParent;
        const char* pszExpected;
    };
    const CCase cases[] = {
        {"docs on SERVER", "SERVER", "docs"},
        {"a on b on SERVER", "SERVER", "a"},
        {" on SERVER", "SERVER", " on SERVER"},             // the match is at the start
        {"File System (/)", "My Computer", "File System (/)"},
        {"docs on OTHER", "SERVER", "docs on OTHER"},
        {"docs on SERVERS", "SERVER", "docs"},               // " on SERVER" occurs inside
        {"", "SERVER", ""},
    };
    for (const CCase& c : cases) {
        std::string strName = c.pszName;
        CShellPidl::TrimOnSuffix(strName, c.pszParent);
        EXPECT_EQ(strName, c.pszExpected) << c.pszName;
    }
}

} // namespace
