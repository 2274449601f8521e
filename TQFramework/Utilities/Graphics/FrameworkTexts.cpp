/*
 * Looks up the framework's message texts by id. The table of built-in English texts is searched in
 * order, and an atomically stored source function, when one is set, is asked before it.
 * FormatFrameworkText then puts one value, usually a path, in place of the first "%s" of a text
 * and leaves the rest of the text as it is.
 */
#include "TQFramework/Utilities/Graphics/FrameworkTexts.h"

#include <atomic>
#include <cstring>

namespace TQ {

namespace {
struct BuiltInText {
    char const* id;
    char const* text;
};

constexpr BuiltInText kBuiltInTexts[] = {
    {"ERRORPNG_OPEN", "[read_png_file] File %s could not be opened for reading"},
    {"ERRORPNG_NOT_PNG", "[read_png_file] File %s is not recognized as a PNG file"},
    {"ERRORPNG_READ_STRUCT", "[read_png_file] png_create_read_struct failed"},
    {"ERRORPNG_INFO_STRUCT_READ", "[read_png_file] png_create_info_struct failed"},
    {"ERRORPNG_INIT_IO", "[read_png_file] Error during init_io"},
    {"ERRORPNG_READ_IMAGE", "[read_png_file] Error during read_image"},
    {"GL_ERROR_CAPTION", "OpenGL Error"},
    {"GL_ERROR_MESSAGE_CHOOSE_PIXEL_FORMAT", "ChoosePixelFormat failed."},
    {"GL_ERROR_MESSAGE_SET_PIXEL_FORMAT", "SetPixelFormat failed."},
    {"GL_ERROR_MESSAGE_CREATE_CONTEXT", "wglCreateContext failed."},
    {"GL_ERROR_MESSAGE_GET_PROC_ADDRESS", "wglGetProcAddress(\"wglGetExtensionsStringARB\") failed with error %d: %s."},
    {"GL_ERROR_UPDATE_DRIVER", "Updating your video card driver, with the latest driver from the manufacturer of your "
                               "video card, may solve this issue."},
};

// Atomic so that installing a source and looking up texts may happen on different threads.
std::atomic<FrameworkTextSource> sSource{nullptr};
}  // namespace

void SetFrameworkTextSource(FrameworkTextSource source)
{
    sSource = source;
}

StringT<> GetFrameworkText(char const* id)
{
    StringT<> text;
    // Loads the pointer once so that the source checked for null is the same one called.
    FrameworkTextSource const source = sSource;
    if (source && source(id, text))
        return text;
    // A linear search by strcmp, so id must not be null; with two entries sharing an id, the first
    // one wins.
    for (BuiltInText const& entry : kBuiltInTexts) {
        if (std::strcmp(entry.id, id) == 0)
            return StringT<>(entry.text);
    }
    return StringT<>(id);
}

StringT<> FormatFrameworkText(StringT<> const& text, StringT<> const& value)
{
    using Unit = Platform::StringStorageChar;
    // Built from the units StringT stores, so the search matches "%s" on either platform.
    static Unit const kConversion[] = {'%', 's', 0};
    long const at = text.IndexOf(StringT<>(kConversion));
    if (at < 0)
        return text;
    // Adding 2 skips the two units of "%s": "File %s x" with "a.png" gives "File a.png x", and any
    // later "%s" stays as it is.
    return text.Left(at) + value + text.GetSubString(at + 2);
}

}  // namespace TQ
