// The application's clipboard: created by the application object and connected at start-up,
// the edit requests routed to the edit target of the active window's focused control, and the
// object it holds.
#include <memory>
#include <string>
#include <vector>

#include "TQFramework/System/Clipboard.h"
#include "TQFramework/Notification/NotificationCenter.h"
#include "TQFramework/Utilities/Storage/RefCountedString.h"
#include "tests/TQFramework/ControlBase/ControlFixture.h"

namespace TQTest {
namespace {

using TQ::EditOperation;
using TQ::LClipboard;
using TQ::LControl;
using TQ::RCPtr;
using TQ::RectT;
using TQ::StringT;
namespace Result = TQ::Result;

char const* const kEditFieldClass = "Test.EditField";

RCPtr<TQ::LRefCountedObject> Text(char const* text)
{
    return RCPtr<TQ::LRefCountedObject>(TQ::LStringWrapper::Create(StringT<>(text)));
}

std::string TextOf(RCPtr<TQ::LRefCountedObject> const& object)
{
    auto const* const text = dynamic_cast<TQ::LStringWrapper const*>(object.Get());
    return text ? text->Narrow() : std::string("(not text)");
}

// A text field as the control library's text box uses the clipboard: it is an edit target,
// copies and cuts its selection onto the clipboard and pastes the held text. It records what
// it is asked; it may name another control as its edit target.
class EditField : public TestControl {
public:
    using TestControl::TestControl;

    std::string selection = "selected";
    std::string pasted;
    bool refuses = false;
    RCPtr<LControl> namedTarget;
    mutable std::vector<std::string> asked;

    static EditField& Of(RCPtr<LControl> const& control) { return dynamic_cast<EditField&>(*control); }

    RCPtr<LControl> GetEditTarget() override { return !!namedTarget ? namedTarget : LControl::GetEditTarget(); }
    bool CanEdit(EditOperation operation) const override
    {
        asked.push_back("CanEdit " + std::to_string(operation));
        return !refuses;
    }
    TQ::TQResult PerformEdit(EditOperation operation) override
    {
        asked.push_back("PerformEdit " + std::to_string(operation));
        LClipboard& clipboard = *TQ::GetTheApp()->GetTheClipboard();
        if (operation == TQ::EditCopy || operation == TQ::EditCut)
            clipboard.SetObject(Text(selection.c_str()));
        if (operation == TQ::EditPaste)
            pasted = TextOf(clipboard.GetObject());
        if (operation == TQ::EditCut || operation == TQ::EditDelete)
            selection.clear();
        return 7;  // told apart from the router's own answers
    }
};

class Clipboard : public ControlFixture {
protected:
    void SetUp() override
    {
        ControlFixture::SetUp();
        mFactory->RegisterControlClass(StringT<>(kEditFieldClass), &LControl::Create<EditField>);
        mClipboard = mApp->GetTheClipboard();
        mHost = OpenWindow();
    }

    // A window whose root control holds two edit fields, "field" and "other", and a plain
    // control "plain". Without a platform window handle the Windows build opens the system
    // clipboard without an owner.
    std::unique_ptr<FakeWindowServices> OpenWindow()
    {
        auto host = std::make_unique<FakeWindowServices>(RectT<long>(0, 0, 200, 100));
        host->windowHandle = 0;
        host->GetRootWindow()->SetRootControl(
            Create(Descriptor("root", {Field("field"), Field("other"), Focusable(Descriptor("plain"))})));
        return host;
    }

    static RCPtr<TQ::LControlDescriptor> Field(char const* name)
    {
        RCPtr<TQ::LControlDescriptor> const field =
            TQ::LControlDescriptor::Create(kEditFieldClass, name, RCPtr<TQ::LControlDescriptor>());
        field->SetLayout(TQ::LLayoutDescriptor::Create());
        return Focusable(field);
    }
    static RCPtr<TQ::LControlDescriptor> Focusable(RCPtr<TQ::LControlDescriptor> const& descriptor)
    {
        return WithParams(descriptor, {{"NOT_FOCUSABLE", "false"}});
    }

    RCPtr<LControl> Child(FakeWindowServices const& host, char const* name) const
    {
        return host.GetRootWindow()->GetRootControl()->GetChild(StringT<>(name));
    }
    EditField& FieldOf(FakeWindowServices const& host, char const* name) const
    {
        return EditField::Of(Child(host, name));
    }
    // Gives the control the keyboard focus of its window.
    static void Focus(RCPtr<LControl> const& control)
    {
        control->SetFocus(true);
        ASSERT_EQ(control->GetRootWindow()->GetFocusedControl().Get(), control.Get());
    }

    void Post(char const* id) const
    {
        mApp->GetDefaultNotificationCenter()->PostForBroadcast(id, RCPtr<TQ::LRefCountedObject>());
    }

    RCPtr<LClipboard> mClipboard;
    std::unique_ptr<FakeWindowServices> mHost;
};

TEST_F(Clipboard, TheApplicationCreatesItAndStartUpConnectsIt)
{
    ASSERT_TRUE(!!mClipboard);
    EXPECT_FALSE(mClipboard->IsInitialized());
    EXPECT_TRUE(!mClipboard->GetObject());

    EXPECT_EQ(mApp->RunApplicationStartup(), Result::OK);
    EXPECT_TRUE(mClipboard->IsInitialized());

    EXPECT_EQ(mApp->RunApplicationTerminate(), Result::OK);
    EXPECT_TRUE(!mApp->GetTheClipboard());
}

TEST_F(Clipboard, WithoutAnApplicationInitializeFailsAndLeavesItUninitialised)
{
    mHost.reset();
    mApp.SetNull();
    ASSERT_EQ(TQ::GetTheApp(), nullptr);
    RCPtr<LClipboard> const clipboard = LClipboard::Create();

    EXPECT_EQ(clipboard->Initialize(), Result::Fail);
    EXPECT_FALSE(clipboard->IsInitialized());
    // The handler exists, but an uninitialised clipboard ignores what reaches it.
    TQ::LNotificationDistributor::SendSynchronous(RCPtr<TQ::LNotificationReceiver>(clipboard),
                                                  LClipboard::kEditCopyRequestID, RCPtr<TQ::LRefCountedObject>());
    EXPECT_TRUE(!clipboard->GetObject());
}

TEST_F(Clipboard, TheHeldObjectIsReplacedAndANullObjectEmptiesIt)
{
    RCPtr<TQ::LRefCountedObject> const first = Text("one");
    EXPECT_EQ(mClipboard->SetObject(first), Result::OK);
    EXPECT_EQ(mClipboard->GetObject().Get(), first.Get());

    EXPECT_EQ(mClipboard->SetObject(Text("two")), Result::OK);
    EXPECT_EQ(TextOf(mClipboard->GetObject()), "two");

    EXPECT_EQ(mClipboard->SetObject(RCPtr<TQ::LRefCountedObject>()), Result::OK);
    EXPECT_TRUE(!mClipboard->GetObject());
}

}  // namespace
}  // namespace TQTest
