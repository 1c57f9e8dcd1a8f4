/*
 * Cuts a block of text already in memory into pieces the size fgets would give, keeping only a
 * position into the block; the static helpers then pick the first word of a piece and compare it
 * with a keyword.
 */
#include "TextPieceReader.h"

#include <cstring>

// A bufferSize of 0 or 1 still gives a limit of one character, so each call to Next moves forward.
TextPieceReader::TextPieceReader(const char* data, size_t size, size_t bufferSize)
    : m_data(data), m_size(size), m_maxChars(bufferSize > 1 ? bufferSize - 1 : 1)
{
}

bool TextPieceReader::Next(std::string_view& piece)
{
    // Once the position reaches the size, every later call returns false.
    if (m_pos >= m_size)
        return false;
    const size_t start = m_pos;
    const size_t left = m_size - start;
    // A LF may stand one byte beyond the limit when a CR before it drops out.
    const size_t window = left < m_maxChars + 1 ? left : m_maxChars + 1;
    const char* lf = static_cast<const char*>(std::memchr(m_data + start, '\n', window));
    // Without a LF that fits, the piece is cut at the limit or at the end of the block, whichever
    // comes first.
    size_t end = start + (left < m_maxChars ? left : m_maxChars);
    if (lf) {
        const size_t lfPos = static_cast<size_t>(lf - m_data);
        const bool crlf = lfPos > start && m_data[lfPos - 1] == '\r';
        // With a limit of 4, "abc\r\n" counts 4 characters and is one piece of 5 bytes, while
        // "abcd\n" counts 5 and ends after "abcd", leaving "\n" as the next piece.
        const size_t chars = lfPos - start + (crlf ? 0 : 1);
        if (chars <= m_maxChars)
            end = lfPos + 1;
    }
    m_pos = end;
    piece = std::string_view(m_data + start, end - start);
    return true;
}

std::string_view TextPieceReader::FirstWord(std::string_view piece, size_t maxLength)
{
    size_t i = 0;
    // For "  ncols 10" the leading blanks are skipped and the word is "ncols"; a NUL byte ends the
    // scan as it would end a C string.
    while (i < piece.size() && piece[i] != '\0' && IsBlank(piece[i]))
        ++i;
    size_t j = i;
    while (j < piece.size() && piece[j] != '\0' && !IsBlank(piece[j]) && j - i < maxLength)
        ++j;
    return piece.substr(i, j - i);
}

bool TextPieceReader::IsKeyword(std::string_view word, std::string_view keyword)
{
    // Only the word is folded to lower case, so the keyword must be given in lower case; "NCols"
    // matches "ncols".
    if (word.size() != keyword.size())
        return false;
    for (size_t i = 0; i < word.size(); ++i) {
        char c = word[i];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if (c != keyword[i])
            return false;
    }
    return true;
}
