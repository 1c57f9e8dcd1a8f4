/*
 * Next refills the buffer whenever at most m_maxChars bytes remain, then looks for a LF within one
 * byte past the limit. The piece ends after that LF when it fits, counting CR LF as one character;
 * otherwise it ends at the limit. A refill may move the buffer, which is why a piece lasts only
 * until the next call.
 */
#include "TextPieceReader.h"

#include <cstring>

// A bufferSize of 0 or 1 still gives a limit of one character, so each call to Next moves forward.
TextPieceReader::TextPieceReader(FILE* file, size_t bufferSize)
    : m_bytes(file), m_maxChars(bufferSize > 1 ? bufferSize - 1 : 1)
{
}

TextPieceReader::TextPieceReader(std::string_view text, size_t bufferSize)
    : m_bytes(text), m_maxChars(bufferSize > 1 ? bufferSize - 1 : 1)
{
}

bool TextPieceReader::Next(std::string_view& piece)
{
    // A piece needs at most one byte beyond its limit: a LF whose CR drops out.
    if (m_bytes.End() - m_bytes.Pos() <= m_maxChars)
        m_bytes.Refill();
    const size_t start = m_bytes.Pos();
    const size_t left = m_bytes.End() - start;
    // Reached only when no byte is left after the refill, that is, at the end of the file or of
    // the text.
    if (left == 0)
        return false;
    const char* data = m_bytes.Data();
    const size_t window = left < m_maxChars + 1 ? left : m_maxChars + 1;
    const char* lf = static_cast<const char*>(std::memchr(data + start, '\n', window));
    size_t end = start + (left < m_maxChars ? left : m_maxChars);
    if (lf) {
        const size_t lfPos = static_cast<size_t>(lf - data);
        const bool crlf = lfPos > start && data[lfPos - 1] == '\r';
        // With a limit of 4, "abc\r\n" counts 4 characters and becomes one piece of 5 bytes, while
        // "abcd\n" counts 5, so the piece is "abcd" and the LF comes out as the next piece.
        const size_t chars = lfPos - start + (crlf ? 0 : 1);
        if (chars <= m_maxChars)
            end = lfPos + 1;
    }
    // Moving the position past the piece keeps its bytes out of the next refill's kept range, and
    // Consumed() grows by the piece length.
    m_bytes.SetPos(end);
    piece = std::string_view(data + start, end - start);
    return true;
}

std::string_view TextPieceReader::FirstWord(std::string_view piece, size_t maxLength)
{
    size_t i = 0;
    // Leading blanks, CR and LF included, are skipped; a NUL ends the scan as it ends a C string,
    // giving an empty word.
    while (i < piece.size() && piece[i] != '\0' && IsBlank(piece[i]))
        ++i;
    size_t j = i;
    // With maxLength 3, "  nrows 5" gives "nro"; the rest of the word is not skipped.
    while (j < piece.size() && piece[j] != '\0' && !IsBlank(piece[j]) && j - i < maxLength)
        ++j;
    return piece.substr(i, j - i);
}

bool TextPieceReader::IsKeyword(std::string_view word, std::string_view keyword)
{
    if (word.size() != keyword.size())
        return false;
    for (size_t i = 0; i < word.size(); ++i) {
        char c = word[i];
        // Only ASCII capitals are folded, and only in the word, so a keyword must be given in
        // lower case: "NRows" matches "nrows".
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if (c != keyword[i])
            return false;
    }
    return true;
}
