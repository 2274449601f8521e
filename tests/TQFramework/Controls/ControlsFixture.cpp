/*
 * Sets up and tears down the control-library test environment and gives the tests their
 * window-level inputs. SetUp builds the factory, the application and a 640 x 480 fake window.
 * Skins and string tables are written as files into a temporary folder and loaded by the factory.
 * Tops made by CreateTop are remembered so that TearDown can release them before the window goes.
 * The mouse, tick and clock helpers call the root window or the application the way the platform
 * window would.
 */
#include "tests/TQFramework/Controls/ControlsFixture.h"

#include "TQFramework/Controls/ControlLibrary.h"
#include "tests/TQFramework/Controls/ControlSkinDocument.h"

namespace TQTest {


void ControlsFixture::SetUp()
{
    // "TestApp" matches the Application name used in the skin and string-table documents built
    // below.
    mFactory = TQ::LControlFactory::Create("TestApp");
    TQ::ControlLibrary::RegisterClasses(*mFactory);
    TestApplication::Setup setup;
    setup.controlFactory = mFactory;
    setup.frameworkStrings = TQ::LStringTable::Create({{"HOURS_SINGULAR", "Hour"},
                                                       {"HOURS_PLURAL", "Hours"},
                                                       {"MINUTES_SINGULAR", "Minute"},
                                                       {"MINUTES_PLURAL", "Minutes"},
                                                       {"SECONDS_SINGULAR", "Second"},
                                                       {"SECONDS_PLURAL", "Seconds"},
                                                       {"REMAINING", "Remaining"},
                                                       {"EDIT_CUT", "Cut"},
                                                       {"EDIT_COPY", "Copy"},
                                                       {"EDIT_PASTE", "Paste"},
                                                       {"EDIT_DELETE", "Delete"}});
    mApp = TQ::RCPtr<RenderingTestApplication>(new RenderingTestApplication(mMeasurer, setup));
    mApp->SetApplicationFont(TQ::LFont::Create("DejaVu Sans", 10.0f, 0));
    mWindow = std::make_unique<FakeWindowServices>(TQ::RectT<long>(0, 0, 640, 480));
}

void ControlsFixture::TearDown()
{
    // Each top releases its contained references before the list, and then the window, are
    // dropped.
    for (TQ::RCPtr<TQ::LControl> const& top : mTops)
        top->RemoveContainedReferences();
    mTops.clear();
    mWindow.reset();
}

void ControlsFixture::LoadSkin(std::string const& subControls, std::vector<TQ::Testing::TestString> const& strings,
                               std::string const& tableID)
{
    std::string const document = ControlSkinDocument(subControls);
    // A failed load stops LoadSkin here, because a gtest ASSERT returns from the current function,
    // so the strings are then not loaded.
    ASSERT_EQ(
        mFactory->LoadSkins(mFolder.Write("Skins.xml", std::vector<std::uint8_t>(document.begin(), document.end()))),
        TQ::Result::OK);
    if (!strings.empty())
        LoadStrings({{tableID, strings}});
}

void ControlsFixture::LoadStrings(
    std::vector<std::pair<std::string, std::vector<TQ::Testing::TestString>>> const& tables)
{
    std::string body;
    for (auto const& [id, strings] : tables) {
        std::string const one = TQ::Testing::StringTableDocument(id, strings);
        // Each table document is cut to what lies after its first line and before its closing root
        // tag, so that several tables can share the single root and Application element built
        // below. If a document had no newline, find would give npos and the +1 would make the cut
        // start at 0.
        std::size_t const open = one.find('\n') + 1;
        std::size_t const close = one.rfind("</Zelvo_StringTable_Definitions>");
        body += one.substr(open, close - open);
    }
    std::string const document = "<Zelvo_StringTable_Definitions>\n<Application Name=\"TestApp\">\n" + body +
                                 "</Application>\n</Zelvo_StringTable_Definitions>\n";
    // An empty Framework table is loaded alongside the application's tables.
    std::string const framework = TQ::Testing::StringTableDocument("Framework", {});
    ASSERT_EQ(mFactory->LoadStringTables(mFolder.Write("StringTables.xml", TQ::Testing::AsUtf8File(document)),
                                         mFolder.Write("FrameworkStrings.xml", TQ::Testing::AsUtf8File(framework)), 9),
              TQ::Result::OK);
}

TQ::RCPtr<TQ::LControl> ControlsFixture::CreateTop(char const* name)
{
    TQ::RCPtr<TQ::LControl> const top = mFactory->CreateControl(name, mWindow->GetRootWindow());
    // A name the factory cannot create gives null and leaves the window and mTops untouched.
    if (!!top) {
        mWindow->GetRootWindow()->SetRootControl(top);
        // The rect is calculated at once, so tests can hit-test and read positions without a tick.
        top->CalculateControlRect();
        mTops.push_back(top);
    }
    return top;
}

void ControlsFixture::MoveMouse(TQ::PointT<long> const& point)
{
    mWindow->mouse = point;
    mWindow->GetRootWindow()->OnMouseMove(point, 0);
}

void ControlsFixture::PressLeft(TQ::PointT<long> const& point)
{
    // The pointer moves before the press, and the button bit is set before the event, because the
    // window reports the state as it is after the event.
    MoveMouse(point);
    mWindow->buttons |= TQ::MouseButtons::Left;
    mWindow->GetRootWindow()->OnMouseButton(TQ::MouseTypePress, TQ::MouseButtons::Left, 0, point);
}

void ControlsFixture::ReleaseLeft(TQ::PointT<long> const& point)
{
    // Unlike a press, the release sends no move; it only updates the pointer the window reports.
    mWindow->mouse = point;
    mWindow->buttons &= ~TQ::MouseButtons::Left;
    mWindow->GetRootWindow()->OnMouseButton(TQ::MouseTypeRelease, TQ::MouseButtons::Left, 0, point);
}

void ControlsFixture::Tick()
{
    mWindow->GetRootWindow()->PerformPeriodicOperations(true);
}

void ControlsFixture::AdvanceSeconds(double seconds)
{
    // Rounds to the nearest millisecond, so 1.2345 s gives 1234.5 + 0.5 = 1235 ms.
    AdvanceMSecs(static_cast<std::uint32_t>(seconds * 1000.0 + 0.5));
}

void ControlsFixture::AdvanceMSecs(std::uint32_t milliseconds)
{
    // Both clocks move by the same amount; the cast makes timeMSecs wrap at 2^32.
    mApp->AdvanceClock(milliseconds);
    mApp->timeMSecs = static_cast<std::uint32_t>(mApp->timeMSecs + milliseconds);
}

}  // namespace TQTest
