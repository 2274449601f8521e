// CRC-32 of a 16 MiB buffer and of a 16 MiB file by the firmware checker against a bare zlib
// crc32() call (over the file read with stdio), and their ratios measured in the same run
// (1.0 means no overhead over zlib).
#include "bench/BenchmarkTiming.h"
#include "Flashwright/Engine/DeviceSpecificInfo/CRC32.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include <benchmark/benchmark.h>
#include <zlib.h>

#include "TQFramework/Utilities/Storage/TQFile.h"

namespace {

// 16 MiB, 16 777 216 bytes, is the length both buffer and file benchmarks report as processed per
// iteration.
constexpr std::size_t kBufferSize = 16u << 20;

std::vector<std::uint8_t> const& Buffer()
{
    // Built once on first use by a xorshift32 generator, so every run checksums the same
    // pseudo-random bytes without timing their creation.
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
    // The size is narrowed to int, which 16 MiB fits.
    return CRC32().calc(bytes.data(), static_cast<int>(bytes.size())).get();
}

std::uint32_t ZlibCrc(std::vector<std::uint8_t> const& bytes)
{
    // crc32(0, Z_NULL, 0) gives zlib's starting value.
    return static_cast<std::uint32_t>(crc32(crc32(0, Z_NULL, 0), bytes.data(), static_cast<uInt>(bytes.size())));
}

// The buffer written once to a temporary file, removed at exit.
std::filesystem::path const& FilePath()
{
    // A function-local static, so the file is written on the first FilePath call and removed by
    // the destructor at exit.
    struct TempFile {
        std::filesystem::path path = std::filesystem::temp_directory_path() / "flashwright-crc-bench.bin";
        TempFile()
        {
            std::ofstream out(path, std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<char const*>(Buffer().data()), static_cast<std::streamsize>(Buffer().size()));
        }
        ~TempFile() { std::filesystem::remove(path); }
    };
    static TempFile const file;
    return file.path;
}

std::uint32_t FirmwareFileCrc()
{
    // Opened anew on every call, so the timing includes opening the file, as ZlibFileCrc's does
    // with fopen.
    TQ::File file(TQ::StringT<>(FilePath().u8string().c_str()), TQ::StringT<>(), TQ::File::MODE_READ);
    return CRC32().calc(file, 0, static_cast<std::uint32_t>(file.GetLength())).get();
}

std::uint32_t ZlibFileCrc()
{
    std::FILE* const file = std::fopen(FilePath().c_str(), "rb");
    // Static, so the 64 KiB chunk is allocated once rather than in every timed call; chaining crc
    // over chunks gives the same value as one call over the whole buffer.
    static std::vector<unsigned char> chunk(1 << 16);
    uLong crc = crc32(0, Z_NULL, 0);
    for (std::size_t got; (got = std::fread(chunk.data(), 1, chunk.size(), file)) > 0;)
        crc = crc32(crc, chunk.data(), static_cast<uInt>(got));
    std::fclose(file);
    return static_cast<std::uint32_t>(crc);
}

void BM_CRC32Buffer(benchmark::State& state)
{
    auto const& bytes = Buffer();
    for (auto _ : state)
        benchmark::DoNotOptimize(FirmwareCrc(bytes));
    // Lets the report show throughput; for example, 10 iterations count 167 772 160 bytes.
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
        // Both totals are summed over all iterations; ours 0.030 s against zlib 0.020 s gives a
        // ratio of 1.5, that is 50 % slower.
        ours += TQBench::SecondsOf([&] { return FirmwareCrc(bytes); });
        zlib += TQBench::SecondsOf([&] { return ZlibCrc(bytes); });
    }
    state.counters["ratio_to_zlib"] = ours / zlib;
}
BENCHMARK(BM_CRC32BufferRatioToZlib)->Unit(benchmark::kMillisecond);

void BM_CRC32File(benchmark::State& state)
{
    // Writes the file before the loop, so the first iteration does not time its creation.
    FilePath();
    for (auto _ : state)
        benchmark::DoNotOptimize(FirmwareFileCrc());
    // kBufferSize stands for the file length, since the file is the whole buffer.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kBufferSize));
}
BENCHMARK(BM_CRC32File)->Unit(benchmark::kMillisecond);

void BM_ZlibCrc32File(benchmark::State& state)
{
    // As in BM_CRC32File, the file exists before timing starts.
    FilePath();
    for (auto _ : state)
        benchmark::DoNotOptimize(ZlibFileCrc());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kBufferSize));
}
BENCHMARK(BM_ZlibCrc32File)->Unit(benchmark::kMillisecond);

void BM_CRC32FileRatioToZlib(benchmark::State& state)
{
    double ours = 0, zlib = 0;
    for (auto _ : state) {
        ours += TQBench::SecondsOf([] { return FirmwareFileCrc(); });
        zlib += TQBench::SecondsOf([] { return ZlibFileCrc(); });
    }
    state.counters["ratio_to_zlib"] = ours / zlib;
}
BENCHMARK(BM_CRC32FileRatioToZlib)->Unit(benchmark::kMillisecond);

}  // namespace
