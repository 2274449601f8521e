// Linux: every document is a file; there are no embedded resources.
#include "TQFramework/ControlBase/XMLDocumentSource.h"

namespace TQ::XMLDocumentSource {

TQResult const kNoMemoryForFile = Result::Fail;

Bytes FindEmbeddedDocument(StringT<> const& /*path*/)
{
    TQ_THROW(RuntimeError, "Bad Resource Path");
}

}  // namespace TQ::XMLDocumentSource
