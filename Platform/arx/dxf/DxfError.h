// A malformed DXF file: the message already names the line.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>

class DxfError : public std::runtime_error
{
  public:
    DxfError(std::size_t line, const std::string& what);
    std::size_t line() const { return m_line; }

  private:
    std::size_t m_line;
};
