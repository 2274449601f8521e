#include <random>
#include <string>

#include "TQFramework/Controls/CheckedListBox.h"
#include "TQFramework/Controls/CheckedListBoxParams.h"
#include "TQFramework/Utilities/Storage/RefCountedString.h"
#include "tests/TQFramework/Controls/ControlsFixture.h"
#include "tests/TQFramework/Controls/ScrollSkins.h"
#include "tests/support/SpyNotificationClient.h"

namespace TQTest {
namespace {

using TQ::LCheckedListBox;
using TQ::LCheckedListBoxItem;
using TQ::LControl;
using TQ::RCPtr;
using TQ::Testing::SpyNotificationClient;

ScrollPartClasses const kParts{"Test.Part", "Test.Part"};

// A checked list 200 by 100 with rows 14 px high, each with a 14 px "checkBox" at its left.
std::string const kScreen = R"(<SubControl Class="Test.Screen" Name="screen" XPositionToControl="Screen" YPositionToControl="Screen"
                          XSizeToControl="Self" XSizeAbs="600" YSizeToControl="Self" YSizeAbs="400">
                <Skin Name="screen" LookList="one"/>
                <SubControl Class="Framework.CheckedListBox" Name="list" XPositionAbs="10" YPositionAbs="10"
                            XSizeToControl="Self" XSizeAbs="200" YSizeToControl="Self" YSizeAbs="100">
                  <Skin Name="list" LookList="three"/>)" +
                            ScrollViewBarsSkin(kParts) +
                            R"(<SubControl Class="Framework.CheckedListBoxItem" Name="templateItem" XSizeToControl="Client"
                              XSizeRel="1" XSizeAbs="0" YSizeToControl="Self" YSizeAbs="14")" +
                            kClip + R"(><Skin Name="row" LookList="fourteen"/>
                    <SubControl Class="Framework.Button" Name="checkBox" XSizeToControl="Self" XSizeAbs="14"
                                YSizeToControl="Self" YSizeAbs="14"><Skin Name="box" LookList="fourteen"/></SubControl>
                  </SubControl>
                </SubControl>
              </SubControl>)";

class CheckedListBoxTest : public ControlsFixture {
protected:
    void SetUp() override
    {
        ControlsFixture::SetUp();
        TestControl::Register(*mFactory, {"Test.Screen", "Test.Part"});
        LoadSkin(kScreen);
        RCPtr<LControl> const screen = CreateTop("screen");
        ASSERT_TRUE(!!screen);
        mList = As<LCheckedListBox>(screen->GetChild("list"));
        ASSERT_TRUE(!!mList);
        for (int i = 0; i < 20; ++i)
            mList->AppendItem(TQ::LStringWrapper::Create(TQ::StringT<>(std::to_string(i).c_str())));
        mChanges = SpyNotificationClient::Create();
        mChanges->RegisterForNotification(RCPtr<TQ::LNotificationDistributor>(mList),
                                          TQ::CheckedListBoxNotifications::kItemCheckChange);
    }

    RCPtr<TQ::LButton> Box(unsigned long row) const
    {
        return mList->GetCheckedListBoxItemControlAt(row)->GetCheckBox();
    }

    unsigned long Recount() const
    {
        unsigned long count = 0;
        for (unsigned long i = 0; i < mList->GetItemCount(); ++i)
            count += mList->IsChecked(i) ? 1 : 0;
        return count;
    }

    // Every row's check box shows its item's check, and only rows with an item show one.
    void ExpectRowsMatchStates(int step) const
    {
        for (unsigned long row = 0; row < mList->GetItemControlCount(); ++row) {
            unsigned long const item = mList->GetTopLineIndex() + row;
            ASSERT_EQ(Box(row)->GetValue() >= 0.5, mList->IsChecked(item)) << "step " << step << " row " << row;
            ASSERT_EQ(Box(row)->IsVisible(LControl::kScopeSelf), item < mList->GetItemCount())
                << "step " << step << " row " << row;
        }
    }

    RCPtr<LCheckedListBox> mList;
    RCPtr<SpyNotificationClient> mChanges;
};

TEST_F(CheckedListBoxTest, ChecksSetByTheProgramCountOnceAndSendNothing)
{
    EXPECT_FALSE(mList->IsChecked(20));
    mList->SetChecked(20, true);
    EXPECT_EQ(mList->GetCheckedItemCount(), 0u);
    mList->SetChecked(1, true);
    mList->SetChecked(1, true);
    EXPECT_EQ(mList->GetCheckedItemCount(), 1u);
    EXPECT_TRUE(mList->AreAnyItemsChecked());
    EXPECT_EQ(Box(1)->GetValue(), 1.0);
    EXPECT_TRUE(mChanges->received.empty());
    mList->RemoveItem(1);
    EXPECT_EQ(mList->GetCheckedItemCount(), 0u);
    mList->SetChecked(3, true);
    EXPECT_EQ(mList->SetItemCount(0), 0);
    EXPECT_EQ(mList->GetCheckedItemCount(), 0u);
}

TEST_F(CheckedListBoxTest, AUsersToggleChecksSelectsThatItemOnlyAndTellsTheClients)
{
    mList->SetSelected(4, 6, true);  // all shown: the top line stays 0
    Box(2)->SetValue(1.0);
    EXPECT_TRUE(mList->IsChecked(2));
    EXPECT_EQ(mList->GetCheckedItemCount(), 1u);
    EXPECT_EQ(mList->GetSelectedIndices(), (std::vector<unsigned long>{2}));
    ASSERT_EQ(mChanges->received.size(), 1u);
    auto const* record = dynamic_cast<TQ::LIndexedDataWithValueParam const*>(mChanges->received[0].data.Get());
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->GetIndex(), 2);
    EXPECT_EQ(record->GetValue(), 1.0);
    Box(2)->SetValue(0.0);
    EXPECT_FALSE(mList->IsChecked(2));
    EXPECT_EQ(mList->GetCheckedItemCount(), 0u);
    ASSERT_EQ(mChanges->received.size(), 2u);
    record = dynamic_cast<TQ::LIndexedDataWithValueParam const*>(mChanges->received[1].data.Get());
    EXPECT_EQ(record->GetValue(), 0.0);
}

TEST_F(CheckedListBoxTest, RelabellingRowsIsNoUsersChangeAndRowsPastTheEndHideTheirBox)
{
    mList->SetChecked(1, true);
    mList->ScrollToLine(1, TQ::LScrollbar::kVertical);
    EXPECT_EQ(Box(0)->GetValue(), 1.0);
    EXPECT_EQ(Box(1)->GetValue(), 0.0);
    EXPECT_TRUE(mChanges->received.empty());
    EXPECT_EQ(mList->GetCheckedItemCount(), 1u);
    mList->ScrollToLine(0, TQ::LScrollbar::kVertical);
    mList->SetItemCount(3);
    ExpectRowsMatchStates(0);
    EXPECT_FALSE(Box(3)->IsVisible(LControl::kScopeSelf));
}

TEST_F(CheckedListBoxTest, TheCheckedCountMatchesARecountAfterEveryOperation)
{
    std::mt19937 random(140);
    for (int step = 0; step < 400; ++step) {
        unsigned long const count = mList->GetItemCount();
        unsigned long const index = count == 0 ? 0 : random() % count;
        switch (random() % 8) {
        case 0: mList->InsertItem(count == 0 ? 0 : random() % (count + 1), TQ::LStringWrapper::Create("x")); break;
        case 1: mList->RemoveItem(index); break;
        case 2: mList->SetChecked(index, random() % 2 != 0); break;
        case 3: mList->SwapItemStates(index, count == 0 ? 0 : random() % count); break;
        case 4: mList->SetItemCount(random() % 25); break;
        case 5: mList->ScrollToLine(static_cast<long>(random() % 5), TQ::LScrollbar::kVertical); break;
        default: {
            unsigned long const row = random() % mList->GetItemControlCount();
            if (Box(row)->IsVisible(LControl::kScopeSelf))
                Box(row)->SetValue((random() % 2) * 1.0);  // a user's toggle
            break;
        }
        }
        ASSERT_EQ(mList->GetCheckedItemCount(), Recount()) << "step " << step;
        ExpectRowsMatchStates(step);
    }
}

}  // namespace
}  // namespace TQTest
