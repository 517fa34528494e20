// The batch's entries: identifiers, removal, and the life cycle of New and Open.
#include "CTestFolder.h"
#include "TestFiles.h"
#include "model/CBatch.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

const std::string GOLDEN = std::string(TARVEX_TEST_DATA) + "/example106.qmr";

// Gives each entry a source named after its id, so Sources() shows which entries are left and in
// what order. Appending also sets the modified flag, which is why callers clear it before testing
// another change.
void Fill(CBatch& batch, const std::vector<int>& ids)
{
    for (int nId : ids)
        batch.AppendEntry(std::make_unique<CDirCopy>("src" + std::to_string(nId), "", 0, 0, nId));
}

std::vector<std::string> Sources(const CBatch& batch)
{
    std::vector<std::string> result;
    for (int i = 0; i < batch.GetEntryCount(); ++i)
        result.push_back(batch.GetEntry(i).m_strSource);
    return result;
}

TEST(BatchIdTest, NextIdIsTheSmallestFree)
{
    // The answer is the lowest id from 0 upwards that no entry uses, not the highest plus one: {5,
    // 7} gives 0 and {0, 2} gives 1. Order does not matter, a duplicate counts once, so {0, 0, 1}
    // gives 2, and a negative id takes no place, so {-1, 0} gives 1.
    struct {
        std::vector<int> ids;
        int nExpected;
    } cases[] = {
        {{}, 0}, {{0, 1, 2}, 3}, {{5, 7}, 0}, {{0, 2}, 1}, {{1, 0, 3, 2}, 4}, {{0, 0, 1}, 2}, {{-1, 0}, 1},
    };
    for (const auto& c : cases) {
        CBatch batch;
        Fill(batch, c.ids);
        EXPECT_EQ(batch.NextEntryId(), c.nExpected) << ::testing::PrintToString(c.ids);
    }
}

TEST(BatchIdTest, RemovingTheFirstOfThreeKeepsOrderAndFreesItsId)
{
    CBatch batch;
    Fill(batch, {0, 1, 2});
    batch.SetModifiedFlag(false);
    batch.RemoveEntry(0);
    EXPECT_TRUE(batch.IsModified());
    EXPECT_EQ(Sources(batch), (std::vector<std::string>{"src1", "src2"}));
    EXPECT_EQ(batch.NextEntryId(), 0);
}

// The argument is an id, not a position: this batch has positions 0 and 1, yet RemoveEntry(4)
// finds its entry. With a duplicate id, one call removes one entry.
TEST(BatchIdTest, RemoveActsOnTheFirstEntryWithTheIdOnly)
{
    CBatch batch;
    batch.AppendEntry(std::make_unique<CDirCopy>("a", "", 0, 0, 4));
    batch.AppendEntry(std::make_unique<CDirCopy>("b", "", 0, 0, 4));
    batch.RemoveEntry(4);
    EXPECT_EQ(Sources(batch), (std::vector<std::string>{"b"}));
}

TEST(BatchIdTest, RemovingAnUnknownIdDoesNothing)
{
    CBatch batch;
    Fill(batch, {0});
    batch.SetModifiedFlag(false);
    // An unknown id must leave the flag clear too, or the batch would seem changed when nothing
    // was.
    batch.RemoveEntry(9);
    EXPECT_EQ(batch.GetEntryCount(), 1);
    EXPECT_FALSE(batch.IsModified());
}

TEST(BatchLifeCycleTest, NewAfterOpenIsEmpty)
{
    CBatch batch;
    std::string strError;
    ASSERT_TRUE(batch.OnOpenDocument(GOLDEN, strError));
    // The golden header words are zero, so a value is set by hand to show that OnNewDocument
    // resets it.
    batch.m_dwReserved1 = 5;
    batch.OnNewDocument();
    EXPECT_EQ(batch.GetEntryCount(), 0);
    EXPECT_EQ(batch.m_strFilePath, "");
    EXPECT_EQ(batch.m_dwReserved1, 0u);
    EXPECT_EQ(batch.m_dwReserved2, 0u);
    EXPECT_FALSE(batch.IsModified());
}

TEST(BatchLifeCycleTest, SavingAnOpenedFileKeepsItsHeaderWords)
{
    CTestFolder folder;
    std::string bytes = ReadFile(GOLDEN);
    // Byte 0 is the low byte of the first header word and byte 7 the high byte of the second, so
    // both words become non-zero and a save that wrote zeros would be noticed.
    bytes[0] = 0x11;
    bytes[7] = 0x22;
    WriteFile(folder / "in.qmr", bytes);

    CBatch batch;
    std::string strError;
    ASSERT_TRUE(batch.OnOpenDocument(folder / "in.qmr", strError)) << strError;
    // This removes the entry with id 1, the script, so the save writes a changed batch and not
    // just a copy of the input.
    batch.RemoveEntry(1);
    ASSERT_TRUE(batch.OnSaveDocument(folder / "out.qmr", strError)) << strError;
    const std::string out = ReadFile(folder / "out.qmr");
    EXPECT_EQ(out.substr(0, 8), bytes.substr(0, 8));
    // A successful save moves the batch to the new path and clears the modified flag that
    // RemoveEntry set.
    EXPECT_EQ(batch.m_strFilePath, folder / "out.qmr");
    EXPECT_FALSE(batch.IsModified());
}

TEST(BatchLifeCycleTest, AddingAndReplacingMarkModified)
{
    CBatch batch;
    Fill(batch, {0});
    batch.SetModifiedFlag(false);
    batch.ReplaceEntry(0, std::make_unique<CDirCopy>("x", "", 0, 0, 0));
    EXPECT_TRUE(batch.IsModified());
    EXPECT_EQ(batch.FindEntryIndex(0), 0);
    // -1 stands for an id that is not in the batch, so callers must test for it before using the
    // result as an index.
    EXPECT_EQ(batch.FindEntryIndex(1), -1);
}

} // namespace
