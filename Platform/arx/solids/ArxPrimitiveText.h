// Reading the primitive texts that stand for modeler data in drawing files
// (solids, bodies, regions): words, numbers and the scrambled form.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class ArxPrimitiveText
{
  public:
    // The runs of text between blanks.
    static std::vector<std::string_view> words(std::string_view text);
    // Reads "a,b,c" (count 3) or "a" (count 1) as finite numbers.
    static bool numbers(std::string_view text, double* out, std::size_t count);
    // Equal without regard to the case of ASCII letters.
    static bool sameWord(std::string_view a, std::string_view b);
    // Drawings from release 2000 on store modeler text scrambled: each
    // character but a space becomes 159 minus its code, and an 'A' becomes "^ ".
    static std::string unscrambled(std::string_view text);
    static std::string scrambled(std::string_view text);
    // Appends numbers as "a,b,c", each in its shortest form that reads back
    // to the same value.
    static void appendNumbers(std::string& out, const double* values, std::size_t count);
};
