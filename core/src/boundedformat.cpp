#include "boundedformat.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <string_view>
#include <utility>

namespace Corvane
{
namespace
{

// A width or precision that was not given.
constexpr int32_t NONE = -1;

// Past the room by more than an integer's sign, prefix and digits, so that the digits of a long precision or the
// padding of a long width fill all of the room.
constexpr int32_t MARGIN = 64;

// More digits than the longest exact expansion of an 80-bit long double, the 16,445 after the point of the smallest,
// so that the digits are those of any longer precision, which only adds zeros.
constexpr int32_t EXACT_REAL_DIGITS = 20000;

// The flags in the order of their bits.
constexpr std::string_view FLAG_CHARACTERS = "#+- '0";
constexpr uint32_t FLAG_LEFT = 1U << FLAG_CHARACTERS.find('-');
constexpr uint32_t FLAG_ZERO = 1U << FLAG_CHARACTERS.find('0');

enum class LENGTH
{
    INT,
    CHAR,
    SHORT,
    LONG,
    LONG_LONG,
};

// Where the formatter is in a conversion. Digits count before END, and a precision can only begin before GET_PRECISION.
enum class STATE
{
    INIT,
    SET_WIDTH,
    GET_PRECISION,
    SET_PRECISION,
    END,
};

enum class KIND
{
    INTEGER,
    REAL,
    TEXT,
    OTHER,   // "%%" and "%n"
    NOT_ONE, // no conversion at all
};

// Instead of a conversion's letter.
constexpr char FORMAT_ENDED = '\0'; // inside the conversion; the formatter writes nothing for it
constexpr char REJECTED = '\1';     // the formatter writes its '%', and reads what follows as text

// A conversion as the formatter reads it.
struct Conversion
{
    const char* end = nullptr;
    char type = FORMAT_ENDED;
    uint32_t flags = 0;
    int32_t width = NONE;
    int32_t precision = NONE;
    LENGTH length = LENGTH::INT;
    bool longDouble = false;
};

// A switch, because this runs for every conversion of every line.
KIND KindOf(char type)
{
    switch (type)
    {
    case 'd':
    case 'i':
    case 'o':
    case 'u':
    case 'x':
    case 'X':
    case 'p':
        return KIND::INTEGER;
    case 'e':
    case 'E':
    case 'f':
    case 'F':
    case 'g':
    case 'G':
    case 'a':
    case 'A':
        return KIND::REAL;
    case 'c':
    case 'C':
    case 's':
    case 'S':
    case 'm':
        return KIND::TEXT;
    case '%':
    case 'n':
        return KIND::OTHER;
    default:
        return KIND::NOT_ONE;
    }
}

bool TakesArgument(char type)
{
    return type != '%' && type != 'm';
}

bool IsWide(const Conversion& conversion)
{
    const bool wideLength = conversion.length == LENGTH::LONG || conversion.length == LENGTH::LONG_LONG;
    return conversion.type == 'C' || conversion.type == 'S' ||
           ((conversion.type == 'c' || conversion.type == 's') && wideLength);
}

// The formatter's own arithmetic, which wraps around, and starts over at a digit that follows a negative value.
int32_t Accumulate(int32_t value, char digit)
{
    const auto next = static_cast<uint32_t>(digit - '0');
    return value < 0 ? static_cast<int32_t>(next) : static_cast<int32_t>(static_cast<uint32_t>(value) * 10 + next);
}

int32_t Negated(int32_t value)
{
    return static_cast<int32_t>(0U - static_cast<uint32_t>(value));
}

// Every argument fills one 8-byte slot on x64 Windows, whatever its type: a long double is passed by its address.
void SkipArgument(va_list& args)
{
    static_assert(sizeof(void*) == 8);
    (void)va_arg(args, void*);
}

// Reads the conversion after a '%', and takes the values of its stars from the arguments, as the formatter does.
Conversion ReadConversion(const char* at, va_list& args)
{
    Conversion conversion;
    STATE state = STATE::INIT;
    int32_t* given = &conversion.width; // what digits and a star set; nothing once a star has
    for (;;)
    {
        const char c = *at++;
        switch (c)
        {
        case '\0':
            return conversion;
        case 'h':
            conversion.length = *at == 'h' ? LENGTH::CHAR : LENGTH::SHORT;
            at += conversion.length == LENGTH::CHAR ? 1 : 0;
            state = STATE::END;
            break;
        case 'l':
            conversion.length = *at == 'l' ? LENGTH::LONG_LONG : LENGTH::LONG;
            at += conversion.length == LENGTH::LONG_LONG ? 1 : 0;
            state = STATE::END;
            break;
        case 'j':
        case 't':
        case 'z':
            conversion.length = LENGTH::LONG_LONG;
            state = STATE::END;
            break;
        case 'I': {
            // A character at a time: a view of the rest of the format would measure all of it, for every line.
            const bool is32 = at[0] == '3' && at[1] == '2';
            const bool is64 = at[0] == '6' && at[1] == '4';
            conversion.length = is32 ? LENGTH::LONG : LENGTH::LONG_LONG;
            at += is32 || is64 ? 2 : 0;
            state = STATE::END;
            break;
        }
        case 'L':
            conversion.longDouble = true;
            state = STATE::END;
            break;
        case '.':
            if (state < STATE::GET_PRECISION)
            {
                conversion.precision = 0;
                given = &conversion.precision;
                state = STATE::GET_PRECISION;
            }
            else
                state = STATE::END;
            break;
        case '*':
            if (given && (state == STATE::INIT || state == STATE::GET_PRECISION))
            {
                *given = va_arg(args, int);
                if (*given < 0 && state == STATE::INIT)
                {
                    conversion.flags |= FLAG_LEFT;
                    conversion.width = Negated(conversion.width);
                }
                else if (*given < 0)
                    conversion.precision = NONE;
            }
            else
                state = STATE::END;
            given = nullptr;
            break;
        case '#':
        case '+':
        case '-':
        case ' ':
        case '\'':
            if (state == STATE::INIT)
                conversion.flags |= 1U << FLAG_CHARACTERS.find(c);
            break;
        case '0':
            if (state == STATE::INIT)
            {
                conversion.flags |= FLAG_ZERO;
                break;
            }
            [[fallthrough]];
        default:
            if (state < STATE::END && c >= '0' && c <= '9')
            {
                if (state == STATE::INIT)
                    state = STATE::SET_WIDTH;
                else if (state == STATE::GET_PRECISION)
                    state = STATE::SET_PRECISION;
                if (given)
                    *given = Accumulate(*given, c);
                break;
            }
            conversion.type = KindOf(c) != KIND::NOT_ONE ? c : REJECTED;
            conversion.end = at;
            // A pointer with nothing before it is zero-filled to all its digits.
            if (c == 'p' && state == STATE::INIT && conversion.flags == 0)
            {
                conversion.flags = FLAG_ZERO;
                conversion.precision = 2 * sizeof(void*);
            }
            return conversion;
        }
    }
}

// The formatter reads its digits with wrap-around, so a value of 0 or below is written as a run of digits that it
// reads back as exactly that value.
char* WriteCount(char* out, int32_t value)
{
    constexpr int MAX_DIGITS = 10;
    if (value > 0)
        return std::to_chars(out, out + MAX_DIGITS, value).ptr;
    const auto bits = static_cast<uint32_t>(value);
    const uint32_t lead = bits == 0 ? UINT32_MAX / 10 : bits / 10;
    out = std::to_chars(out, out + MAX_DIGITS, lead).ptr;
    *out++ = static_cast<char>('0' + (bits - lead * 10));
    return out;
}

std::string_view LengthText(LENGTH length)
{
    switch (length)
    {
    case LENGTH::CHAR:
        return "hh";
    case LENGTH::SHORT:
        return "h";
    case LENGTH::LONG:
        return "l";
    case LENGTH::LONG_LONG:
        return "ll";
    default:
        return "";
    }
}

// '%', the flags, the width, the precision, the length and the letter.
using Directive = std::array<char, 40>;

// The same conversion, written in one way of the formatter's many.
Directive DirectiveOf(const Conversion& conversion)
{
    Directive directive{};
    char* out = directive.data();
    *out++ = '%';
    for (size_t flag = 0; flag < FLAG_CHARACTERS.size(); ++flag)
    {
        if (conversion.flags & (1U << flag))
            *out++ = FLAG_CHARACTERS[flag];
    }
    if (conversion.width != NONE)
        out = WriteCount(out, conversion.width);
    if (conversion.precision != NONE)
    {
        *out++ = '.';
        out = WriteCount(out, conversion.precision);
    }
    if (conversion.longDouble)
        *out++ = 'L';
    // A pointer's length is not read, and any length keeps the formatter from filling it a second time.
    out = std::ranges::copy(LengthText(conversion.type == 'p' ? LENGTH::LONG_LONG : conversion.length), out).out;
    *out = conversion.type;
    return directive;
}

int FormatOne(char* text, int size, const Conversion& conversion, va_list args)
{
    va_list own;
    va_copy(own, args);
    const int length = std::vsnprintf(text, static_cast<size_t>(size), DirectiveOf(conversion).data(), own);
    va_end(own);
    return length;
}

// How many characters a wide text's width is measured against: they are counted before they are converted.
int64_t WideCount(const Conversion& conversion, va_list args)
{
    if (conversion.type == 'c' || conversion.type == 'C')
        return 1;

    va_list own;
    va_copy(own, args);
    const wchar_t* text = va_arg(own, const wchar_t*);
    va_end(own);
    text = text ? text : L"(null)";
    return conversion.precision >= 0 ? wcsnlen(text, static_cast<size_t>(conversion.precision)) : std::wcslen(text);
}

// A text's precision only ever shortens it.
int32_t PrecisionCeiling(KIND kind, int32_t limit)
{
    switch (kind)
    {
    case KIND::INTEGER:
        return limit;
    case KIND::REAL:
        return std::max(limit, EXACT_REAL_DIGITS);
    default:
        return INT32_MAX;
    }
}

bool IsFarPast(const Conversion& conversion, int32_t limit)
{
    const KIND kind = KindOf(conversion.type);
    return kind != KIND::OTHER && kind != KIND::NOT_ONE &&
           (conversion.width > 2 * limit || conversion.precision > PrecisionCeiling(kind, limit));
}

// A conversion brought down, and how many characters the formatter would have counted for it as it was.
struct Bounded
{
    Conversion conversion;
    int64_t count;
};

// Brings the precision down to its ceiling, and the padding down to the limit, so that what is written starts with
// the same characters as before.
Bounded BroughtDown(Conversion conversion, va_list args, int32_t limit)
{
    const int32_t width = std::exchange(conversion.width, NONE);
    const int32_t precision = conversion.precision;
    conversion.precision = std::min(precision, PrecisionCeiling(KindOf(conversion.type), limit));

    const int64_t written = FormatOne(nullptr, 0, conversion, args);
    const int64_t counted = IsWide(conversion) ? WideCount(conversion, args) : written;
    int64_t writtenBefore = written;
    int64_t countedBefore = counted;
    if (precision > conversion.precision)
    {
        // Past its exact digits a number grows by one character with each digit, or not at all, as infinity does.
        // Only numbers have their precision brought down, and they are counted as they are written.
        Conversion longer = conversion;
        ++longer.precision;
        writtenBefore += (FormatOne(nullptr, 0, longer, args) - written) * (precision - conversion.precision);
        countedBefore = writtenBefore;
    }

    const int64_t padding = int64_t{width} - countedBefore;
    if (padding <= 0)
        return {conversion, writtenBefore};
    const auto widthOf = [](int64_t value) { return static_cast<int32_t>(std::min<int64_t>(value, INT32_MAX)); };
    conversion.width = widthOf(counted + std::min<int64_t>(padding, limit));
    // The formatter may keep places of a width for characters that it then leaves out, as for thousands separators
    // without digits after the point, and pads that many fewer.
    const int64_t kept = conversion.width - counted - (FormatOne(nullptr, 0, conversion, args) - written);
    if (padding > limit)
        conversion.width = widthOf(conversion.width + kept);
    return {conversion, writtenBefore + std::max<int64_t>(padding - kept, 0)};
}

// What "%n" stores: the formatter's int count, as wide as the length asks.
void StoreCount(const Conversion& conversion, void* to, int64_t count)
{
    const auto value = static_cast<int>(count);
    switch (conversion.length)
    {
    case LENGTH::CHAR:
        *static_cast<signed char*>(to) = static_cast<signed char>(value);
        break;
    case LENGTH::SHORT:
        *static_cast<short*>(to) = static_cast<short>(value);
        break;
    case LENGTH::LONG:
        *static_cast<long*>(to) = value;
        break;
    case LENGTH::LONG_LONG:
        *static_cast<long long*>(to) = value;
        break;
    default:
        *static_cast<int*>(to) = value;
        break;
    }
}

// Goes through the format as the formatter does: text(the literal text, in runs) and convert(each conversion, with the
// arguments at its own), until convert returns false.
template <typename Text, typename Convert>
void Walk(const char* format, va_list& args, Text text, Convert convert)
{
    for (const char* at = format;;)
    {
        // By hand: under Wine a call of the runtime's own costs more than the short runs between conversions.
        size_t literal = 0;
        while (at[literal] != '\0' && at[literal] != '%')
            ++literal;
        text(std::string_view(at, literal));
        at += literal;
        if (*at == '\0')
            return;

        const Conversion conversion = ReadConversion(at + 1, args);
        if (conversion.type == FORMAT_ENDED)
            return;
        if (conversion.type == REJECTED || conversion.type == '%')
        {
            text("%");
            at = conversion.type == REJECTED ? at + 1 : conversion.end;
            continue;
        }
        if (!convert(conversion, args))
            return;
        if (TakesArgument(conversion.type))
            SkipArgument(args);
        at = conversion.end;
    }
}

bool HasFarPast(const char* format, va_list args, int32_t limit)
{
    va_list own;
    va_copy(own, args);
    bool found = false;
    Walk(
        format, own, [](std::string_view) {},
        [&](const Conversion& conversion, va_list&) {
            found = IsFarPast(conversion, limit);
            return !found;
        });
    va_end(own);
    return found;
}

// Formats one conversion at a time, each after the text before it, with its width and precision brought down where
// they are far past the room. Each is written where the formatter would have written it, and counted as it would have
// counted it.
int FormatInPieces(char* text, int size, const char* format, va_list args, int32_t limit)
{
    // What "%m" reads: the error number at the start, not one that an earlier conversion left.
    const int errorNumber = errno;
    int64_t count = 0;
    const auto end = [&] { return static_cast<int>(std::min<int64_t>(count, size - 1)); };

    Walk(
        format, args,
        [&](std::string_view literal) {
            std::memcpy(text + end(), literal.data(), std::min(literal.size(), static_cast<size_t>(size - 1 - end())));
            count += static_cast<int64_t>(literal.size());
        },
        [&](const Conversion& conversion, va_list& at) {
            if (conversion.type == 'n')
            {
                va_list own;
                va_copy(own, at);
                StoreCount(conversion, va_arg(own, void*), count);
                va_end(own);
                return true;
            }
            const int lastError = errno;
            if (conversion.type == 'm')
                errno = errorNumber;
            if (IsFarPast(conversion, limit))
            {
                const Bounded bounded = BroughtDown(conversion, at, limit);
                FormatOne(text + end(), size - end(), bounded.conversion, at);
                count += bounded.count;
            }
            else
                count += FormatOne(text + end(), size - end(), conversion, at);
            if (conversion.type == 'm')
                errno = lastError;
            return true;
        });
    text[end()] = '\0';
    return static_cast<int>(std::min<int64_t>(count, INT_MAX));
}

} // namespace

int FormatBounded(char* text, int size, const char* format, va_list args)
{
    const int32_t limit = size + MARGIN;
    if (!HasFarPast(format, args, limit))
        return std::vsnprintf(text, static_cast<size_t>(size), format, args);
    return FormatInPieces(text, size, format, args, limit);
}

} // namespace Corvane
