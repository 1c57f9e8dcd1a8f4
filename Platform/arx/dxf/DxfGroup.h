// One group of a DXF text: a code and its value, with the line number of
// the code so that every complaint about a file can name the place.
#pragma once

#include <cstddef>
#include <string_view>

struct DxfGroup
{
    std::string_view value; // without surrounding blanks
    std::size_t line = 0;
    int code = -1;

    // The value read as a number; a value that is not one throws DxfError.
    double real() const;
    long long integer() const;
    // The value read as a hexadecimal number (handles, true colours).
    unsigned long long hex() const;
    bool is(int c, std::string_view v) const { return code == c && value == v; }

    // Reads the value as a number once, for real() and integer(); the
    // scanner does it for the groups whose codes stand for numbers, off the
    // reader's thread. Without it, they read the value when asked.
    void readNumber();
    // Whether DXF gives numbers to groups of that code: points, reals,
    // integers and flags; texts, handles and comments are not.
    static bool isNumberCode(int code)
    {
        return (code >= 10 && code <= 99) || (code >= 110 && code <= 179) || (code >= 210 && code <= 239) ||
               (code >= 270 && code <= 299) || (code >= 370 && code <= 389) || (code >= 400 && code <= 409) ||
               (code >= 420 && code <= 429) || (code >= 440 && code <= 469) || (code >= 1010 && code <= 1071);
    }

  private:
    // The flags share code's eight bytes, so that a group takes 40.
    bool m_numberRead = false;
    bool m_isReal = false;
    bool m_isExactInteger = false;
    // An integer is kept as its double when that holds it exactly (the
    // usual case); a larger one is read again when asked for.
    double m_real = 0.0;
};
