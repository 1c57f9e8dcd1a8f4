#pragma once

#include "ON_wString.h"

// The notes of a model and where their window was.
class ON_3dmNotes
{
  public:
    ON_wString m_notes;
    bool m_bVisible = false;
    bool m_bHTML = false;
    int m_window_left = 0;
    int m_window_top = 0;
    int m_window_right = 0;
    int m_window_bottom = 0;
};
