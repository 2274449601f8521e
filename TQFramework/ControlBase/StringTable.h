// A table of localised texts keyed by text id ("LABEL", "STARTUP_ERROR", ...).
//
// The control factory hands every control, and the skin reader every
// create-parameter list, an independent copy of a loaded table, so changing one
// table never changes another. User-interface thread only.
#pragma once

#include <map>

#include "TQFramework/ObjectBase/RCPtr.h"
#include "TQFramework/ObjectBase/RefCountedObject.h"
#include "TQFramework/Utilities/Storage/Pair.h"
#include "TQFramework/Utilities/Storage/StringT.h"
#include "TQFramework/Utilities/Storage/TQArray.h"

namespace TQ {

class LStringTable : public virtual LRefCountedObject {
public:
    // Ordered by the strings' case-sensitive comparison.
    using StringMap = std::map<StringT<>, StringT<>>;
    using StringPairs = Array<Pair<StringT<>, StringT<>>>;

    // The table holds its own copy of the map.
    static RCPtr<LStringTable> Create(StringMap const& strings);

    // True and the text when the id is present; false and the text unchanged
    // otherwise.
    bool GetString(char const* id, StringT<>& text) const;
    bool HasString(char const* id) const;
    // An empty id is refused with Result::InvalidArgument; a new id gives 0, a
    // replaced text 1.
    TQResult SetString(char const* id, StringT<> const& text);

    // Clear out, then one (id, text) pair per entry, in id order; returns 0.
    TQResult GetStrings(StringPairs& out) const;
    // As GetStrings, keeping the ids that begin with the prefix (case-sensitive).
    TQResult GetStringsThatBeginWith(StringT<> const& prefix, StringPairs& out) const;

protected:
    explicit LStringTable(StringMap const& strings) : mStrings(strings) {}
    ~LStringTable() override = default;

private:
    StringMap mStrings;
};

}  // namespace TQ
