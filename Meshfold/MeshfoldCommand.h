// The export command: the selected 3D faces, polyface meshes, polygon
// meshes, 3D solids and bodies written as meshes to one VTK file.
#pragma once

// The caption of the command's warning boxes.
inline constexpr wchar_t kMeshfoldTitle[] = L"Meshfold for AutoCAD 2009 version 1.0";

// The command body: the release check, then the export. 1 when exported.
int MeshfoldCommand();

// Selection, save dialog, options dialog, conversion and the VTK file, with
// the result on the command line or in a warning box. 1 when exported.
int ExportMeshesToVTK();
