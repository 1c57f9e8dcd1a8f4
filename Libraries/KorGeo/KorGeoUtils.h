#pragma once

// Number and text helpers shared by the text-format readers.
class KorGeoUtils
{
  public:
    // Size of the buffer that SubString fills, terminator included.
    static constexpr int SubStringCapacity = 256;

    // Value of the leading decimal number of the text, after white space:
    // optional sign, digits with an optional '.', and an optional exponent
    // introduced by 'e', 'E', 'd' or 'D' (the last two as IGES writes them)
    // that counts only when digits follow. Independent of the locale; never
    // hexadecimal, "inf" or "nan". No number (or a null text) gives 0; a
    // value too large for a double gives plus or minus infinity.
    static double StringToDouble(const wchar_t* text);

    // Copies the characters at positions start to end (both included) into
    // out and terminates it. Stops at the end of the text; copies at most
    // SubStringCapacity - 1 characters; a negative start counts as 0, and an
    // empty range (or a null text) gives an empty string.
    static void SubString(const wchar_t* text, int start, int end, wchar_t out[SubStringCapacity]);
};
