// Resource ids of the library. Dialog template ids and control ids are
// separate namespaces and share values, hence two enumerations.
#pragma once

enum KorIODialogId : unsigned {
    IDD_STL_EXPORT_OPTIONS = 19002,
    IDD_3DM_EXPORT_OPTIONS = 19000,
    IDD_POINT_FILE = 9000,
};

enum KorIOControlId : int {
    IDC_STL_ASCII = 19001, // first radio button of the file-type group
    IDC_STL_BINARY = 19002,
    IDC_3DM_VERSION = 19000, // "3DM Export Options" version combo box
    IDC_POINT_FILE_NAME = 9000, // "Point File" dialog
    IDC_POINT_BROWSE = 9001,
    IDC_POINT_INPUT_PREVIEW = 9002,
    IDC_POINT_FORMAT = 9003,
    IDC_POINT_COMMA = 9004,
    IDC_POINT_SEMICOLON = 9005,
    IDC_POINT_SPACE = 9006,
    IDC_POINT_TAB = 9007,
    IDC_POINT_OTHER = 9008,
    IDC_POINT_OTHER_DELIMITER = 9009,
    IDC_POINT_OUTPUT_PREVIEW = 9010,
};
