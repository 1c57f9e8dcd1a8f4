// The library is built with hidden symbols; GRIDLET_API marks what it exports.
#pragma once

#define GRIDLET_API __attribute__((visibility("default")))
