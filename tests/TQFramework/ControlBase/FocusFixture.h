// The environment of the focus and key tests: trees of test controls installed in the root
// window of a recording platform window, string tables that give controls local hot keys, and
// a log of the focus changes in the order the controls publish them.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "TQFramework/ControlBase/ControlNotifications.h"
#include "TQFramework/System/ConditionsParam.h"
#include "TQFramework/System/KeyParams.h"
#include "tests/TQFramework/ControlBase/ControlFixture.h"
#include "tests/TQFramework/ControlBase/StringTableDocuments.h"

namespace TQTest {

// Records each focus and contains-focus change of the controls it listens to, with the control
// the window held as focused at that moment: "a-focus@a" (a lost the focus while the window
// still named a), "left+contains@" (left now contains it, the window names none).
class FocusLog : public TQ::LNotificationClient {
public:
    static TQ::RCPtr<FocusLog> Create(TQ::RCPtr<TQ::LRootWindow> const& window)
    {
        return TQ::RCPtr<FocusLog>(new FocusLog(window));
    }

    // The control and its whole subtree.
    void Listen(TQ::RCPtr<TQ::LControl> const& control)
    {
        RegisterForNotification(TQ::RCPtr<TQ::LNotificationDistributor>(control.Get()),
                                TQ::ControlNotifications::kHasFocusConditionChange);
        RegisterForNotification(TQ::RCPtr<TQ::LNotificationDistributor>(control.Get()),
                                TQ::ControlNotifications::kContainsFocusConditionChange);
        for (unsigned long i = 0; i < control->GetChildCount(); ++i)
            Listen(control->GetChildAt(i));
    }

    TQ::NotificationHandlerResultCode HandleNotification(TQ::RCPtr<TQ::LNotificationDistributor> const& distributor,
                                                         TQ::ConstRCPtr<TQ::LNotification> const& notification) override
    {
        auto const control = TQ::RCPtr<TQ::LControl>::Downcast(distributor);
        auto const conditions = TQ::RCPtr<TQ::LConditionsParam>::Downcast(notification->GetData());
        bool const focus = notification->GetName() == TQ::ControlNotifications::kHasFocusConditionChange;
        TQ::ControlConditions const bit = focus ? TQ::Condition::HasFocus : TQ::Condition::ContainsFocus;
        TQ::RCPtr<TQ::LControl> const focused = mWindow->GetFocusedControl();
        entries.push_back(control->GetName().Narrow() + ((conditions->GetConditions() & bit) ? "+" : "-") +
                          (focus ? "focus" : "contains") + "@" + (!focused ? "" : focused->GetName().Narrow()));
        return TQ::kNotificationHandled;
    }

    std::vector<std::string> entries;

private:
    explicit FocusLog(TQ::RCPtr<TQ::LRootWindow> const& window) : mWindow(window) {}

    TQ::RCPtr<TQ::LRootWindow> mWindow;
};

class FocusFixture : public ControlFixture {
protected:
    using Tables = std::vector<std::pair<std::string, std::vector<TQ::Testing::TestString>>>;

    void SetUp() override
    {
        ControlFixture::SetUp();
        mHost = std::make_unique<FakeWindowServices>();
        mWindow = mHost->GetRootWindow();
    }

    // A test control at a tab stop.
    static TQ::RCPtr<TQ::LControlDescriptor> At(int tabStop, char const* name,
                                                std::initializer_list<TQ::RCPtr<TQ::LControlDescriptor>> children = {})
    {
        TQ::RCPtr<TQ::LControlDescriptor> const descriptor = Descriptor(name, children);
        descriptor->GetLayoutDescriptor()->tabStop = tabStop;
        return descriptor;
    }
    static TQ::RCPtr<TQ::LControlDescriptor> NotFocusable(TQ::RCPtr<TQ::LControlDescriptor> const& descriptor)
    {
        return WithParams(descriptor, {{"NOT_FOCUSABLE", "true"}});
    }

    // The tables of the application (test controls' children are found under
    // "Test.Control|<name>", top controls under "TestApp|<name>"); load them before creating
    // the controls that read them.
    void LoadStrings(Tables const& tables)
    {
        std::string body;
        for (auto const& [id, strings] : tables) {
            std::string const one = TQ::Testing::StringTableDocument(id, strings);
            std::size_t const open = one.find('\n') + 1;
            body += one.substr(open, one.rfind("</Zelvo_StringTable_Definitions>") - open);
        }
        std::string const document = "<Zelvo_StringTable_Definitions>\n<Application Name=\"TestApp\">\n" + body +
                                     "</Application>\n</Zelvo_StringTable_Definitions>\n";
        std::string const framework = TQ::Testing::StringTableDocument("Framework", {});
        ASSERT_EQ(mFactory->LoadStringTables(mFolder.Write("StringTables.xml", TQ::Testing::AsUtf8File(document)),
                                             mFolder.Write("FrameworkStrings.xml", TQ::Testing::AsUtf8File(framework)),
                                             9),
                  TQ::Result::OK);
    }
    // The local hot key "LHK.<command>" of a child of a test control.
    static std::pair<std::string, std::vector<TQ::Testing::TestString>> LocalHotKey(std::string const& control,
                                                                                    std::string const& command,
                                                                                    std::string const& key)
    {
        return {"Test.Control|" + control, {{"LHK." + command, {{"0x0009", key}}}}};
    }

    // Installs the tree as the window's root control without giving it the focus; the
    // controls publish their first conditions, as a tree on the screen has.
    TQ::RCPtr<TQ::LControl> Install(TQ::RCPtr<TQ::LControlDescriptor> const& descriptor)
    {
        TQ::RCPtr<TQ::LControl> const root = Create(descriptor);
        bool const focused = mHost->focused;
        mHost->focused = false;
        mWindow->SetRootControl(root);
        mHost->focused = focused;
        root->UpdateConditionChange();
        mRoot = root;
        return root;
    }

    // The descendant of the installed tree with that name.
    TQ::RCPtr<TQ::LControl> operator[](char const* name) const { return Find(mRoot, name); }
    TestControl& Test(char const* name) const { return *TestControl::Of((*this)[name]); }

    static TQ::RCPtr<TQ::LControl> Find(TQ::RCPtr<TQ::LControl> const& control, char const* name)
    {
        if (control->GetName() == name)
            return control;
        for (unsigned long i = 0; i < control->GetChildCount(); ++i) {
            if (TQ::RCPtr<TQ::LControl> const found = Find(control->GetChildAt(i), name); !!found)
                return found;
        }
        return TQ::RCPtr<TQ::LControl>();
    }

    std::string FocusedName() const
    {
        TQ::RCPtr<TQ::LControl> const focused = mWindow->GetFocusedControl();
        return !focused ? std::string() : focused->GetName().Narrow();
    }

    // The names of the controls of the tree that carry a focus flag.
    std::vector<std::string> Flagged() const
    {
        std::vector<std::string> names;
        CollectFlagged(mRoot, names);
        return names;
    }

    static TQ::RCPtr<TQ::LKeyParam> Key(TQ::VirtualKey key, TQ::KeyboardModifiers modifiers = 0, bool wrap = true)
    {
        return TQ::LKeyParam::Create(TQ::KeyCode(key, modifiers), wrap);
    }

    TempFolder mFolder;
    std::unique_ptr<FakeWindowServices> mHost;
    TQ::RCPtr<TQ::LRootWindow> mWindow;
    TQ::RCPtr<TQ::LControl> mRoot;

private:
    static void CollectFlagged(TQ::RCPtr<TQ::LControl> const& control, std::vector<std::string>& names)
    {
        if (!control)
            return;
        if (control->HasOrContainsFocus())
            names.push_back(control->GetName().Narrow() + (control->HasFocus() ? "*" : ""));
        for (unsigned long i = 0; i < control->GetChildCount(); ++i)
            CollectFlagged(control->GetChildAt(i), names);
    }
};

}  // namespace TQTest
