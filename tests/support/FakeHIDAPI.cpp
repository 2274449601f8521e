/*
 * Implements the hidapi C functions over one process-wide table of simulated devices, so transport
 * code that calls hid_* runs unchanged in tests. Each call looks its device up by path, so once a
 * device is gone, open, write and read fail with "No such device". A write passes the request to
 * the simulated device and queues its reply with a delay. Reads release the front reply once read
 * time-outs and Elapse calls have worn that delay down. Writes, read time-outs, open handles and
 * searches are recorded under one mutex.
 */
#include "tests/support/FakeHIDAPI.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

#include <hidapi.h>

// The handle type hidapi declares opaquely; it keeps only the path, so each call looks the device
// up again and notices when it has gone.
struct hid_device_ {
    std::string path;
    std::wstring error;  // of the last failed call on this handle
};

namespace fakehid {
namespace {

// Only the front reply is ever read, so a reply with a shorter delay queued behind a longer one
// waits for it.
struct FakeDevice {
    std::string path;
    std::shared_ptr<sim::SimulatedDevice> device;
    std::deque<sim::Reply> pendingReplies;
};

// Every entry point locks this mutex, and Reset puts back the initial values given here.
struct World {
    std::mutex mutex;
    std::vector<FakeDevice> devices;
    std::vector<Write> writes;
    std::vector<int> readTimeouts;
    int openHandles = 0;
    int enumerateCalls = 0;
    std::wstring error = L"Success";  // of the last failed search or open
    std::chrono::microseconds frameTime{0};
    std::chrono::steady_clock::time_point firstFrame;
    long long lastFrame = -1;
    std::function<void(Write const&)> writeObserver;
};

World& TheWorld()
{
    static World world;
    return world;
}

// Null both for an unknown path and for a device whose simulation reports itself gone; callers
// turn either case into the "No such device" error.
FakeDevice* Find(World& world, std::string const& path)
{
    auto it = std::find_if(world.devices.begin(), world.devices.end(), [&](FakeDevice const& d) { return d.path == path; });
    return it == world.devices.end() || it->device->IsGone() ? nullptr : &*it;
}

// A reply delay meaning the reply never arrives; Elapse and reads leave such a delay untouched.
constexpr unsigned kNever = ~0u;
// What hidraw says of a device that has left the bus.
constexpr wchar_t kNoSuchDevice[] = L"No such device";
}  // namespace

// Handles already returned by hid_open_path keep working, but the open count starts again at zero.
void Reset()
{
    World& world = TheWorld();
    std::lock_guard<std::mutex> lock(world.mutex);
    world.devices.clear();
    world.writes.clear();
    world.readTimeouts.clear();
    world.openHandles = 0;
    world.enumerateCalls = 0;
    world.error = L"Success";
    world.frameTime = std::chrono::microseconds(0);
    world.lastFrame = -1;
    world.writeObserver = nullptr;
}

void Elapse(unsigned milliseconds)
{
    World& world = TheWorld();
    std::lock_guard<std::mutex> lock(world.mutex);
    // std::min keeps the unsigned delay from wrapping: a delay of 50 with 80 elapsed becomes 0.
    for (auto& device : world.devices)
        for (sim::Reply& reply : device.pendingReplies)
            if (reply.delayMs != kNever)
                reply.delayMs -= std::min(reply.delayMs, milliseconds);
}

void SetFrameTime(std::chrono::microseconds frame)
{
    World& world = TheWorld();
    std::lock_guard<std::mutex> lock(world.mutex);
    world.frameTime = frame;
    // The frame grid starts again at the moment of the call, with no frame taken yet.
    world.firstFrame = std::chrono::steady_clock::now();
    world.lastFrame = -1;
}

// Waits for the end of the frame this write goes in. Frames lie on a fixed grid, so a late
// wake-up of one write does not delay the next.
static void WaitForFrame(World& world)
{
    if (world.frameTime.count() == 0)
        return;
    // With 1 ms frames, a write at 2.5 ms arrives in frame 2 and, with lastFrame at -1, takes
    // frame 2 and sleeps until 3 ms. A second write at 2.7 ms also arrives in frame 2, but it
    // takes frame 3 and sleeps until 4 ms.
    long long const arrival = (std::chrono::steady_clock::now() - world.firstFrame) / world.frameTime;
    world.lastFrame = std::max(arrival, world.lastFrame + 1);
    // hid_write holds the world lock during this sleep, so every other hid_* call also waits out
    // the frame.
    std::this_thread::sleep_until(world.firstFrame + (world.lastFrame + 1) * world.frameTime);
}

void AddDevice(std::string const& path, std::shared_ptr<sim::SimulatedDevice> const& device)
{
    World& world = TheWorld();
    std::lock_guard<std::mutex> lock(world.mutex);
    // Devices keep the order they were added in, which is the order hid_enumerate lists them.
    world.devices.push_back(FakeDevice{path, device, {}});
}

void SetWriteObserver(std::function<void(Write const&)> observer)
{
    World& world = TheWorld();
    std::lock_guard<std::mutex> lock(world.mutex);
    world.writeObserver = std::move(observer);
}

std::vector<Write> Writes()
{
    std::lock_guard<std::mutex> lock(TheWorld().mutex);
    return TheWorld().writes;
}

std::vector<int> ReadTimeouts()
{
    std::lock_guard<std::mutex> lock(TheWorld().mutex);
    return TheWorld().readTimeouts;
}

int OpenHandles()
{
    std::lock_guard<std::mutex> lock(TheWorld().mutex);
    return TheWorld().openHandles;
}

int EnumerateCalls()
{
    std::lock_guard<std::mutex> lock(TheWorld().mutex);
    return TheWorld().enumerateCalls;
}

}  // namespace fakehid

using fakehid::TheWorld;

extern "C" {

int hid_init(void) { return 0; }
int hid_exit(void) { return 0; }

// A zero vendor or product id matches any device, and gone devices are left out. The list is
// appended through a pointer to the last next field, so it keeps the table's order.
hid_device_info* hid_enumerate(unsigned short vendorId, unsigned short productId)
{
    auto& world = TheWorld();
    std::lock_guard<std::mutex> lock(world.mutex);
    ++world.enumerateCalls;
    hid_device_info* head = nullptr;
    hid_device_info** tail = &head;
    for (auto const& d : world.devices) {
        bool const wanted = (vendorId == 0 || vendorId == d.device->VendorId()) &&
                            (productId == 0 || productId == d.device->ProductId());
        if (!wanted || d.device->IsGone())
            continue;
        // calloc zeroes every other field, next included, so hid_free_enumeration only has the
        // strdup'd path to free.
        auto* info = static_cast<hid_device_info*>(std::calloc(1, sizeof(hid_device_info)));
        info->path = strdup(d.path.c_str());
        info->vendor_id = d.device->VendorId();
        info->product_id = d.device->ProductId();
        *tail = info;
        tail = &info->next;
    }
    // The global error changes only when nothing matched; a successful search keeps the previous
    // message.
    if (!head)
        world.error = L"No HID devices found in the system.";
    return head;
}

void hid_free_enumeration(hid_device_info* devices)
{
    while (devices) {
        hid_device_info* const next = devices->next;
        std::free(devices->path);
        std::free(devices);
        devices = next;
    }
}

hid_device* hid_open_path(char const* path)
{
    auto& world = TheWorld();
    std::lock_guard<std::mutex> lock(world.mutex);
    if (!fakehid::Find(world, path)) {
        // The path is widened byte by byte, each byte becoming one wide character.
        world.error = L"Failed to open a device with path '" + std::wstring(path, path + std::strlen(path)) + L"': " +
                      fakehid::kNoSuchDevice;
        return nullptr;
    }
    ++world.openHandles;
    return new hid_device_{path, {}};
}

void hid_close(hid_device* device)
{
    // A null handle is ignored and does not lower the count.
    if (!device)
        return;
    auto& world = TheWorld();
    {
        std::lock_guard<std::mutex> lock(world.mutex);
        --world.openHandles;
    }
    delete device;
}

int hid_write(hid_device* device, unsigned char const* data, size_t length)
{
    auto& world = TheWorld();
    std::lock_guard<std::mutex> lock(world.mutex);
    fakehid::WaitForFrame(world);
    // The write is recorded and observed before the device is looked up, so writes to a gone
    // device still appear in Writes.
    world.writes.push_back({device->path, std::vector<std::uint8_t>(data, data + length)});
    if (world.writeObserver)
        world.writeObserver(world.writes.back());
    fakehid::FakeDevice* const target = fakehid::Find(world, device->path);
    if (!target) {
        device->error = fakehid::kNoSuchDevice;
        return -1;
    }
    // Report id 0 is not sent on the wire; the device sees the 32 bytes after it.
    sim::Report request{};
    // With report id 0, the request holds the bytes after the id, cut to the report size; a
    // shorter payload leaves the rest zero.
    if (length > 0 && data[0] == 0)
        std::memcpy(request.data(), data + 1, std::min(length - 1, request.size()));
    // A reply that never comes holds back none of the later ones.
    if (auto reply = target->device->Receive(request); reply && reply->delayMs != fakehid::kNever)
        target->pendingReplies.push_back(*reply);
    // The full length is reported whether or not the device answered.
    return static_cast<int>(length);
}

// A reply comes when it is due within the time-out; a late one stays queued, the time waited
// taken off its delay. Nothing sleeps.
int hid_read_timeout(hid_device* device, unsigned char* data, size_t length, int milliseconds)
{
    auto& world = TheWorld();
    std::lock_guard<std::mutex> lock(world.mutex);
    // The time-out is recorded before the device check, so failed reads also appear in
    // ReadTimeouts.
    world.readTimeouts.push_back(milliseconds);
    fakehid::FakeDevice* const source = fakehid::Find(world, device->path);
    if (!source) {
        device->error = fakehid::kNoSuchDevice;
        return -1;
    }
    if (source->pendingReplies.empty())
        return 0;
    sim::Reply& reply = source->pendingReplies.front();
    // A negative time-out makes any queued reply due at once. A zero time-out takes only a reply
    // with no delay left.
    bool const due = reply.delayMs != fakehid::kNever && (milliseconds < 0 || reply.delayMs <= unsigned(milliseconds));
    if (!due) {
        if (reply.delayMs != fakehid::kNever && milliseconds > 0)
            reply.delayMs -= static_cast<unsigned>(milliseconds);
        return 0;
    }
    // A buffer shorter than the report gets only its first length bytes; the rest is dropped with
    // the pop.
    std::size_t const count = std::min(length, reply.report.size());
    std::memcpy(data, reply.report.data(), count);
    source->pendingReplies.pop_front();
    return static_cast<int>(count);
}

int hid_read(hid_device* device, unsigned char* data, size_t length) { return hid_read_timeout(device, data, length, -1); }

wchar_t const* hid_error(hid_device* device)
{
    auto& world = TheWorld();
    std::lock_guard<std::mutex> lock(world.mutex);
    // A handle's own last error, or, for null, the last failed search or open; the pointer refers
    // to a string that the next such failure replaces.
    return device ? device->error.c_str() : world.error.c_str();
}

}  // extern "C"
