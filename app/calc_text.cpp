/*
 * Checks, escapes and trims text for showing to the user, and folds place names and coordinates
 * into plain keys. DecodeAt reads one UTF-8 code point at a time; IsPrintableUtf8 accepts text
 * only if every code point decodes and none is a control character, while Printable rewrites bad
 * bytes, controls and invisible characters as visible escapes. EchoArgument cuts an overlong
 * argument on a character boundary before handing it to Printable. FoldName, CoordinateKey and
 * CoordinateText build lowercase names and fixed-format number text.
 */
#include "calc_text.h"

#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <utility>

namespace torvik {

namespace {

struct Decoded {
    char32_t code;
    std::size_t length;
};

// The code point at `at`, or nothing where the bytes are not UTF-8
// (overlong forms, surrogates and values beyond U+10FFFF included).
std::optional<Decoded> DecodeAt(std::string_view text, std::size_t at)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80)
        return Decoded{lead, 1};
    std::size_t length;
    char32_t code, least;
    // The lead byte sets the sequence length and the smallest code point that length may carry; a
    // lead in 0x80..0xBF or from 0xF8 up starts no sequence.
    if ((lead & 0xE0) == 0xC0) {
        length = 2, code = lead & 0x1F, least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, code = lead & 0x0F, least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, code = lead & 0x07, least = 0x10000;
    } else {
        return std::nullopt;
    }
    if (at + length > text.size())
        return std::nullopt;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80)
            return std::nullopt;
        code = (code << 6) | (byte(at + i) & 0x3F);
    }
    // The least check rejects overlong forms: C0 80 decodes to 0, which is below 0x80, so it
    // fails; surrogates and values past U+10FFFF fail too.
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return std::nullopt;
    return Decoded{code, length};
}

// Covers the C0 controls, DEL and the C1 controls.
bool IsControl(char32_t code) { return code < 0x20 || (code >= 0x7F && code <= 0x9F); }

// Characters that show nothing or turn the text around.
bool IsInvisible(char32_t code)
{
    return (code >= 0x200B && code <= 0x200F) || (code >= 0x2028 && code <= 0x202E)
           || (code >= 0x2060 && code <= 0x2069) || code == 0xFEFF || code == 0xAD;
}

} // namespace

bool IsPrintableUtf8(std::string_view text)
{
    // Empty text is printable; the first bad byte or control character returns false, so a tab or
    // a newline fails too.
    for (std::size_t at = 0; at < text.size();) {
        const auto decoded = DecodeAt(text, at);
        if (!decoded || IsControl(decoded->code))
            return false;
        at += decoded->length;
    }
    return true;
}

std::string Printable(std::string_view text)
{
    std::string shown;
    char escape[16];
    for (std::size_t at = 0; at < text.size();) {
        const auto decoded = DecodeAt(text, at);
        // A byte that starts no valid sequence is shown as \xNN and skipped on its own, so
        // decoding resumes at the next byte: a lone 0xFF becomes \xFF.
        if (!decoded) {
            std::snprintf(escape, sizeof escape, "\\x%02X", static_cast<unsigned char>(text[at]));
            shown += escape;
            ++at;
            continue;
        }
        const char32_t code = decoded->code;
        // The backslash is doubled so that escapes added here cannot be mistaken for text.
        if (code == '\\') {
            shown += "\\\\";
        } else if (code == '\n') {
            shown += "\\n";
        } else if (code == '\t') {
            shown += "\\t";
        } else if (IsControl(code) || IsInvisible(code)) {
            std::snprintf(escape, sizeof escape, code < 0x80 ? "\\x%02X" : "\\u{%04X}", unsigned(code));
            shown += escape;
        } else {
            shown += text.substr(at, decoded->length);
        }
        at += decoded->length;
    }
    return shown;
}

std::string EchoArgument(std::string_view text)
{
    // Some room above the cut, so that a text just over it is shown whole.
    if (text.size() <= kEchoBytes + 12)
        return Printable(text);
    // From kEchoBytes the cut backs up over continuation bytes so it falls before a lead byte and
    // splits no character; the text is longer than kEchoBytes here, so text[end] exists.
    std::size_t end = kEchoBytes;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    if (end == 0) // no UTF-8 at all: bytes are escaped one by one anyway
        end = kEchoBytes;
    // The size in the note counts the bytes of the whole argument, not its characters.
    return Printable(text.substr(0, end)) + "… (skrátené, celý argument má " + std::to_string(text.size()) + " bajtov)";
}

std::string FoldName(std::string_view text)
{
    // Multi-byte letters are matched by their UTF-8 bytes before the byte-wise lowercasing below,
    // which would not fold them: "Žilina" becomes "zilina".
    static const std::array<std::pair<std::string_view, char>, 30> letters = {{
        {"á", 'a'}, {"ä", 'a'}, {"č", 'c'}, {"ď", 'd'}, {"é", 'e'}, {"í", 'i'}, {"ĺ", 'l'}, {"ľ", 'l'},
        {"ň", 'n'}, {"ó", 'o'}, {"ô", 'o'}, {"ŕ", 'r'}, {"š", 's'}, {"ť", 't'}, {"ú", 'u'}, {"ý", 'y'},
        {"ž", 'z'}, {"Á", 'a'}, {"Ä", 'a'}, {"Č", 'c'}, {"Ď", 'd'}, {"É", 'e'}, {"Í", 'i'}, {"Ľ", 'l'},
        {"Ň", 'n'}, {"Ó", 'o'}, {"Š", 's'}, {"Ť", 't'}, {"Ú", 'u'}, {"Ž", 'z'},
    }};
    std::string folded;
    for (std::size_t i = 0; i < text.size();) {
        bool replaced = false;
        for (const auto &[letter, plain] : letters) {
            if (text.substr(i, letter.size()) == letter) {
                folded += plain;
                i += letter.size();
                replaced = true;
                break;
            }
        }
        if (!replaced)
            folded += static_cast<char>(std::tolower(static_cast<unsigned char>(text[i++])));
    }
    return folded;
}

std::string CoordinateKey(double latitude, double longitude)
{
    char key[64];
    // Absolute values with six decimals are followed by a letter for the sign: 48.1486 and -17.1
    // give "48.148600n17.100000w".
    std::snprintf(key, sizeof key, "%.6f%c%.6f%c", std::fabs(latitude), latitude < 0 ? 's' : 'n', std::fabs(longitude),
                  longitude < 0 ? 'w' : 'e');
    return key;
}

std::string CoordinateText(double degrees)
{
    char text[32];
    // %.10g keeps up to ten significant digits and drops trailing zeros, so 48.1486 prints as
    // "48.1486".
    std::snprintf(text, sizeof text, "%.10g", degrees);
    return text;
}

} // namespace torvik
