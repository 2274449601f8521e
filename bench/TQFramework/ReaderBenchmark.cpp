// Loading a skin and string tables through the control factory against expat parsing the same
// bytes with empty handlers, and their ratios measured in the same run (1.0 means no cost over
// expat; the goal is at most 3). The same ratio for one string-table text of ever more entity
// references stays level when assembling the text costs time in proportion to its length.
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <expat.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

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

// A skin of a few hundred elements in the shape of the shipped one (UTF-8).
std::string SkinDocument()
{
    std::string text =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Zelvo_Skin_Definitions><Application Name=\"Cindrel\">\n";
    text += "<Colorizers>\n";
    for (int i = 0; i < 20; ++i)
        text += "<Colorizer Name=\"colour" + std::to_string(i) + "\" ColorType=\"SolidFill\" Color=\"0xFF303030\"/>\n";
    text += "</Colorizers>\n<Parts>\n";
    for (int i = 0; i < 40; ++i)
        text += "<Part Name=\"part" + std::to_string(i) + "\" Width=\"16\" Height=\"16\" ResizeType=\"Stretch\" " +
                (i % 2 ? "ImageFile=\"Buttons.PNG\" ImageLocX=\"0\" ImageLocY=\"" + std::to_string(i * 16) + "\""
                       : "ColorizerName=\"colour" + std::to_string(i / 2) + "\" ColorizerAlphaMod=\"0.5\"") +
                "/>\n";
    text += "</Parts>\n<Looks>\n";
    for (int i = 0; i < 30; ++i) {
        std::string const part = "part" + std::to_string(i);
        text += "<Look Name=\"look" + std::to_string(i) + "\"><ClientPart Name=\"" + part +
                "\" OffsetLeft=\"2\" OffsetTop=\"2\" OffsetRight=\"2\" OffsetBottom=\"2\"/><NonClientParts>"
                "<NonClientPart Name=\"" +
                part + "\" OffsetLeft=\"0\" Width=\"2\"/><NonClientPart Name=\"" + part +
                "\" OffsetRight=\"0\" Width=\"2\"/></NonClientParts><TextProperties TextLeftRel=\"0\" "
                "TextLeftAbs=\"2\" TextRightRel=\"1\" TextRightAbs=\"-2\" TextHAlign=\"0.5\" TextTopRel=\"0\" "
                "TextTopAbs=\"1\" TextBottomRel=\"1\" TextBottomAbs=\"-1\" TextVAlign=\"0.5\" "
                "TextForegroundPart=\"part0\"/></Look>\n";
    }
    text += "</Looks>\n<LookLists>\n";
    for (int i = 0; i < 10; ++i) {
        text += "<LookList Name=\"list" + std::to_string(i) + "\" NumLooks=\"3\">";
        for (int slot = 0; slot < 3; ++slot)
            text += "<Look Name=\"look" + std::to_string(i * 3 + slot) + "\" Index=\"" + std::to_string(slot) + "\"/>";
        text += "</LookList>\n";
    }
    text += "</LookLists>\n<Skins><Skin Name=\"Default\" FontName=\"Arial\" FontSize=\"8.25\" FontStyle=\"0\">\n";
    for (int i = 0; i < 10; ++i) {
        text += "<SubControl Class=\"Framework.Panel\" Name=\"panel" + std::to_string(i) +
                "\" XPositionToControl=\"Client\" XPositionAbs=\"10\" XSizeToControl=\"Parent\" XSizeRel=\"1\" "
                "YSizeAbs=\"40\" FontName=\"Arial\" FontSize=\"9\"><Skin Name=\"panel\" LookList=\"list0\"/>\n";
        for (int j = 0; j < 8; ++j)
            text += "  <SubControl Class=\"Framework.Button\" Name=\"button" + std::to_string(j) + "\" LayoutOrder=\"" +
                    std::to_string(8 - j) + "\" TabStop=\"" + std::to_string(j) +
                    "\" XPositionToControl=\"button0\" XPositionAbs=\"4\" XSizeAbs=\"60\" YSizeAbs=\"20\" "
                    "FontInheritsFromParent=\"True\"><Skin Name=\"button\" LookList=\"list" +
                    std::to_string(j) +
                    "\"/><CreateParamList><CreateParam ID=\"AUTO_VALUE_SET\">true</CreateParam></CreateParamList>"
                    "</SubControl>\n";
        text += "</SubControl>\n";
    }
    text += "</Skin></Skins></Application></Zelvo_Skin_Definitions>\n";
    return text;
}

// A document written once to a temporary file, removed at exit.
class TempDocument {
public:
    TempDocument(char const* name, std::string const& bytes)
        : mPath(std::filesystem::temp_directory_path() / name), mBytes(bytes)
    {
        std::ofstream(mPath, std::ios::binary | std::ios::trunc)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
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

TempDocument const& Skin()
{
    static TempDocument const document("tq-reader-bench-skin.xml", SkinDocument());
    return document;
}

void LoadSkin()
{
    TQ::RCPtr<TQ::LControlFactory> const factory = TQ::LControlFactory::Create("Cindrel");
    factory->LoadSkins(Skin().Path());
}

// The application and the framework tables, each settled in its first pass.
void LoadStringTables()
{
    TQ::RCPtr<TQ::LControlFactory> const factory = TQ::LControlFactory::Create("Cindrel");
    factory->LoadStringTables(StringTables().Path(), StringTables().Path(), 9);
}

void EmptyStart(void*, char const*, char const**)
{}
void EmptyEnd(void*, char const*)
{}
void EmptyCharacters(void*, char const*, int)
{}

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

void ExpatSkin()
{
    ExpatParseFile(Skin().FilePath());
}

template <class F>
double SecondsOf(F&& f)
{
    auto const start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_LoadSkin(benchmark::State& state)
{
    for (auto _ : state)
        LoadSkin();
}
BENCHMARK(BM_LoadSkin)->Unit(benchmark::kMillisecond);

void BM_ExpatSkin(benchmark::State& state)
{
    for (auto _ : state)
        ExpatSkin();
}
BENCHMARK(BM_ExpatSkin)->Unit(benchmark::kMillisecond);

// Both in turn within each iteration, so machine load affects them alike. Goal: at most 3.
void BM_SkinRatioToExpat(benchmark::State& state)
{
    double ours = 0, expat = 0;
    for (auto _ : state) {
        ours += SecondsOf(LoadSkin);
        expat += SecondsOf(ExpatSkin);
    }
    state.counters["ratio_to_expat"] = ours / expat;
}
BENCHMARK(BM_SkinRatioToExpat)->Unit(benchmark::kMillisecond);

// One text made of `references` entity references, each handed over by expat as a piece of its
// own (UTF-8).
std::string LongEntryDocument(int references)
{
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Zelvo_StringTable_Definitions>"
                       "<StringTable ID=\"|Cindrel\"><String ID=\"LONG\"><Locale LCID=\"0x0009\">";
    for (int i = 0; i < references; ++i)
        text += "&amp;";
    text += "</Locale></String></StringTable></Zelvo_StringTable_Definitions>\n";
    return text;
}

// Goal: a ratio to expat that does not grow with the number of references (at most 3).
void BM_LongEntryRatioToExpat(benchmark::State& state)
{
    int const references = static_cast<int>(state.range(0));
    TempDocument const document("tq-reader-bench-long-entry.xml", LongEntryDocument(references));
    double ours = 0, expat = 0;
    for (auto _ : state) {
        ours += SecondsOf([&] {
            TQ::RCPtr<TQ::LControlFactory> const factory = TQ::LControlFactory::Create("Cindrel");
            factory->LoadStringTables(document.Path(), document.Path(), 9);
        });
        expat += SecondsOf([&] {
            ExpatParseFile(document.FilePath());
            ExpatParseFile(document.FilePath());
        });
    }
    state.counters["ratio_to_expat"] = ours / expat;
    state.SetComplexityN(references);
}
BENCHMARK(BM_LongEntryRatioToExpat)
    ->RangeMultiplier(4)
    ->Range(25000, 400000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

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
