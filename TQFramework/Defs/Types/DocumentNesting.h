// How deep the documents the framework reads may nest: settings files, skins, string tables and
// menu definitions. Readers refuse anything deeper, so that building, walking and freeing what
// they read never recurses without bound, whatever a file holds.
#pragma once

namespace TQ {

inline constexpr int kMaxDocumentNesting = 512;

}  // namespace TQ
