/*
 * Builds the updater's screen for the UI tests, then drives and inspects it. Start puts together a
 * control factory holding the shipped resources, a ScreenApplication, an update processor, and the
 * main control as root of a fake window. The processor's engine uses the fixture's clock, or a
 * pauses clock such as a gate that the test opens. Tests write the firmware file, and usually plug
 * the device, before calling Start. VisibleStateControls, TextOf and ProgressBar read children by
 * name, while Send, ClickButton, ChooseMenuCommand and Tick drive the screen. The destructor waits
 * for the worker, then detaches the screen before releasing the screen and the window.
 */
#include "tests/Flashwright/UI/ScreenFixture.h"

#include <chrono>
#include <thread>

#include "Flashwright/Engine/LUpdateEngine.h"
#include "TQFramework/Application/FrameworkControlClasses.h"
#include "tests/Flashwright/Resources/ShippedResources.h"
#include "tests/support/PlatformCommandLine.h"

namespace TQTest {

namespace {

// The fifteen state controls by name, in the order the states set them.
char const* const kStateControlNames[] = {
    "buttonNext",
    "buttonExit",
    "labelDeviceNotFound",
    "labelUpdateNotNeeded",
    "labelDeviceReady",
    "labelUpdateInProcess",
    "labelFirmwareFileMissingOrCorrupt",
    "labelFirmwareUpdateFailed",
    "labelFirmwareUpdateSucceed",
    "labelRelaunchInstructionsWin",
    "labelRelaunchInstructionsMac",
    "progressBar",
    "labelFirmwareImageUploadComplete",
    "labelDriverIsTooOld",
    "labelNoCommandLineParams",
};

}  // namespace

// The clock is built over the bench and becomes the engine's clock whenever a test passes no
// pauses clock to Start.
ScreenFixture::ScreenFixture() : clock(new RecordingClock(bench)), measurer(new MeasuringFake(6.0f))
{
    measurer->SetFontHeight(14, 11, 3);
}

ScreenFixture::~ScreenFixture()
{
    // Waits for the worker first, so it is not still running while the screen and window are
    // released. The null checks skip this when Start stopped before making the processor.
    if (!!application && !!application->processor)
        WaitForWorker();
    // Detaching the root control first means the window no longer refers to the screen when screen
    // and host are released below.
    if (!!host && !!host->GetRootWindow())
        host->GetRootWindow()->SetRootControl(TQ::RCPtr<TQ::LControl>());
    screen = TQ::RCPtr<TQ::LMainControl>();
    host.reset();
}

std::shared_ptr<sim::SimulatedDevice> ScreenFixture::Plug(std::uint16_t softwareVersion, std::string const& modelName)
{
    // Every simulated device carries the fixture's vendor and product ids, the same ones
    // WriteFirmware puts into the file, so the two match.
    auto device = std::make_shared<sim::SimulatedDevice>(kVendorId, kProductId, modelName, softwareVersion);
    bench.Plug(device);
    return device;
}

TQ::StringT<> ScreenFixture::WriteFirmware(std::uint16_t version, std::string const& name,
                                           std::string const& modelName)
{
    // A fixed 3000-byte image in which byte i is (i*31+7) mod 256. For example, byte 1 is 38 and
    // byte 2 is 69, so every run gets the same varied contents.
    std::vector<std::uint8_t> image(3000);
    for (std::size_t i = 0; i < image.size(); ++i)
        image[i] = static_cast<std::uint8_t>(i * 31 + 7);
    // Wraps the image with model name, ids and version into a firmware file under the test's
    // temporary folder, and returns that file's path.
    return folder.Write(name, sim::MakeFirmwareFile(image, modelName, kVendorId, kProductId, version));
}

TQ::StringT<> ScreenFixture::CommandLineFor(TQ::StringT<> const& path)
{
    // Two arguments, the program name and the firmware-path option joined to the path, formatted
    // as this platform's command line.
    return TQTest::PlatformCommandLine({"updater", TQ::StringT<>("-ABSOLUTE_FIRMWARE_FILE_PATH=") + path});
}

void ScreenFixture::Start(TQ::StringT<> const& commandLine, TQ::RCPtr<LWaitClock> pauses, int lcid)
{
    TQ::RCPtr<TQ::LControlFactory> const factory = TQ::LControlFactory::Create("Cindrel");
    TQ::RegisterFrameworkControlClasses(factory);
    // Registered after the framework classes, so that the "mainControl" resource below is created
    // as an LMainControl.
    factory->RegisterControlClass(TQ::LMainControl::kClassName, &TQ::LControl::Create<TQ::LMainControl>);
    // A fatal assertion here returns from Start only, not from the test. The destructor's null
    // checks allow for whatever was left half built.
    ASSERT_EQ(factory->LoadResources(ShippedResources::Folder(), lcid), TQ::Result::OK);
    application = new ScreenApplication(
        measurer, TestApplication::Setup{factory, factory->GetFrameworkStringTable(), commandLine, TQ::StringT<>()});
    application->SetApplicationFont(TQ::LFont::Create("DejaVu Sans", 10.0f, 0));
    // With no pauses clock the engine uses the fixture's clock; with one, such as a GateClock, the
    // engine waits where the test lets it.
    TQ::RCPtr<LWaitClock> const engineClock = !pauses ? TQ::RCPtr<LWaitClock>(clock.Get()) : pauses;
    // The processor gets a factory instead of an engine and calls it when it needs one; every
    // engine it makes shares engineClock.
    application->processor = LUpdateProcessor::Create(
        [engineClock] { return TQ::RCPtr<LUpdateEngineInterface>(LUpdateEngine::Create(engineClock).Get()); });
    // Initialised with the same command line the application got, so both see the same firmware
    // path.
    ASSERT_EQ(application->processor->Initialize(commandLine), TQ::Result::OK);
    host = std::make_unique<FakeWindowServices>(TQ::RectT<long>(200, 100, 432, 295));
    // Downcast gives null when the created control is not an LMainControl, which the assertion
    // below catches.
    screen = TQ::RCPtr<TQ::LMainControl>::Downcast(factory->CreateControl("mainControl", host->GetRootWindow()));
    ASSERT_TRUE(!!screen);
    ASSERT_EQ(host->GetRootWindow()->SetRootControl(TQ::RCPtr<TQ::LControl>(screen)), TQ::Result::OK);
}

void ScreenFixture::WaitForWorker() const
{
    // Polls every millisecond for up to 60 seconds, treating CanApplicationExit as the sign that
    // the worker is done. On timeout it just returns.
    auto const deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!application->processor->CanApplicationExit() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

bool ScreenFixture::TickUntilUpdateEnded()
{
    // Waits, then delivers the worker's posted notifications with one tick. Returns false when the
    // worker had still not finished after the wait.
    WaitForWorker();
    Tick();
    return application->processor->CanApplicationExit();
}

std::set<std::string> ScreenFixture::VisibleStateControls() const
{
    std::set<std::string> visible;
    // Only the names in kStateControlNames count, and a name with no matching child is skipped.
    for (char const* name : kStateControlNames) {
        TQ::ConstRCPtr<TQ::LControl> const child = TQ::ConstRCPtr<TQ::LMainControl>(screen)->GetChild(name);
        if (!!child && child->IsVisible(TQ::LControl::kScopeSelf))
            visible.insert(name);
    }
    return visible;
}

std::string ScreenFixture::TextOf(char const* childName) const
{
    TQ::ConstRCPtr<TQ::LControl> const child = TQ::ConstRCPtr<TQ::LMainControl>(screen)->GetChild(childName);
    // "<absent>" marks a missing child, so it cannot be confused with a child whose text is empty.
    return !!child ? child->GetControlText().Narrow() : std::string("<absent>");
}

TQ::RCPtr<TQ::LProgressBar> ScreenFixture::ProgressBar() const
{
    // Null when there is no "progressBar" child, or when that child is not an LProgressBar.
    return TQ::RCPtr<TQ::LProgressBar>::Downcast(screen->GetChild("progressBar"));
}

void ScreenFixture::Send(TQ::RCPtr<TQ::LNotificationDistributor> const& from, char const* id,
                         TQ::RCPtr<TQ::LRefCountedObject> const& data)
{
    // Calls the screen's handler directly, without any centre's queue, so the effect is already
    // visible when Send returns. The data defaults to null.
    screen->HandleNotification(from, TQ::LNotification::Create(id, data));
}

void ScreenFixture::ChooseMenuCommand(char const* id)
{
    // Unlike Send, this posts through the root window, so the command reaches the screen only when
    // the Tick below delivers it.
    host->GetRootWindow()->PostForBroadcast(id, TQ::RCPtr<TQ::LRefCountedObject>());
    Tick();
}

}  // namespace TQTest
