#include "TQFramework/System/Clipboard.h"
#include "TQFramework/Utilities/Storage/RefCountedString.h"
#include "tests/TQFramework/Controls/TextBoxFixture.h"
#include "tests/support/SystemClipboard.h"

namespace TQTest {
namespace {

// The application clipboard is the system one in the Windows build; the fake window stands
// for no window of the system, so the clipboard is opened without an owner.
class TextBoxClipboardTest : public TextBoxTest {
protected:
    void SetUp() override
    {
        TextBoxTest::SetUp();
        EmptySystemClipboard();
        mWindow->windowHandle = 0;
    }
};

// ---- Clipboard ----

TEST_F(TextBoxClipboardTest, CutAndPasteRoundTrip)
{
    Focus();
    mField->SetControlText("abcde");
    EXPECT_EQ(mField->PerformEdit(TQ::EditCut), Result::Fail) << "nothing selected";
    mField->SetSelection(3, 4, false);
    EXPECT_TRUE(mField->CanEdit(TQ::EditCut));
    EXPECT_EQ(mField->PerformEdit(TQ::EditCut), Result::OK);
    EXPECT_EQ(State(), "abc caret 3 sel 0+0");
    EXPECT_EQ(mField->PerformEdit(TQ::EditPaste), Result::OK);
    EXPECT_EQ(State(), "abcde caret 5 sel 0+0");
    mField->SetSelection(0, -1, false);
    EXPECT_EQ(mField->PerformEdit(TQ::EditCopy), Result::OK);
    EXPECT_EQ(mField->PerformEdit(TQ::EditDelete), Result::OK);
    EXPECT_EQ(State(), " caret 0 sel 0+0");
    EXPECT_EQ(mField->PerformEdit(TQ::EditPaste), Result::OK);
    EXPECT_EQ(State(), "abcde caret 5 sel 0+0");
}

// Before, pasting skipped the character filter: a digits field took letters and line breaks.
TEST_F(TextBoxClipboardTest, PastedTextGoesThroughTheTypingFilter)
{
    RCPtr<TQ::LClipboard> const clipboard = mApp->GetTheClipboard();
    ASSERT_TRUE(!!clipboard);
    mField->SetCharSet("0123456789", true);
    mField->SetControlText("");
    clipboard->SetObject(TQ::LStringWrapper::Create("12ab\n3"));
    EXPECT_EQ(mField->PerformEdit(TQ::EditPaste), Result::OK);
    EXPECT_EQ(State(), "123 caret 3 sel 0+0");

    clipboard->SetObject(TQ::LStringWrapper::Create("ab\t"));
    mSpy->received.clear();
    EXPECT_EQ(mField->PerformEdit(TQ::EditPaste), Result::Fail) << "nothing left to insert";
    EXPECT_TRUE(mSpy->received.empty());

    mField->SetCharSet("", true);
    clipboard->SetObject(TQ::LStringWrapper::Create("x\ny"));
    EXPECT_EQ(mField->PerformEdit(TQ::EditPaste), Result::OK);
    EXPECT_EQ(Narrow(mField->GetControlText()), "123xy") << "a single line takes no line break";
}

}  // namespace
}  // namespace TQTest
