/*
 * Reads a module's version resource through its file name. It gets the block's size, then the
 * whole block into a vector, then the block's translation table, and chooses one entry from that
 * table. String values are then looked up under that entry's language and code page. Each step
 * that fails throws with its own error code, using the start-up error text.
 */
#include "TQFramework/Application/VersionWin.h"

#include <cwchar>

#include "TQFramework/Application/StartupTextsWin.h"
#include "TQFramework/Defs/Exceptions/TQException.h"
#include "TQFramework/Utilities/Storage/TQFile.h"

namespace TQ {

namespace {
// A LANGID's low 10 bits are its primary language, and the upper bits are the sublanguage.
constexpr LANGID kPrimaryLanguageMask = 0x3FF;
constexpr LANGID kEnglish = 9;

[[noreturn]] void ThrowVersionError(int code)
{
    TQ_THROW(RuntimeError, GetStartupErrorText(code).Narrow());
}

// The version API finds the file by name alone, in the module search order that starts with
// the program's own folder.
StringT<> ModuleFileName(HINSTANCE module)
{
    wchar_t path[MAX_PATH] = {};
    if (GetModuleFileNameW(module, path, MAX_PATH) == 0)
        ThrowVersionError(Version::kNoModulePath);
    return File::StripPath(path);
}
}  // namespace

Version::Version(HINSTANCE module)
{
    StringT<> const fileName = ModuleFileName(module);
    DWORD ignored = 0;
    DWORD const size = GetFileVersionInfoSizeW(fileName.CStr(), &ignored);
    if (size == 0)
        ThrowVersionError(kNoBlockSize);
    // The buffer is sized to the reported size before the read, because GetFileVersionInfoW writes
    // at most `size` bytes.
    mBlock.assign(size, 0);
    if (!GetFileVersionInfoW(fileName.CStr(), 0, size, mBlock.data()))
        ThrowVersionError(kNoBlock);
    void* table = nullptr;
    UINT tableBytes = 0;
    if (!VerQueryValueW(mBlock.data(), L"\\VarFileInfo\\Translation", &table, &tableBytes) || !table)
        ThrowVersionError(kNoTranslationTable);
    // The chosen entry points into mBlock, so it stays valid only as long as the block is not
    // reassigned.
    mTranslation = ChooseTranslation(static_cast<Translation const*>(table), tableBytes / sizeof(Translation),
                                     GetUserDefaultLangID(), GetSystemDefaultLangID());
}

StringT<> Version::GetStringFileInfoValue(wchar_t const* key) const
{
    // An empty block or a missing translation gives an empty text rather than a query.
    if (mBlock.empty() || !mTranslation)
        return StringT<>();
    void* value = nullptr;
    UINT valueLength = 0;
    StringT<> const path = QueryPath(*mTranslation, key);
    if (!VerQueryValueW(const_cast<unsigned char*>(mBlock.data()), path.CStr(), &value, &valueLength) || !value)
        return StringT<>();
    // The value lies inside the block, NUL-terminated within the length the query reports.
    StringT<> text;
    text.Assign(static_cast<wchar_t const*>(value), valueLength);
    return text;
}

Version::Translation const* Version::ChooseTranslation(Translation const* entries, std::size_t count,
                                                       LANGID userLanguage, LANGID systemLanguage)
{
    if (count == 0)
        return nullptr;
    // Matching compares primary languages only: an entry 0x0809 matches a wanted 0x0409, since
    // both give 9 after the mask.
    for (LANGID const wanted : {userLanguage, systemLanguage, kEnglish}) {
        for (std::size_t i = 0; i < count; ++i) {
            if ((entries[i].language & kPrimaryLanguageMask) == (wanted & kPrimaryLanguageMask))
                return &entries[i];
        }
    }
    // With no language matching, the first entry is used, so a non-empty table always yields an
    // entry.
    return &entries[0];
}

StringT<> Version::QueryPath(Translation translation, wchar_t const* key)
{
    wchar_t path[64] = {};
    // For example, language 0x0409 and code page 0x04b0 give "\StringFileInfo\040904b0\". The key
    // is appended after that.
    std::swprintf(path, 64, L"\\StringFileInfo\\%04x%04x\\", translation.language, translation.codePage);
    StringT<> result(path);
    result += StringT<>(key);
    return result;
}

}  // namespace TQ
