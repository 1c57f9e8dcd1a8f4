/*
 * Reads ACIS save data into one list of typed records, from either SAT text or SAB binary. fromSat
 * takes the version from the first token, skips the header lines, and then groups tokens into
 * records that end at "#". ValueOf decides whether each token is a pointer, a number or a word.
 * fromSab checks a 15-byte name and reads four header numbers, then decodes tagged values;
 * identifier tags build the record's type name and a record-end tag closes the record. Both
 * readers stop with success only at a type name starting "End-of-"; data that runs out before it
 * is an error.
 */
#include "AcisRecords.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <type_traits>

namespace {

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// A save file ends with a record of this name instead of one ended by '#'.
bool IsEnd(std::string_view type)
{
    return type.starts_with("End-of-");
}

// Reads SAT text token by token.
class SatScanner
{
  public:
    explicit SatScanner(std::string_view text) : m_text(text) {}

    // Skips the three header lines after the first.
    void skipLines(int lines)
    {
        // A last line with no newline moves the position to the end of the text.
        for (; lines > 0 && m_at < m_text.size(); --lines) {
            const std::size_t end = m_text.find('\n', m_at);
            m_at = end == std::string_view::npos ? m_text.size() : end + 1;
        }
    }

    // The next token, empty at the end. A counted string "@N text" is one token.
    bool next(std::string_view& token, bool& counted)
    {
        while (m_at < m_text.size() && IsSpace(m_text[m_at]))
            ++m_at;
        const std::size_t start = m_at;
        while (m_at < m_text.size() && !IsSpace(m_text[m_at]))
            ++m_at;
        token = m_text.substr(start, m_at - start);
        counted = false;
        // A token of length below 2, or one not starting with '@', is returned as it stands; an
        // empty token signals the end.
        if (token.size() < 2 || token[0] != '@')
            return !token.empty();
        std::size_t length = 0;
        const auto [end, ec] = std::from_chars(token.data() + 1, token.data() + token.size(), length);
        // An '@' followed by anything other than digits alone stays an ordinary word.
        if (ec != std::errc() || end != token.data() + token.size())
            return true;
        // One space separates the count from the text.
        const std::size_t from = m_at + 1;
        // The position is at the space after the count. Comparing against the remainder avoids
        // overflowing from + length. A count that runs past the text returns false, which ends the
        // SAT loop as a cut-short record. For example, "@7 unknown" yields the token "unknown".
        if (from > m_text.size() || length > m_text.size() - from)
            return false;
        token = m_text.substr(from, length);
        m_at = from + length;
        counted = true;
        return true;
    }

  private:
    std::string_view m_text;
    std::size_t m_at = 0;
};

// A "$N" token is a pointer, a token that parses whole as a double is a number, and anything else
// is a word. A counted string is always a word, even when it reads "$3" or "12". For example,
// "$-1" gives a null pointer, "1e-10" gives a number and "forward" gives a word.
AcisRecords::Value ValueOf(std::string_view token, bool counted)
{
    AcisRecords::Value value;
    if (!counted && token.size() > 1 && token[0] == '$') {
        long long index = 0;
        const auto [end, ec] = std::from_chars(token.data() + 1, token.data() + token.size(), index);
        if (ec == std::errc() && end == token.data() + token.size()) {
            value.kind = AcisRecords::Value::Kind::Pointer;
            // Any index below -1 is clamped to -1, the null pointer.
            value.number = index < -1 ? -1.0 : static_cast<double>(index);
            return value;
        }
    }
    if (!counted) {
        double number = 0.0;
        const auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), number);
        if (ec == std::errc() && end == token.data() + token.size()) {
            value.kind = AcisRecords::Value::Kind::Number;
            value.number = number;
            return value;
        }
    }
    value.text = token;
    return value;
}

// Reads SAB data value by value; every read checks what is left.
class SabScanner
{
  public:
    explicit SabScanner(std::span<const std::uint8_t> data) : m_data(data) {}

    bool atEnd() const { return m_at >= m_data.size(); }
    bool bytes(std::size_t count, const std::uint8_t*& out)
    {
        // m_at never passes the size, so the subtraction cannot wrap. On failure the position does
        // not move.
        if (count > m_data.size() - m_at)
            return false;
        out = m_data.data() + m_at;
        m_at += count;
        return true;
    }
    // Builds the value from its bytes lowest first, whatever the host's byte order. Floating types
    // are reinterpreted bit for bit, and integers are cast down; for example, the int16 bytes FF
    // FF give -1.
    template <class T> bool little(T& out)
    {
        const std::uint8_t* p = nullptr;
        if (!bytes(sizeof(T), p))
            return false;
        std::uint64_t bits = 0;
        for (std::size_t i = 0; i < sizeof(T); ++i)
            bits |= std::uint64_t(p[i]) << (8 * i);
        if constexpr (std::is_floating_point_v<T>) {
            if constexpr (sizeof(T) == 8)
                out = std::bit_cast<double>(bits);
            else
                out = std::bit_cast<float>(static_cast<std::uint32_t>(bits));
        } else {
            out = static_cast<T>(bits);
        }
        return true;
    }
    // A little-endian number of that type as a number value.
    template <class T> bool number(AcisRecords::Value& value)
    {
        T v{};
        if (!little(v))
            return false;
        value = {AcisRecords::Value::Kind::Number, static_cast<double>(v), {}};
        return true;
    }
    // A length of lengthBytes little-endian bytes comes first, then that many bytes of text; both
    // reads go through bytes(), so both are bounded.
    bool text(std::size_t lengthBytes, std::string& out)
    {
        std::uint64_t length = 0;
        const std::uint8_t* p = nullptr;
        if (!bytes(lengthBytes, p))
            return false;
        for (std::size_t i = 0; i < lengthBytes; ++i)
            length |= std::uint64_t(p[i]) << (8 * i);
        if (!bytes(length, p))
            return false;
        out.assign(reinterpret_cast<const char*>(p), length);
        return true;
    }

  private:
    std::span<const std::uint8_t> m_data;
    std::size_t m_at = 0;
};

// Tags count up from 2 in this order, so each enumerator's place fixes the byte it matches;
// reordering them would change how data is read.
enum SabTag : std::uint8_t {
    kChar = 2,
    kShort,
    kInt,
    kFloat,
    kDouble,
    kString1,
    kString2,
    kString4,
    kFalse,
    kTrue,
    kPointer,
    kIdent,
    kSubIdent,
    kSubtypeStart,
    kSubtypeEnd,
    kRecordEnd,
    kLiteral,
    kPosition,
    kVector,
    kEnum,
    kInt64
};

} // namespace

// The first token must parse as an integer version; empty text fails here.
std::optional<AcisRecords> AcisRecords::fromSat(std::string_view text, std::string& error)
{
    AcisRecords result;
    SatScanner in(text);
    std::string_view token;
    bool counted = false;
    if (!in.next(token, counted) ||
        std::from_chars(token.data(), token.data() + token.size(), result.m_version).ec != std::errc()) {
        error = "no ACIS version number";
        return std::nullopt;
    }
    // After the version token the scanner is still on the first line, so three skips consume the
    // rest of that line and the two lines after it.
    in.skipLines(3);
    Record record;
    bool open = false;
    // next() returns false both at the end of the text and on a counted string that runs out, and
    // either way the loop stops.
    while (in.next(token, counted)) {
        if (!open) {
            // An "End-of-" name is recognised only between records.
            if (IsEnd(token))
                return result;
            // Numbered records start with "-N".
            if (token.size() > 1 && token[0] == '-' && token[1] >= '0' && token[1] <= '9')
                continue;
            record.type = token;
            record.fields.clear();
            open = true;
        } else if (!counted && token == "#") {
            result.m_records.push_back(std::move(record));
            open = false;
        } else {
            record.fields.push_back(ValueOf(token, counted));
        }
    }
    // The record number in the message is the count of records already completed, which is also
    // the index of the one cut short.
    error = open ? "record " + std::to_string(result.m_records.size()) + " (" + record.type + ") cut short"
                 : "no end of the ACIS data";
    return std::nullopt;
}

std::optional<AcisRecords> AcisRecords::fromSab(std::span<const std::uint8_t> data, std::string& error)
{
    AcisRecords result;
    SabScanner in(data);
    const std::uint8_t* magic = nullptr;
    if (!in.bytes(15, magic)) {
        error = "SAB data too short";
        return std::nullopt;
    }
    const std::string_view name(reinterpret_cast<const char*>(magic), 15);
    // Only this form stores the header numbers in 64 bits; the other two names use 32.
    const bool wide = name == "ASM BinaryFile8";
    if (name != "ACIS BinaryFile" && name != "ASM BinaryFile4" && !wide) {
        error = "not SAB data";
        return std::nullopt;
    }
    // Version, record count, body count and flags.
    std::int64_t header[4] = {};
    for (std::int64_t& value : header) {
        bool read = false;
        if (wide) {
            read = in.little(value);
        } else {
            std::int32_t narrow = 0;
            read = in.little(narrow);
            value = narrow;
        }
        if (!read) {
            error = "SAB header cut short";
            return std::nullopt;
        }
    }
    // The clamp keeps any header value, including a negative or huge one, within the range of an
    // int.
    result.m_version = static_cast<int>(std::clamp<std::int64_t>(header[0], 0, 1 << 30));

    Record record;
    std::string part;
    bool typed = false;  // the record's type name is complete
    bool header6 = true; // the header's strings and numbers come before the first record
    while (!in.atEnd()) {
        std::uint8_t tag = 0;
        // The loop has just checked that data remains, so this one-byte read cannot fail.
        in.little(tag);
        Value value;
        bool ok = true;
        switch (tag) {
        case kChar:
            ok = in.number<std::int8_t>(value);
            break;
        case kShort:
            ok = in.number<std::int16_t>(value);
            break;
        case kInt:
        // An enum is stored as a 32-bit integer and kept as a number.
        case kEnum:
            ok = in.number<std::int32_t>(value);
            break;
        case kInt64:
            ok = in.number<std::int64_t>(value);
            break;
        case kFloat:
            ok = in.number<float>(value);
            break;
        case kDouble:
            ok = in.number<double>(value);
            break;
        case kString1:
            ok = in.text(1, value.text);
            break;
        // The text is split on spaces and each piece is classified as an uncounted SAT token. For
        // example, "1 0 0 rotate" gives three numbers and one word. These fields are appended
        // straight to the record; while still in the header they are thrown away by the reset at
        // the first identifier.
        case kLiteral: {
            // Fields written as SAT text (a transform's numbers and words).
            std::string text;
            ok = in.text(4, text);
            if (!ok)
                break;
            std::size_t at = 0;
            while (at < text.size()) {
                // When no space is left, find returns npos, and min turns it into the end of the
                // text. Double spaces give empty pieces, which are skipped.
                const std::size_t end = std::min(text.find(' ', at), text.size());
                if (end > at)
                    record.fields.push_back(ValueOf(std::string_view(text).substr(at, end - at), false));
                at = end + 1;
            }
            continue;
        }
        case kString2:
            ok = in.text(2, value.text);
            break;
        case kString4:
            ok = in.text(4, value.text);
            break;
        case kFalse:
            value.text = kSecondWord;
            break;
        case kTrue:
            value.text = kFirstWord;
            break;
        case kPointer: {
            std::int32_t v = 0;
            ok = in.little(v);
            // Same null clamp as for SAT pointers.
            value = {Value::Kind::Pointer, v < -1 ? -1.0 : double(v), {}};
            break;
        }
        case kIdent:
        // Subtype identifiers add to the name, joined by '-', until a plain identifier completes
        // it. For example, a subtype identifier "plane" followed by "surface" gives
        // "plane-surface".
        case kSubIdent: {
            ok = in.text(1, part);
            if (!ok)
                break;
            if (header6) {
                header6 = false; // the first record's name ends the header
                record = {};
            }
            if (typed) {
                // A type name inside a record (a subtype's name) is a word.
                value.text = part;
                break;
            }
            if (!record.type.empty())
                record.type += '-';
            record.type += part;
            if (tag == kIdent) {
                typed = true;
                // The end marker is returned on its name alone, without waiting for its record-end
                // tag.
                if (IsEnd(record.type))
                    return result;
            }
            continue;
        }
        case kSubtypeStart:
            value.text = "{";
            break;
        case kSubtypeEnd:
            value.text = "}";
            break;
        case kRecordEnd:
            // A record end before any record, or one whose type name is unfinished, is rejected.
            if (header6 || !typed) {
                error = "SAB record without a type name";
                return std::nullopt;
            }
            result.m_records.push_back(std::move(record));
            record = {};
            typed = false;
            continue;
        // A position or vector adds three double fields, appended directly like literal fields.
        case kPosition:
        case kVector:
            for (int k = 0; ok && k < 3; ++k)
                ok = in.number<double>(record.fields.emplace_back());
            if (!ok) {
                error = "SAB data cut short";
                return std::nullopt;
            }
            continue;
        // Tags below 2 or past kInt64 land here.
        default:
            error = "unknown SAB tag " + std::to_string(tag);
            return std::nullopt;
        }
        if (!ok) {
            error = "SAB data cut short";
            return std::nullopt;
        }
        // Values before the first identifier are read only to skip past them.
        if (header6)
            continue; // product strings, units and tolerances
        if (!typed) {
            error = "SAB record without a type name";
            return std::nullopt;
        }
        record.fields.push_back(std::move(value));
    }
    // The data ran out without an "End-of-" record.
    error = "no end of the ACIS data";
    return std::nullopt;
}
