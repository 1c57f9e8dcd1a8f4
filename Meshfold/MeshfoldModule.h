// The plug-in as a module: its Windows-style entry point, its menu and help
// files (found in the folder of the plug-in's own module file, whatever the
// length of its path) and the help and about commands.
#pragma once

#include "mfc.h"

// Process attach records the plug-in's instance, attaches its extension
// module (its resources join the program's chain) and initialises the
// host's dialog library; process detach takes the module off the chain.
extern "C" BOOL DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved);

// The path of a file beside the plug-in.
CString MeshfoldModuleFile(const wchar_t* fileName);

// Loads "Meshfold.mnu" from beside the plug-in and inserts its pull-down
// "Meshfold.pop1" into the menu bar. The host reports a missing file itself.
void LoadMeshfoldMenu();
// Opens "Meshfold.chm" from beside the plug-in with the shell's "open"; a
// warning box when it cannot be opened.
void MeshfoldHelpCommand();
// Shows the about box of the product.
void MeshfoldAboutCommand();
