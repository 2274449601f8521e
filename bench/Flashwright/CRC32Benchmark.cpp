// CRC-32 of a 16 MiB buffer by the firmware checker against a bare zlib crc32() call, and
// their ratio measured in the same run (1.0 means no overhead over zlib).
#include "Flashwright/Engine/DeviceSpecificInfo/CRC32.h"

#include <chrono>
#include <cstdint>
#include <vector>

#include <benchmark/benchmark.h>
#include <zlib.h>

namespace {

constexpr std::size_t kBufferSize = 16u << 20;

std::vector<std::uint8_t> const& Buffer()
{
    static std::vector<std::uint8_t> const buffer = [] {
        std::vector<std::uint8_t> bytes(kBufferSize);
        std::uint32_t x = 2463534242u;
        for (auto& b : bytes) {
            x ^= x << 13, x ^= x >> 17, x ^= x << 5;
            b = static_cast<std::uint8_t>(x);
        }
        return bytes;
    }();
    return buffer;
}

std::uint32_t FirmwareCrc(std::vector<std::uint8_t> const& bytes)
{
    return CRC32().calc(bytes.data(), static_cast<int>(bytes.size())).get();
}

std::uint32_t ZlibCrc(std::vector<std::uint8_t> const& bytes)
{
    return static_cast<std::uint32_t>(crc32(crc32(0, Z_NULL, 0), bytes.data(), static_cast<uInt>(bytes.size())));
}

template <class F>
double SecondsOf(F&& f)
{
    auto const start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(f());
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_CRC32Buffer(benchmark::State& state)
{
    auto const& bytes = Buffer();
    for (auto _ : state)
        benchmark::DoNotOptimize(FirmwareCrc(bytes));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_CRC32Buffer)->Unit(benchmark::kMillisecond);

void BM_ZlibCrc32Buffer(benchmark::State& state)
{
    auto const& bytes = Buffer();
    for (auto _ : state)
        benchmark::DoNotOptimize(ZlibCrc(bytes));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_ZlibCrc32Buffer)->Unit(benchmark::kMillisecond);

// Both in turn within each iteration, so machine load affects them alike.
void BM_CRC32BufferRatioToZlib(benchmark::State& state)
{
    auto const& bytes = Buffer();
    double ours = 0, zlib = 0;
    for (auto _ : state) {
        ours += SecondsOf([&] { return FirmwareCrc(bytes); });
        zlib += SecondsOf([&] { return ZlibCrc(bytes); });
    }
    state.counters["ratio_to_zlib"] = ours / zlib;
}
BENCHMARK(BM_CRC32BufferRatioToZlib)->Unit(benchmark::kMillisecond);

}  // namespace
