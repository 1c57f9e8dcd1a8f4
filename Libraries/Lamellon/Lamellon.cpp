// The toolkit's exported functions, called by programs that load the module
// at run time and look them up by name.
#include "RpConverter.h"
#include "ToolkitError.h"
#include "Utf8.h"
#include "WideText.h"

#include <new>
#include <string>

namespace {

constexpr size_t kErrorCapacity = 256;

// Puts a NUL-terminated reason of at most 255 characters into the caller's
// buffer; bytes outside ASCII become '?'.
void SetError(wchar_t* buffer, const std::string& text)
{
    if (!buffer)
        return;
    size_t i = 0;
    for (; i < text.size() && i + 1 < kErrorCapacity; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        buffer[i] = c < 0x80 ? wchar_t(c) : L'?';
    }
    buffer[i] = L'\0';
}

} // namespace

extern "C" __attribute__((visibility("default"))) int
ConvertFile(const wchar_t* source, const wchar_t* target, const wchar_t* sourcePassword,
            const wchar_t* targetPassword, wchar_t* error)
{
    try {
        if (!source || !*source)
            throw ToolkitError("Unable to open source file");
        if (!target || !*target)
            throw ToolkitError("Unable to write target file");
        RpConverter::Convert(Utf8::Encode(source), Utf8::Encode(target),
                             WideText::ToUtf8(sourcePassword), WideText::ToUtf8(targetPassword));
        SetError(error, "");
        return 1;
    } catch (const ToolkitError& failure) {
        SetError(error, failure.what());
    } catch (const std::bad_alloc&) {
        SetError(error, "Not enough memory to convert the file");
    }
    return 0;
}

extern "C" __attribute__((visibility("default"))) int IsPasswordValid(const wchar_t* path,
                                                                      const wchar_t* password)
{
    try {
        return RpConverter::IsPasswordValid(Utf8::Encode(path ? path : L""), WideText::ToUtf8(password)) ? 1 : 0;
    } catch (const std::exception&) {
        // Cannot tell here (memory); the conversion reports the reason.
        return 1;
    }
}
