// The records of an ACIS save file, read from SAT text or SAB binary into one
// form: each record has its type name (subtype names joined by '-', as
// "plane-surface") and its fields in order. Pointers, numbers and words stay
// apart so that the body reader can check each field's kind.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class AcisRecords
{
  public:
    struct Value
    {
        enum class Kind { Pointer, Number, Word };
        Kind kind = Kind::Word;
        double number = 0.0; // a number, or the index of a pointer (-1 null)
        std::string text;    // a word or a string
    };
    // SAB writes a choice of two words (forward or reversed, single or
    // double, I or F) as a logical; these stand for it among the words.
    static constexpr const char* kFirstWord = "@first";
    static constexpr const char* kSecondWord = "@second";

    struct Record
    {
        std::string type;
        std::vector<Value> fields;
    };

    // The records of SAT text, or nothing with the reason in error.
    static std::optional<AcisRecords> fromSat(std::string_view text, std::string& error);
    // The records of SAB data, or nothing with the reason in error.
    static std::optional<AcisRecords> fromSab(std::span<const std::uint8_t> data, std::string& error);

    // The save file's version number (e.g. 700 for ACIS 7.0).
    int version() const { return m_version; }
    const std::vector<Record>& records() const { return m_records; }

  private:
    int m_version = 0;
    std::vector<Record> m_records;
};
