/*
 * Maps framework cursor names to theme cursor ids, and ids to CSS cursor names, by a linear search
 * of two constant tables. Unknown input falls back to the arrow id and to "default".
 */
#include "TQFramework/Application/ThemeCursorsUnix.h"

namespace TQ::ThemeCursors {

namespace {

struct NamedCursor {
    char const* name;
    unsigned long id;
};

// Searched in order; ids are the theme cursors: 0 arrow, 1 copy arrow, 4 I-beam, 5 cross,
// 7 watch, 10 pointing hand, 17 resize left-right, 18 not allowed, 19 resize up, 21 resize
// up-down.
constexpr NamedCursor kCursors[] = {
    {"UI_CURSOR_APP_STARTING", 7}, {"UI_CURSOR_ARROW", 0},     {"UI_CURSOR_IBEAM", 4},     {"UI_CURSOR_WAIT", 7},
    {"UI_CURSOR_CROSS", 5},        {"UI_CURSOR_UP_ARROW", 19}, {"UI_CURSOR_SIZE_ALL", 0},  {"UI_CURSOR_SIZE_NWSE", 0},
    {"UI_CURSOR_SIZE_NESW", 0},    {"UI_CURSOR_SIZE_WE", 17},  {"UI_CURSOR_SIZE_NS", 21},  {"UI_CURSOR_HAND", 10},
    {"UI_CURSOR_HELP", 0},         {"UI_CURSOR_NO_DROP", 18},  {"UI_CURSOR_DROP_MOVE", 0}, {"UI_CURSOR_DROP_COPY", 1},
    {"UI_CURSOR_SPLIT_V", 21},     {"UI_CURSOR_SPLIT_H", 17},  {"UI_CURSOR_ROTATE", 0},    {"UI_CURSOR_DEFAULT", 0},
};

struct CssCursor {
    unsigned long id;
    char const* cssName;
};

// Id 0 has no entry, so the arrow and every name mapped to 0 show as "default".
constexpr CssCursor kCssNames[] = {{1, "copy"},         {4, "text"},      {5, "crosshair"},
                                   {7, "wait"},         {10, "pointer"},  {17, "ew-resize"},
                                   {18, "not-allowed"}, {19, "n-resize"}, {21, "ns-resize"}};

}  // namespace

unsigned long IdOfName(StringT<> const& name)
{
    // The first match wins. For example, "UI_CURSOR_SPLIT_H" gives 17, which CssNameOfId turns
    // into "ew-resize".
    for (NamedCursor const& cursor : kCursors) {
        if (name == cursor.name)
            return cursor.id;
    }
    return 0;
}

char const* CssNameOfId(unsigned long id)
{
    for (CssCursor const& cursor : kCssNames) {
        if (cursor.id == id)
            return cursor.cssName;
    }
    // This also covers an id that no name maps to, so any id yields some CSS name.
    return "default";
}

}  // namespace TQ::ThemeCursors
