// Reader of a module's version resource: the string values ("CompanyName", "ProductName",
// "ProductVersion") of the translation that best fits the user's language.
//
// A Version lives for one query: it reads the whole block when made and frees it when gone.
// The constructor throws a runtime error whose text holds the start-up error text of the step
// that failed: 903 the module's path, 902 the block's size, 901 the block, 900 its
// translation table.
#pragma once

#include <cstdint>
#include <vector>
#include <windows.h>

#include "TQFramework/Utilities/Storage/StringT.h"

namespace TQ {

class Version {
public:
    // One entry of the block's translation table.
    struct Translation {
        std::uint16_t language;
        std::uint16_t codePage;
    };

    enum ErrorCode { kNoTranslationTable = 900, kNoBlock = 901, kNoBlockSize = 902, kNoModulePath = 903 };

    explicit Version(HINSTANCE module);

    StringT<> get_company_name() const { return GetStringFileInfoValue(L"CompanyName"); }
    StringT<> get_product_name() const { return GetStringFileInfoValue(L"ProductName"); }
    StringT<> get_product_version() const { return GetStringFileInfoValue(L"ProductVersion"); }
    // The value of the key in the chosen translation; empty when the block lacks it.
    StringT<> GetStringFileInfoValue(wchar_t const* key) const;

    // The entry whose primary language (low 10 bits) is the user's, else the system's, else
    // English, else the first entry; null for an empty table.
    static Translation const* ChooseTranslation(Translation const* entries, std::size_t count, LANGID userLanguage,
                                                LANGID systemLanguage);
    // "\StringFileInfo\<language><code page>\<key>", both as four lower-case hexadecimal digits.
    static StringT<> QueryPath(Translation translation, wchar_t const* key);

private:
    std::vector<unsigned char> mBlock;
    Translation const* mTranslation = nullptr;
};

}  // namespace TQ
