/*
 * Stores a message box's parent window and check-box text.
 */
#include "KorCheckMessageBox.h"

#include <utility>

KorCheckMessageBox::KorCheckMessageBox(CWnd* parent, CString checkText)
    : m_parent(parent), m_checkText(std::move(checkText))
{
}
