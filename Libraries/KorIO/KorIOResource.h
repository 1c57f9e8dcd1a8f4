// Resource ids of the library. Dialog template ids and control ids are
// separate namespaces and share values, hence two enumerations.
#pragma once

enum KorIODialogId : unsigned {
    IDD_STL_EXPORT_OPTIONS = 19002,
};

enum KorIOControlId : int {
    IDC_STL_ASCII = 19001, // first radio button of the file-type group
    IDC_STL_BINARY = 19002,
};
