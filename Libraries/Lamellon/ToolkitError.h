// A conversion failure with the reason the toolkit reports to its caller.
#pragma once

#include <stdexcept>

class ToolkitError : public std::runtime_error
{
  public:
    using std::runtime_error::runtime_error;
};
