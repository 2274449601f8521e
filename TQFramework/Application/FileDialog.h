// The framework's file-open dialog: one object per place that asks for a file, kept between
// uses so that it remembers the last choice.
//
// Each platform defines FileDialogData and the bodies in FileDialogUnix.cpp / FileDialogWin.cpp.
// Threads: user-interface thread only; FileOpenDoModal runs a nested event loop until the
// user answers.
#pragma once

#include <memory>

#include "TQFramework/ObjectBase/RefCountedObject.h"
#include "TQFramework/Utilities/Storage/StringT.h"

namespace TQ {

struct FileDialogData;

class LFileDialog : public virtual LRefCountedObject {
public:
    // A dialog that starts in initialFolder.
    static RCPtr<LFileDialog> Create(StringT<> const& initialFolder);

    // Shows the dialog modally. filter is pairs of description and pattern separated by "|"
    // ("Firmware Files (*.bin)|*.bin|All files (*.*)|*.*"), patterns separated by ";";
    // defaultExtension is like "*.bin". Success (0) when the user chose a file, which
    // GetFileName then gives; a failure code when cancelled or failed.
    TQResult FileOpenDoModal(StringT<> const& filter, StringT<> const& defaultExtension, StringT<> const& title,
                             bool multipleSelection);
    // The full path of the file chosen.
    StringT<> GetFileName() const;

    ~LFileDialog() override;

private:
    explicit LFileDialog(StringT<> const& initialFolder);

    std::unique_ptr<FileDialogData> mData;
};

}  // namespace TQ
