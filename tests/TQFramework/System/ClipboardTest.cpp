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
#include "tests/support/SystemClipboard.h"

namespace TQTest {
namespace {

using TQ::EditOperation;
using TQ::LClipboard;
using TQ::LControl;
using TQ::RCPtr;
using TQ::RectT;
using TQ::StringT;
namespace Result = TQ::Result;

// The class name is registered with the factory in SetUp and used by Field, so both must name the
// same class.
char const* const kEditFieldClass = "Test.EditField";

// Wraps a C string in the ref-counted string object that the clipboard holds and EditField copies.
RCPtr<TQ::LRefCountedObject> Text(char const* text)
{
    return RCPtr<TQ::LRefCountedObject>(TQ::LStringWrapper::Create(StringT<>(text)));
}

// A null or non-text object reads as "(not text)", so a comparison fails with a readable value
// instead of dereferencing null.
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

    // Text that copy and cut place on the clipboard; cut and delete empty it.
    std::string selection = "selected";
    // The last text read from the clipboard by a paste.
    std::string pasted;
    // When set, CanEdit answers false for every operation.
    bool refuses = false;
    // When set, GetEditTarget returns this control instead of the base class's choice.
    RCPtr<LControl> namedTarget;
    // Mutable so the const CanEdit can record calls; entries hold the numeric operation, which the
    // tests expect as 2 for copy and 0 for delete.
    mutable std::vector<std::string> asked;

    // Reference dynamic_cast throws std::bad_cast if the control is not an EditField, rather than
    // returning null.
    static EditField& Of(RCPtr<LControl> const& control) { return dynamic_cast<EditField&>(*control); }

    bool IsEditTarget() const override { return true; }
    RCPtr<LControl> GetEditTarget() override { return !!namedTarget ? namedTarget : LControl::GetEditTarget(); }
    bool CanEdit(EditOperation operation) const override
    {
        asked.push_back("CanEdit " + std::to_string(operation));
        return !refuses;
    }
    TQ::TQResult PerformEdit(EditOperation operation) override
    {
        asked.push_back("PerformEdit " + std::to_string(operation));
        // Reaches the clipboard through the global application, as the control library's text box
        // does, so the test sees the same object as mClipboard.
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
        EmptySystemClipboard();
        // Registration comes before OpenWindow, whose Field descriptors name this class.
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

    // The descriptor takes a layout and is made focusable so the field can hold the keyboard
    // focus.
    static RCPtr<TQ::LControlDescriptor> Field(char const* name)
    {
        RCPtr<TQ::LControlDescriptor> const field =
            TQ::LControlDescriptor::Create(kEditFieldClass, name, RCPtr<TQ::LControlDescriptor>());
        field->SetLayout(TQ::LLayoutDescriptor::Create());
        return Focusable(field);
    }
    static RCPtr<TQ::LControlDescriptor> Focusable(RCPtr<TQ::LControlDescriptor> const& descriptor)
    {
        // Setting NOT_FOCUSABLE to false makes the control focusable.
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
        // A fatal assertion inside a helper returns only from the helper, so the calling test
        // continues after a failed focus.
        ASSERT_EQ(control->GetRootWindow()->GetFocusedControl().Get(), control.Get());
    }

    void Post(char const* id) const
    {
        // The broadcast is queued and delivered at the application's next periodic tick, as
        // APostedCopyRequestCopiesTheFocusedFieldsSelectionAtTheNextTick checks.
        mApp->GetDefaultNotificationCenter()->PostForBroadcast(id, RCPtr<TQ::LRefCountedObject>());
    }

    RCPtr<LClipboard> mClipboard;
    std::unique_ptr<FakeWindowServices> mHost;
};

TEST_F(Clipboard, TheApplicationCreatesItAndStartUpConnectsIt)
{
    ASSERT_TRUE(!!mClipboard);
    // The application creates the clipboard uninitialised and empty; RunApplicationStartup
    // initializes it, and RunApplicationTerminate releases the application's reference.
    EXPECT_FALSE(mClipboard->IsInitialized());
    EXPECT_TRUE(!mClipboard->GetObject());

    EXPECT_EQ(mApp->RunApplicationStartup(), Result::OK);
    EXPECT_TRUE(mClipboard->IsInitialized());

    EXPECT_EQ(mApp->RunApplicationTerminate(), Result::OK);
    EXPECT_TRUE(!mApp->GetTheClipboard());
}

TEST_F(Clipboard, WithoutAnApplicationInitializeFailsAndLeavesItUninitialised)
{
    // The window host is dropped before the application is set to null, so no window outlives the
    // application it belongs to.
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

TEST_F(Clipboard, BeforeInitializeAnEditRequestIsIgnored)
{
    Focus(Child(*mHost, "field"));
    TQ::LNotificationDistributor::SendSynchronous(RCPtr<TQ::LNotificationReceiver>(mClipboard),
                                                  LClipboard::kEditCopyRequestID, RCPtr<TQ::LRefCountedObject>());
    // Neither the direct send nor a posted request delivered at the tick reaches the field before
    // Initialize.
    Post(LClipboard::kEditCopyRequestID);
    mApp->PerformPeriodicOperations(true);

    EXPECT_TRUE(FieldOf(*mHost, "field").asked.empty());
    EXPECT_TRUE(!mClipboard->GetObject());
}

TEST_F(Clipboard, APostedCopyRequestCopiesTheFocusedFieldsSelectionAtTheNextTick)
{
    ASSERT_EQ(mClipboard->Initialize(), Result::OK);
    Focus(Child(*mHost, "field"));
    FieldOf(*mHost, "field").selection = "Ravik";

    Post(LClipboard::kEditCopyRequestID);
    // After the tick the field is first asked whether it can copy, then told to copy, and the
    // untouched other field shows only the focused one was reached.
    EXPECT_TRUE(!mClipboard->GetObject());  // queued until the tick
    mApp->PerformPeriodicOperations(true);

    EXPECT_EQ(FieldOf(*mHost, "field").asked, (std::vector<std::string>{"CanEdit 2", "PerformEdit 2"}));
    EXPECT_EQ(TextOf(mClipboard->GetObject()), "Ravik");
    EXPECT_TRUE(FieldOf(*mHost, "other").asked.empty());
}

TEST_F(Clipboard, EachEditRequestReachesTheTargetAsItsOperation)
{
    struct Case {
        char const* id;
        EditOperation operation;
    };
    static Case const kCases[] = {
        {LClipboard::kEditCutRequestID, TQ::EditCut},
        {LClipboard::kEditCopyRequestID, TQ::EditCopy},
        {LClipboard::kEditPasteRequestID, TQ::EditPaste},
        {LClipboard::kEditDeleteRequestID, TQ::EditDelete},
    };
    ASSERT_EQ(mClipboard->Initialize(), Result::OK);
    Focus(Child(*mHost, "field"));
    EditField& field = FieldOf(*mHost, "field");
    for (Case const& c : kCases) {
        SCOPED_TRACE(c.id);
        // Cleared each time so every case checks only the calls its own request caused.
        field.asked.clear();
        Post(c.id);
        mApp->PerformPeriodicOperations(true);
        std::string const operation = std::to_string(c.operation);
        EXPECT_EQ(field.asked, (std::vector<std::string>{"CanEdit " + operation, "PerformEdit " + operation}));
    }
}

TEST_F(Clipboard, CutThenPasteMovesTheTextThroughTheHeldObject)
{
    ASSERT_EQ(mClipboard->Initialize(), Result::OK);
    Focus(Child(*mHost, "field"));
    FieldOf(*mHost, "field").selection = "moved";
    // Called directly, without a notification: the router passes on the target's result of 7, and
    // the cut empties the field's selection.
    EXPECT_EQ(mClipboard->PerformEdit(TQ::EditCut), 7);
    EXPECT_EQ(FieldOf(*mHost, "field").selection, "");

    // Moving the focus switches the target, so the paste reaches the other field and reads the
    // text the cut left on the clipboard.
    Focus(Child(*mHost, "other"));
    EXPECT_TRUE(mClipboard->CanEdit(TQ::EditPaste));
    EXPECT_EQ(mClipboard->PerformEdit(TQ::EditPaste), 7);
    EXPECT_EQ(FieldOf(*mHost, "other").pasted, "moved");
}

TEST_F(Clipboard, WithoutActiveWindowFocusOrEditTargetNothingIsDone)
{
    EditField& field = FieldOf(*mHost, "field");
    // The focused control is no edit target and has none above it.
    Focus(Child(*mHost, "plain"));
    // The router answers 1 when it finds no edit target, which the target's 7 is kept apart from.
    EXPECT_FALSE(mClipboard->CanEdit(TQ::EditCopy));
    EXPECT_EQ(mClipboard->PerformEdit(TQ::EditCopy), 1);

    // No control has the focus.
    mHost->GetRootWindow()->GetRootControl()->RemoveFocus();
    ASSERT_TRUE(!mHost->GetRootWindow()->GetFocusedControl());
    EXPECT_FALSE(mClipboard->CanEdit(TQ::EditCopy));
    EXPECT_EQ(mClipboard->PerformEdit(TQ::EditCopy), 1);

    // The focused field is in a window that is not active.
    Focus(Child(*mHost, "field"));
    // The field keeps its focus, but an inactive window is passed over, so the field is never
    // asked and the clipboard stays empty.
    mHost->active = false;
    field.asked.clear();
    EXPECT_FALSE(mClipboard->CanEdit(TQ::EditCopy));
    EXPECT_EQ(mClipboard->PerformEdit(TQ::EditCopy), 1);
    EXPECT_TRUE(field.asked.empty());
    EXPECT_TRUE(!mClipboard->GetObject());
}

TEST_F(Clipboard, ATargetThatCannotDoTheOperationIsNotAskedToDoIt)
{
    // No Initialize here: direct CanEdit and PerformEdit calls work without it, unlike the
    // notification path.
    Focus(Child(*mHost, "field"));
    FieldOf(*mHost, "field").refuses = true;
    EXPECT_FALSE(mClipboard->CanEdit(TQ::EditDelete));
    EXPECT_EQ(mClipboard->PerformEdit(TQ::EditDelete), 1);
    // Delete is operation 0; PerformEdit asks CanEdit first and stops at its refusal, so CanEdit
    // is called twice and PerformEdit never.
    EXPECT_EQ(FieldOf(*mHost, "field").asked, (std::vector<std::string>{"CanEdit 0", "CanEdit 0"}));
}

TEST_F(Clipboard, AnEditTargetThatIsNoEditTargetIsNotAskedCanEdit)
{
    // The focused field names a plain control as its edit target.
    RCPtr<LControl> const plain = Child(*mHost, "plain");
    FieldOf(*mHost, "field").namedTarget = plain;
    Focus(Child(*mHost, "field"));
    TestControl::SharedLog().clear();

    // The named plain control is no edit target, so it is never asked CanEdit, and the focused
    // field is skipped because it handed its role to that control.
    EXPECT_FALSE(mClipboard->CanEdit(TQ::EditCopy));
    EXPECT_EQ(mClipboard->PerformEdit(TQ::EditCopy), 1);
    EXPECT_TRUE(FieldOf(*mHost, "field").asked.empty());

    // Named as target, another field is asked in the focused one's place.
    FieldOf(*mHost, "field").namedTarget = Child(*mHost, "other");
    // Only the named field is asked, once, with operation 2 for copy.
    EXPECT_TRUE(mClipboard->CanEdit(TQ::EditCopy));
    EXPECT_EQ(FieldOf(*mHost, "other").asked, (std::vector<std::string>{"CanEdit 2"}));
    EXPECT_TRUE(FieldOf(*mHost, "field").asked.empty());
}

TEST_F(Clipboard, TheActiveWindowsFocusedControlIsTheOneAsked)
{
    std::unique_ptr<FakeWindowServices> const second = OpenWindow();
    Focus(Child(*mHost, "field"));
    Focus(Child(*second, "other"));

    // With the second window inactive, the first window's focused field is asked.
    second->active = false;
    EXPECT_TRUE(mClipboard->CanEdit(TQ::EditCopy));
    EXPECT_EQ(FieldOf(*mHost, "field").asked.size(), 1u);
    EXPECT_TRUE(FieldOf(*second, "other").asked.empty());

    // Both active: the later window counts.
    second->active = true;
    // With both windows active the one opened later is asked, and the first field's count stays at
    // 1.
    EXPECT_TRUE(mClipboard->CanEdit(TQ::EditCopy));
    EXPECT_EQ(FieldOf(*mHost, "field").asked.size(), 1u);
    EXPECT_EQ(FieldOf(*second, "other").asked.size(), 1u);
}

TEST_F(Clipboard, TheHeldObjectIsReplacedAndANullObjectEmptiesIt)
{
    RCPtr<TQ::LRefCountedObject> const first = Text("one");
    EXPECT_EQ(mClipboard->SetObject(first), Result::OK);
    EXPECT_EQ(mClipboard->GetObject().Get(), first.Get());

    EXPECT_EQ(mClipboard->SetObject(Text("two")), Result::OK);
    EXPECT_EQ(TextOf(mClipboard->GetObject()), "two");

    // Setting a null object empties the clipboard rather than failing.
    EXPECT_EQ(mClipboard->SetObject(RCPtr<TQ::LRefCountedObject>()), Result::OK);
    EXPECT_TRUE(!mClipboard->GetObject());
}

}  // namespace
}  // namespace TQTest
