/*
 * Prefixes the message with "line N: " and keeps N for line().
 */
#include "DxfError.h"

DxfError::DxfError(std::size_t line, const std::string& what)
    : std::runtime_error("line " + std::to_string(line) + ": " + what), m_line(line)
{
}
