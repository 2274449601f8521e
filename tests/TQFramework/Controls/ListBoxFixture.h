// The list-box tests' small skins (a list 200 by 100 at (10, 10) of a screen, with both bars,
// and template or fixed rows) and their fixture, with the mouse as the platform window reports it.
#pragma once

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "TQFramework/ControlBase/RootWindow.h"
#include "TQFramework/Controls/ListBox.h"
#include "TQFramework/Utilities/Storage/RefCountedString.h"
#include "tests/TQFramework/Controls/ControlsFixture.h"
#include "tests/TQFramework/Controls/ScrollSkins.h"
#include "tests/support/SpyNotificationClient.h"

namespace TQTest {

using TQ::LListBox;
using TQ::RCPtr;
using TQ::StringT;
using TQ::Testing::SpyNotificationClient;

inline ScrollPartClasses const kListParts{"Test.Part", "Test.Part"};

// A row template 14 px high as wide as the list's client area, with the fourteen looks.
inline std::string TemplateRow(int height = 14)
{
    return R"(<SubControl Class="Framework.OverlayButton" Name="templateItem" XSizeToControl="Client" XSizeRel="1"
                          XSizeAbs="0" YSizeToControl="Self" YSizeAbs=")" +
           std::to_string(height) + "\"" + kClip + R"(><Skin Name="row" LookList="fourteen"/></SubControl>)";
}

// A checked row template as wide as the list's client area, with a "checkBox" button as
// high as the row at its left; the fourteen looks.
inline std::string CheckedTemplateRow(int height = 14)
{
    std::string const h = std::to_string(height);
    return R"(<SubControl Class="Framework.CheckedListBoxItem" Name="templateItem" XSizeToControl="Client" XSizeRel="1"
                          XSizeAbs="0" YSizeToControl="Self" YSizeAbs=")" +
           h + "\"" + kClip + R"(><Skin Name="row" LookList="fourteen"/>
              <SubControl Class="Framework.Button" Name="checkBox" XSizeToControl="Self" XSizeAbs=")" +
           h + R"(" YSizeToControl="Self" YSizeAbs=")" + h +
           R"("><Skin Name="box" LookList="fourteen"/></SubControl></SubControl>)";
}

// A fixed row "item<n>" at y.
inline std::string FixedRow(int n, int y)
{
    return "<SubControl Class=\"Framework.ListBoxItem\" Name=\"item" + std::to_string(n) + "\" YPositionAbs=\"" +
           std::to_string(y) + R"(" XSizeToControl="Self" XSizeAbs="150" YSizeToControl="Self" YSizeAbs="20")" +
           kClip + R"(><Skin Name="row" LookList="fourteen"/></SubControl>)";
}

// A list 200 by 100 at (10, 10) of a screen, with the corner and both bars.
inline std::string Screen(std::string const& rows, char const* listClass = "Framework.ListBox")
{
    return std::string(R"(<SubControl Class="Test.Screen" Name="screen" XPositionToControl="Screen" YPositionToControl="Screen"
                          XSizeToControl="Self" XSizeAbs="600" YSizeToControl="Self" YSizeAbs="400">
                <Skin Name="screen" LookList="one"/>
                <SubControl Class=")") +
           listClass + R"(" Name="list" XPositionAbs="10" YPositionAbs="10" XSizeToControl="Self" XSizeAbs="200"
                            YSizeToControl="Self" YSizeAbs="100"><Skin Name="list" LookList="three"/>)" +
           ScrollViewBarsSkin(kListParts) + rows + "</SubControl></SubControl>";
}

class ListBoxTest : public ControlsFixture {
protected:
    void SetUp() override
    {
        ControlsFixture::SetUp();
        TestControl::Register(*mFactory, {"Test.Screen", "Test.Part"});
    }

    RCPtr<LListBox> MakeList(std::string const& rows, std::vector<TQ::Testing::TestString> const& strings = {})
    {
        LoadSkin(Screen(rows));
        if (!strings.empty())
            LoadStrings({{"Test.Screen|list", strings}});
        RCPtr<TQ::LControl> const screen = CreateTop("screen");
        return !screen ? RCPtr<LListBox>() : As<LListBox>(screen->GetChild("list"));
    }

    static void Fill(RCPtr<LListBox> const& list, unsigned long count)
    {
        for (unsigned long i = 0; i < count; ++i)
            list->AppendItem(TQ::LStringWrapper::Create(StringT<>("Item ") + StringT<>(std::to_string(i).c_str())));
    }

    static std::vector<std::string> RowTexts(RCPtr<LListBox> const& list)
    {
        std::vector<std::string> texts;
        for (unsigned long row = 0; row < list->GetItemControlCount(); ++row)
            texts.push_back(list->GetListBoxItemControlAt(row)->GetControlText().Narrow());
        return texts;
    }

    static std::vector<unsigned long> Selected(RCPtr<LListBox> const& list) { return list->GetSelectedIndices(); }

    // The widest item's width found by measuring every item's text anew, as wide as `advance`
    // per character beside the item base width and rounded as the list rounds; 0 without items.
    static int WidestMeasuredAnew(LListBox const& list, double advance)
    {
        int widest = 0;
        for (unsigned long i = 0; i < list.GetItemCount(); ++i) {
            double const text = advance * static_cast<double>(list.GetItemString(i).GetLength());
            widest = std::max(widest, static_cast<int>(std::trunc(list.GetItemBaseWidth() + text + 0.5)));
        }
        return widest;
    }

    RCPtr<SpyNotificationClient> Spy(RCPtr<LListBox> const& list, char const* id)
    {
        RCPtr<SpyNotificationClient> const spy = SpyNotificationClient::Create();
        spy->RegisterForNotification(RCPtr<TQ::LNotificationDistributor>(list), id);
        mSpies.push_back(spy);
        return spy;
    }

    // The platform window's reports at a window point; the button state is what it is after the
    // event, and a press away from the last position comes with a move first.
    void Move(TQ::PointT<long> const& point)
    {
        mWindow->mouse = point;
        mWindow->GetRootWindow()->OnMouseMove(point, 0);
    }
    void Press(TQ::PointT<long> const& point, TQ::MouseType type = TQ::MouseTypePress)
    {
        Move(point);
        mWindow->buttons |= TQ::MouseButtons::Left;
        mWindow->GetRootWindow()->OnMouseButton(type, TQ::MouseButtons::Left, 0, point);
    }
    void Release(TQ::PointT<long> const& point)
    {
        mWindow->mouse = point;
        mWindow->buttons &= ~TQ::MouseButtons::Left;
        mWindow->GetRootWindow()->OnMouseButton(TQ::MouseTypeRelease, TQ::MouseButtons::Left, 0, point);
    }
    // The window point inside the row, `dx` and `dy` from its top left corner.
    static TQ::PointT<long> InRow(RCPtr<LListBox> const& list, unsigned long row, long dx = 5, long dy = 5)
    {
        TQ::PointT<double> const at = list->GetListBoxItemControlAt(row)->GetPositionRootCoordinates();
        return TQ::PointT<long>(std::lround(at.x) + dx, std::lround(at.y) + dy);
    }

    std::vector<RCPtr<SpyNotificationClient>> mSpies;
};

}  // namespace TQTest
