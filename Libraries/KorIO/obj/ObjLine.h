// The line rules of OBJ text shared by the readers (bytes) and the exported
// wide-character members: which lines count, the corner numbers of a face
// line and the names of a group line.
#pragma once

#include <climits>
#include <string_view>

#include "opennurbs.h"

class ObjLine
{
  public:
    enum class Kind { Vertex, Face, Group, Other };

    // A line is told by its first two characters: "v ", "f " or "g ".
    template <class Char> static Kind Classify(std::basic_string_view<Char> line)
    {
        if (line.size() < 2 || line[1] != Char(' '))
            return Kind::Other;
        switch (line[0]) {
        case Char('v'):
            return Kind::Vertex;
        case Char('f'):
            return Kind::Face;
        case Char('g'):
            return Kind::Group;
        default:
            return Kind::Other;
        }
    }

    // The corner numbers of a face line as "%s %s %s %s %s" scans it, each the
    // leading integer of its word (7/3/2 gives 7). True for a triangle or quad
    // whose numbers all lie in 1..vertexCount; numbers[3] is -1 for a
    // triangle. The numbers read are stored even when the face is refused.
    template <class Char>
    static bool CornerNumbers(std::basic_string_view<Char> line, int vertexCount, int numbers[4])
    {
        size_t pos = 0;
        NextWord(line, pos); // the keyword
        int corners = 0;
        numbers[3] = -1;
        for (; corners < 4; ++corners) {
            const std::basic_string_view<Char> word = NextWord(line, pos);
            if (word.empty())
                break;
            numbers[corners] = LeadingInt(word);
        }
        if (corners < 3)
            return false;
        for (int i = 0; i < corners; ++i) {
            if (numbers[i] < 1 || numbers[i] > vertexCount)
                return false;
        }
        return true;
    }

    // Calls add with each blank-separated name after the leading "g ".
    template <class Char, class Add> static void GroupNames(std::basic_string_view<Char> line, Add add)
    {
        size_t pos = 2;
        for (;;) {
            const std::basic_string_view<Char> word = NextWord(line, pos);
            if (word.empty())
                return;
            add(word);
        }
    }

    // C-locale blank: space, tab, LF, VT, FF, CR.
    template <class Char> static bool IsBlank(Char c)
    {
        return c == Char(' ') || (c >= Char('\t') && c <= Char('\r'));
    }

    // Reads "%s %lf %lf %lf" from a vertex line: the numbers that do not scan
    // stay 0, and every later one with them, as scanf stops there.
    static ON_3dPoint VertexPoint(std::string_view line);

  private:
    template <class Char>
    static std::basic_string_view<Char> NextWord(std::basic_string_view<Char> line, size_t& pos)
    {
        while (pos < line.size() && IsBlank(line[pos]))
            ++pos;
        const size_t start = pos;
        while (pos < line.size() && !IsBlank(line[pos]))
            ++pos;
        return line.substr(start, pos - start);
    }

    // An optional sign and decimal digits, saturating at the int limits; 0
    // without digits.
    template <class Char> static int LeadingInt(std::basic_string_view<Char> word)
    {
        size_t i = 0;
        const bool negative = word[0] == Char('-');
        if (word[0] == Char('-') || word[0] == Char('+'))
            ++i;
        long long value = 0;
        for (; i < word.size() && word[i] >= Char('0') && word[i] <= Char('9'); ++i) {
            value = value * 10 + (word[i] - Char('0'));
            if (value > INT_MAX)
                return negative ? INT_MIN : INT_MAX;
        }
        return int(negative ? -value : value);
    }
};
