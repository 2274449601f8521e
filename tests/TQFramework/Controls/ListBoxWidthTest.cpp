// The widest item's width as items come, go and change, and as the rows' font changes, against
// a measure of every item made anew; and that losing the widest item measures no other item.
// Plain, checked and fixed-row lists keep their widths alike.
#include <functional>
#include <string>
#include <vector>

#include "TQFramework/ControlBase/SkinDescriptor.h"
#include "TQFramework/Controls/ListBox.h"
#include "TQFramework/Renderer/Font.h"
#include "TQFramework/Utilities/Storage/RefCountedString.h"
#include "tests/TQFramework/Controls/ListBoxFixture.h"

namespace TQTest {
namespace {

using TQ::LControl;
using TQ::LListBox;
using TQ::RCPtr;
using TQ::StringT;

// Every character as wide as the font's size, so that a new font changes every width.
class FontSizedMeasurer : public MeasuringFake {
public:
    TQ::RectT<float> GetTextBoundingBox(StringT<> const& text, TQ::ConstRCPtr<TQ::LFont> const& font) const override
    {
        ++boundingBoxCalls;
        float const advance = !font ? 0.0f : font->GetSize();
        return TQ::RectT<float>(0.0f, -12.0f, advance * static_cast<float>(text.GetLength()), 15.0f);
    }
};

enum class ListKind { Plain, Checked, Fixed };

constexpr float kResizedFont = 15.0f;
constexpr float kLargerFont = 20.0f;
constexpr char const kLargerFontList[] = "largerFontList";

// The rows (the template, or each fixed row) take the list's font, so that a font given to the
// list reaches them.
std::string FollowingTheListsFont(std::string rows)
{
    std::string const following = "FontInheritsFromParent=\"True\" ";
    for (char const* name : {"Name=\"templateItem\"", "Name=\"item"})
        for (std::size_t at = rows.find(name); at != std::string::npos; at = rows.find(name, at + following.size() + 1))
            rows.insert(at, following);
    return rows;
}

std::string Rows(ListKind kind)
{
    switch (kind) {
    case ListKind::Checked: return FollowingTheListsFont(CheckedTemplateRow());
    case ListKind::Fixed: return FollowingTheListsFont(FixedRow(1, 0) + FixedRow(2, 20) + FixedRow(3, 40));
    default: return FollowingTheListsFont(TemplateRow());
    }
}

char const* ListClass(ListKind kind)
{
    return kind == ListKind::Checked ? "Framework.CheckedListBox" : "Framework.ListBox";
}

// The same list as a skin of its own with a 20-point font: the skin a list is re-skinned with.
std::string LargerFontList(ListKind kind)
{
    return std::string("<SubControl Class=\"") + ListClass(kind) + "\" Name=\"" + kLargerFontList + "\" FontSize=\"" +
           std::to_string(static_cast<int>(kLargerFont)) +
           R"(" XSizeToControl="Self" XSizeAbs="200" YSizeToControl="Self" YSizeAbs="100">
               <Skin Name="list" LookList="three"/>)" +
           ScrollViewBarsSkin(kListParts) + Rows(kind) + "</SubControl>";
}

std::string Text(std::size_t length)
{
    return std::string(length, 'm');
}

class ListBoxWidthTest : public ListBoxTest, public ::testing::WithParamInterface<ListKind> {
protected:
    void SetUp() override
    {
        mMeasurer = RCPtr<MeasuringFake>(new FontSizedMeasurer);
        ListBoxTest::SetUp();
    }

    RCPtr<LListBox> MakeKindOfList()
    {
        LoadSkin(Screen(Rows(GetParam()), ListClass(GetParam())) + LargerFontList(GetParam()));
        RCPtr<LControl> const screen = CreateTop("screen");
        return !screen ? RCPtr<LListBox>() : As<LListBox>(screen->GetChild("list"));
    }

    // What a measure of every item made now finds: each character as wide as the rows' font.
    static int Anew(LListBox const& list)
    {
        RCPtr<TQ::LListBoxItem> const first = list.GetListBoxItemControlAt(0);
        return !first ? 0 : WidestMeasuredAnew(list, first->GetFont()->GetSize());
    }
};

// Indices count from the first item the case adds (a fixed-row list starts with its rows' items).
struct Step {
    std::string what;
    std::function<void(LListBox&, unsigned long first)> act;
    // Whether the list finds its widest width again here. A replaced item state and a font
    // alone leave the widest width as it was until the next change that measures.
    bool measures = true;
};

Step Add(std::size_t length)
{
    return {"add " + std::to_string(length), [length](LListBox& list, unsigned long) {
                list.AppendItem(TQ::LStringWrapper::Create(StringT<>(Text(length).c_str())));
            }};
}

Step InsertAt(unsigned long index, std::size_t length)
{
    return {"insert " + std::to_string(length) + " at " + std::to_string(index),
            [=](LListBox& list, unsigned long first) {
                list.InsertItem(first + index, TQ::LStringWrapper::Create(StringT<>(Text(length).c_str())));
            }};
}

Step Remove(unsigned long index)
{
    return {"remove " + std::to_string(index),
            [index](LListBox& list, unsigned long first) { list.RemoveItem(first + index); }};
}

Step SetText(unsigned long index, std::size_t length)
{
    return {
        "text of " + std::to_string(index) + " to " + std::to_string(length),
        [=](LListBox& list, unsigned long first) { list.SetItemData(first + index, StringT<>(Text(length).c_str())); }};
}

Step ReplaceState(unsigned long index, std::size_t length)
{
    return {"state of " + std::to_string(index) + " with " + std::to_string(length),
            [=](LListBox& list, unsigned long first) {
                list.SetListBoxItemState(first + index, TQ::LStringWrapper::Create(StringT<>(Text(length).c_str())),
                                         0.0, false, false);
            },
            false};
}

Step Swap(unsigned long a, unsigned long b)
{
    return {"swap " + std::to_string(a) + " " + std::to_string(b),
            [=](LListBox& list, unsigned long first) { list.SwapItemStates(first + a, first + b); }};
}

Step ClearAll()
{
    return {"clear", [](LListBox& list, unsigned long) { list.Clear(); }};
}

Step Count(unsigned long count)
{
    return {"count " + std::to_string(count),
            [count](LListBox& list, unsigned long first) { list.SetItemCount(first + count); }};
}

Step ResizeFont()
{
    return {"font",
            [](LListBox& list, unsigned long) {
                list.SetFont(StringT<>(), kResizedFont, TQ::LSkinDescriptor::kFontStyleNotGiven, false);
                ASSERT_EQ(list.GetListBoxItemControlAt(0)->GetFont()->GetSize(), kResizedFont);
            },
            false};
}

TEST_P(ListBoxWidthTest, TheWidestWidthIsWhatMeasuringEveryItemAnewFinds)
{
    struct Case {
        char const* name;
        std::vector<Step> steps;
        // A re-skin leaves a fixed-row list without rows (the skin removes them from the tree,
        // and their entries go with them), every width 0: only template lists are re-skinned.
        bool templateOnly = false;
    };
    Step const reskin{"re-skin", [this](LListBox& list, unsigned long) {
                          ASSERT_EQ(list.SetSkin(mFactory->GetControlDescriptor(kLargerFontList)), TQ::Result::OK);
                          ASSERT_EQ(list.GetListBoxItemControlAt(0)->GetFont()->GetSize(), kLargerFont);
                      }};
    Case const cases[] = {
        {"items of various widths", {Add(3), Add(8), Add(5), InsertAt(0, 10), Add(1)}},
        {"the widest removed", {Add(3), Add(8), Add(5), Remove(1), Remove(1), Remove(0)}},
        {"one of two equally widest removed", {Add(8), Add(3), Add(8), Remove(0), Remove(1)}},
        {"the widest made shorter", {Add(3), Add(8), Add(5), SetText(1, 1), SetText(2, 2)}},
        {"the widest made longer", {Add(3), Add(8), Add(5), SetText(1, 12), Remove(1)}},
        {"another made the widest", {Add(3), Add(8), Add(5), SetText(0, 9), Remove(0)}},
        {"an item inserted before the widest", {Add(2), Add(6), Add(4), InsertAt(1, 9), Remove(3), Remove(1)}},
        {"cleared and filled again", {Add(3), Add(8), ClearAll(), Add(2), Add(4)}},
        {"the count set", {Add(3), Add(8), Add(5), Count(5), Count(1), Add(2), Remove(0)}},
        {"a replaced state", {Add(4), Add(8), Add(2), ReplaceState(1, 1), SetText(0, 16), Remove(0)}},
        {"swapped states", {Add(1), Add(8), Add(2), Swap(0, 1), Remove(0)}},
        {"re-skinned with a larger font", {Add(3), Add(8), Add(5), reskin, Remove(1), Add(6), SetText(2, 1)}, true},
        {"a font given to the list", {Add(3), Add(8), Add(5), ResizeFont(), Add(12), Remove(3), SetText(1, 1)}},
    };
    for (Case const& c : cases) {
        if (c.templateOnly && GetParam() == ListKind::Fixed)
            continue;
        RCPtr<LListBox> const list = MakeKindOfList();
        ASSERT_TRUE(!!list);
        unsigned long const first = list->GetItemCount();
        for (Step const& step : c.steps) {
            step.act(*list, first);
            if (step.measures) {
                EXPECT_EQ(list->GetMaxItemWidth(), Anew(*list)) << c.name << ": " << step.what;
            }
        }
    }
}

// Emptying a long list item by item, or renaming its widest items, measures only the items it
// changes: the others' widths are known.
TEST_P(ListBoxWidthTest, LosingTheWidestItemMeasuresNoOtherItem)
{
    struct Case {
        char const* name;
        bool twoWidest;  // the item after the widest as wide
        Step change;
        unsigned most;  // measurements allowed
    };
    constexpr unsigned long kWidest = 17;
    Case const cases[] = {
        {"removing the widest", false, Remove(kWidest), 0},
        {"removing one of two equally widest", true, Remove(kWidest + 1), 0},
        {"making the widest shorter", false, SetText(kWidest, 1), 1},
        {"making the widest longer", false, SetText(kWidest, 30), 1},
    };
    for (Case const& c : cases) {
        RCPtr<LListBox> const list = MakeKindOfList();
        ASSERT_TRUE(!!list);
        list->Clear();
        for (unsigned long i = 0; i < 40; ++i) {
            bool const widest = i == kWidest || (c.twoWidest && i == kWidest + 1);
            list->AppendItem(TQ::LStringWrapper::Create(StringT<>(Text(widest ? 20 : 1 + i % 9).c_str())));
        }
        unsigned const before = mMeasurer->boundingBoxCalls;
        c.change.act(*list, 0);
        EXPECT_LE(mMeasurer->boundingBoxCalls - before, c.most) << c.name;
        EXPECT_EQ(list->GetMaxItemWidth(), Anew(*list)) << c.name;
    }
}

INSTANTIATE_TEST_SUITE_P(ListKinds, ListBoxWidthTest,
                         ::testing::Values(ListKind::Plain, ListKind::Checked, ListKind::Fixed),
                         [](::testing::TestParamInfo<ListKind> const& info) {
                             switch (info.param) {
                             case ListKind::Checked: return std::string("Checked");
                             case ListKind::Fixed: return std::string("FixedRows");
                             default: return std::string("Plain");
                             }
                         });

}  // namespace
}  // namespace TQTest
