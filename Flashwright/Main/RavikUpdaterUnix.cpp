// The Linux program's entry: the shell runs the updater's application object, its windows
// showing the updater's icon.
#include "Flashwright/Main/LApplication.h"
#include "TQFramework/Application/ShellMainUnix.h"

int main(int argc, char** argv)
{
    return TQ::ShellMainUnix<LApplication>::Run(argc, argv, "updater.ico");
}
