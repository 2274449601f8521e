// The main window as the owner of what the application places on the system clipboard.
#include "TQFramework/System/Clipboard.h"
#include "TQFramework/Utilities/Storage/RefCountedString.h"
#include "tests/TQFramework/Application/WindowFixtureWin.h"

// <windows.h> makes GetObject a macro; the clipboard's operation keeps its own name.
#undef GetObject

namespace TQTest {
namespace {

using TQ::RCPtr;

class OSWindowClipboardTest : public WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        LoadSkin({{"screen", R"(XPositionToControl="Screen" XPositionAbs="40" YPositionToControl="Screen"
                                YPositionAbs="30" XSizeToControl="Self" XSizeAbs="300" YSizeToControl="Self"
                                YSizeAbs="200")"}});
    }
};

TEST_F(OSWindowClipboardTest, TheApplicationLetsGoOfItsObjectWhenTheSystemClipboardIsEmptied)
{
    ASSERT_NE(MakeMainWindow("screen"), nullptr);
    RCPtr<TQ::LClipboard> const& clipboard = mApp->GetTheClipboard();
    ASSERT_TRUE(!!clipboard);
    ASSERT_EQ(clipboard->SetObject(RCPtr<TQ::LRefCountedObject>(TQ::LStringWrapper::Create(TQ::StringT<>("held")))), 0);
    ASSERT_EQ(GetClipboardOwner(), mShell.m_pMainWnd);
    auto heldText = [&clipboard] {
        RCPtr<TQ::LRefCountedObject> const object = clipboard->GetObject();
        auto const* const text = dynamic_cast<TQ::LStringWrapper const*>(object.Get());
        return !object ? std::string("nothing") : text ? text->ToString().Narrow() : std::string("another object");
    };
    EXPECT_EQ(heldText(), "held");
    // Emptied as another program empties it: the system sends the owner WM_DESTROYCLIPBOARD.
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    CloseClipboard();
    EXPECT_EQ(heldText(), "nothing");
}

}  // namespace
}  // namespace TQTest
