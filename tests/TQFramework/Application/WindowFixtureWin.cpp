/*
 * Fixture for Windows window tests. SetUp gives each run a fresh per-process registry key, the
 * main window class name, a control factory with the test control registered, and a test
 * application. Tests then build a skin document from SkinControl entries and make the main window
 * from it. TearDown deletes the root windows, drains the message queue and drops the objects
 * before deleting the registry key.
 */
#include "tests/TQFramework/Application/WindowFixtureWin.h"

#include "TQFramework/ControlBase/ControlFactory.h"
#include "tests/support/SolidFillSkin.h"

namespace TQTest {

namespace {
// Each test runs in a process of its own, side by side with the others: each keeps its profile
// under a key of its own, so that one's set-up or tear-down never clears the placement another
// has just saved, and none restores another's.
std::wstring const kRegistryKey = L"TQ Window Tests " + std::to_wstring(GetCurrentProcessId());
// The key that SetRegistryKey leads to, deleted as a whole in SetUp and TearDown.
std::wstring const kProfileKey = L"Software\\" + kRegistryKey;

// Two solid colours, each with a look and a look list, named grey and orange for a control's
// LookList to pick.
std::string const kDefinitions = SolidColorizersAndParts({{"grey", 0xFF808080}, {"orange", 0xFFE07020}}) +
                                 "<Looks>" + FillLook("grey", "grey") + FillLook("orange", "orange") + R"(</Looks>
  <LookLists>
    <LookList Name="grey" NumLooks="1"><Look Name="grey" Index="0"/></LookList>
    <LookList Name="orange" NumLooks="1"><Look Name="orange" Index="0"/></LookList>
  </LookLists>
)";
}  // namespace

void WindowFixture::SetUp()
{
    // Removes any profile left under this process's key, so a test never starts from a saved
    // placement.
    RegDeleteTreeW(HKEY_CURRENT_USER, kProfileKey.c_str());
    mShell.SetRegistryKey(kRegistryKey);
    TQ::SetMainWindowClassName(kMainClass);
    mFactory = TQ::LControlFactory::Create("TestApp");
    TestControl::Register(*mFactory, {"Test.Screen"});
    mApp = TQ::RCPtr<WindowTestApplication>(new WindowTestApplication(mFactory));
}

void WindowFixture::TearDown()
{
    // Counts down from the last root window, deleting the OSWindow behind each handle.
    for (unsigned long i = mApp->GetRootWindowCount(); i > 0; --i) {
        HWND const window = reinterpret_cast<HWND>(mApp->GetRootWindow(i - 1)->GetWindowHandle());
        delete TQ::OSWindow::FromHandle(window);
    }
    // Handles the messages the destroyed windows left behind before the app and the factory are
    // released.
    Pump();
    // The shell's main window is gone, so its handle is cleared rather than left dangling.
    mShell.m_pMainWnd = nullptr;
    mApp = TQ::RCPtr<WindowTestApplication>();
    mFactory = TQ::RCPtr<TQ::LControlFactory>();
    RegDeleteTreeW(HKEY_CURRENT_USER, kProfileKey.c_str());
}

void WindowFixture::LoadSkin(std::vector<SkinControl> const& controls)
{
    std::string document = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Zelvo_Skin_Definitions>"
                           "<Application Name=\"TestApp\">" +
                           kDefinitions + "<Skins><Skin Name=\"Default\">";
    for (SkinControl const& control : controls)
        document += Element(control);
    document += "</Skin></Skins></Application></Zelvo_Skin_Definitions>\n";
    ASSERT_EQ(
        mFactory->LoadSkins(mFolder.Write("Skins.xml", std::vector<std::uint8_t>(document.begin(), document.end()))),
        TQ::Result::OK);
}

std::string WindowFixture::Element(SkinControl const& control)
{
    // Each control becomes a SubControl element holding its attributes, one Skin named s with its
    // look list, then its children's markup as given.
    return std::string("<SubControl Class=\"") + control.className + "\" Name=\"" + control.name + "\" " +
           control.attributes + "><Skin Name=\"s\" LookList=\"" + control.lookList + "\"/>" + control.children +
           "</SubControl>";
}

TQ::OSWindow* WindowFixture::MakeMainWindow(char const* controlName, TQ::LRenderer::RendererType rendererType)
{
    mApp->mainControlName = controlName;
    // Returns nullptr when creation fails; the main control is set as root only once the window
    // exists.
    if (TQ::Result::Failed(mApp->CreateMainWindow(rendererType)))
        return nullptr;
    mApp->GetRootWindow(0)->SetRootControl(mApp->GetMainControlName());
    return TQ::OSWindow::FromHandle(mShell.m_pMainWnd);
}

// Dispatches queued messages without waiting, and returns once the queue is empty.
void WindowFixture::Pump()
{
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

}  // namespace TQTest
