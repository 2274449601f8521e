// The system call behind the Windows open dialog, replaceable so that tests can see the record
// the dialog is given and answer with paths the system's dialog cannot be driven to.
#pragma once

#include <commdlg.h>
#include <windows.h>

namespace TQ::FileDialogSystem {

using OpenFunction = BOOL(WINAPI*)(OPENFILENAMEW*);

// GetOpenFileNameW unless replaced; null puts it back.
void SetOpenFunction(OpenFunction function);

}  // namespace TQ::FileDialogSystem
