// Loading string tables through the control factory against expat parsing the same bytes with
// empty handlers, and their ratio measured in the same run (1.0 means no cost over expat).
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <expat.h>

#include "TQFramework/ControlBase/ControlFactory.h"

namespace {

// A table document as the shipped ones are written: UTF-16 with a byte-order mark, every string
// in nine languages.
std::string StringTablesDocument()
{
    static char const* const kLanguages[] = {"0x0009", "0x000A", "0x0007", "0x0011", "0x000C",
                                             "0x0010", "0x0012", "0x7c04", "0x0004"};
    std::u16string text = u"<?xml version=\"1.0\" encoding=\"UTF-16\"?>\r\n<Zelvo_StringTable_Definitions>\r\n";
    for (int table = 0; table < 10; ++table) {
        text += u"<StringTable ID=\"Framework.Button|button" + std::u16string(1, u'A' + table) + u"\">\r\n";
        for (int string = 0; string < 30; ++string) {
            text += u"  <String ID=\"TEXT_" + std::u16string(1, u'A' + string) + u"\">\r\n";
            for (char const* language : kLanguages) {
                std::string const lcid(language);
                text += u"    <Locale LCID=\"" + std::u16string(lcid.begin(), lcid.end()) +
                        u"\">The application encountered problems &amp; will close.</Locale>\r\n";
            }
            text += u"  </String>\r\n";
        }
        text += u"</StringTable>\r\n";
    }
    text += u"</Zelvo_StringTable_Definitions>\r\n";
    std::string bytes = "\xFF\xFE";
    for (char16_t const unit : text) {
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    }
    return bytes;
}

// A document written once to a temporary file, removed at exit.
class TempDocument {
public:
    TempDocument(char const* name, std::string const& bytes)
        : mPath(std::filesystem::temp_directory_path() / name), mBytes(bytes)
    {
        std::ofstream(mPath, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    ~TempDocument() { std::filesystem::remove(mPath); }

    TQ::StringT<> Path() const { return TQ::StringT<>(mPath.u8string().c_str()); }
    std::filesystem::path const& FilePath() const { return mPath; }

private:
    std::filesystem::path mPath;
    std::string mBytes;
};

TempDocument const& StringTables()
{
    static TempDocument const document("tq-reader-bench-strings.xml", StringTablesDocument());
    return document;
}

// The application and the framework tables, each settled in its first pass.
void LoadStringTables()
{
    TQ::RCPtr<TQ::LControlFactory> const factory = TQ::LControlFactory::Create("Cindrel");
    factory->LoadStringTables(StringTables().Path(), StringTables().Path(), 9);
}

void EmptyStart(void*, char const*, char const**) {}
void EmptyEnd(void*, char const*) {}
void EmptyCharacters(void*, char const*, int) {}

// Reads the file and parses it with handlers that do nothing.
void ExpatParseFile(std::filesystem::path const& path)
{
    std::FILE* const file = std::fopen(path.c_str(), "rb");
    std::vector<char> bytes(std::filesystem::file_size(path));
    std::size_t const got = std::fread(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
    XML_Parser const parser = XML_ParserCreate(nullptr);
    XML_SetElementHandler(parser, EmptyStart, EmptyEnd);
    XML_SetCharacterDataHandler(parser, EmptyCharacters);
    XML_Parse(parser, bytes.data(), static_cast<int>(got), XML_TRUE);
    XML_ParserFree(parser);
}

void ExpatStringTables()
{
    ExpatParseFile(StringTables().FilePath());
    ExpatParseFile(StringTables().FilePath());
}

template <class F>
double SecondsOf(F&& f)
{
    auto const start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_LoadStringTables(benchmark::State& state)
{
    for (auto _ : state)
        LoadStringTables();
}
BENCHMARK(BM_LoadStringTables)->Unit(benchmark::kMillisecond);

void BM_ExpatStringTables(benchmark::State& state)
{
    for (auto _ : state)
        ExpatStringTables();
}
BENCHMARK(BM_ExpatStringTables)->Unit(benchmark::kMillisecond);

// Both in turn within each iteration, so machine load affects them alike. Goal: at most 3.
void BM_StringTablesRatioToExpat(benchmark::State& state)
{
    double ours = 0, expat = 0;
    for (auto _ : state) {
        ours += SecondsOf(LoadStringTables);
        expat += SecondsOf(ExpatStringTables);
    }
    state.counters["ratio_to_expat"] = ours / expat;
}
BENCHMARK(BM_StringTablesRatioToExpat)->Unit(benchmark::kMillisecond);

}  // namespace
