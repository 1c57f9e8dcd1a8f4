// The library is built with hidden symbols; KORIO_API marks what it exports.
#pragma once

#define KORIO_API __attribute__((visibility("default")))
