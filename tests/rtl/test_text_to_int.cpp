// Text-to-integer conversion of the year box, and integer-to-text.
#include "rtl/int_to_text.h"
#include "rtl/text_to_int.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

using rtl::IntToText;
using rtl::TextToInt;

struct IntCase {
    std::string text;
    std::int32_t value;
};

// Leading spaces and a single sign may come before decimal digits, and leading zeros are skipped.
// A dollar sign introduces hexadecimal digits in either case. "-0" reads as plain 0, and both ends
// of the int32 range can be reached.
TEST(TextToInt, ReadsDecimalAndHexadecimalTexts)
{
    const std::vector<IntCase> cases = {
        {"2002", 2002},
        {"1500", 1500},
        {" 999", 999},
        {"    1600", 1600},
        {"+2100", 2100},
        {"-999", -999},
        {"0", 0},
        {"-0", 0},
        {"0002002", 2002},
        {"2147483647", 2147483647},
        {"-2147483648", std::numeric_limits<std::int32_t>::min()},
        {"$7D2", 2002},
        {"$7d2", 2002},
        {" $640", 1600},
        {"$834", 2100},
        {"$aBcDeF", 0xABCDEF},
        {"$0", 0},
        {"$7FFFFFFF", 2147483647},
        {"$00000000000000007fffffff", 2147483647},
    };
    for (const IntCase &row : cases) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(TextToInt(row.text), std::optional<std::int32_t>(row.value));
    }
}

// Only spaces may come before the number and nothing may follow it. A sign may not be combined
// with the dollar form. Values outside the 32-bit signed range are refused instead of wrapping, so
// "$FFFFFFFF" does not read as -1.
TEST(TextToInt, RefusesEverythingElse)
{
    // clang-format off
    const std::vector<std::string> texts = {
        "", " ", "   ", "+", "-", "$", " $", "$-1", "$+1", "+$1", "-$1", "$ 7D2",
        "20 2", "2002 ", "\t2002", "2002\n", "+-1", "--1", "+ 1", "abc", "1e3",
        "2002.0", "0x7D2", "$g", "$7D2h", "7D2", "\xD9\xA1",
        std::string("20\0" "02", 5),
        // out of the 32-bit signed range, including texts that would wrap
        "2147483648", "-2147483649", "99999999999999999999", "18446744073709551617",
        "$80000000", "$FFFFFFFF", "$100000000", "$10000000000000000",
    };
    // clang-format on
    for (const std::string &text : texts) {
        // PrintToString quotes and escapes the text, so blanks, tabs and the embedded NUL are
        // visible when a row fails.
        SCOPED_TRACE(testing::PrintToString(text));
        EXPECT_FALSE(TextToInt(text).has_value());
    }
}

TEST(TextToInt, ReadsOnlyTheGivenCharacters)
{
    const std::string buffer = "2002x";
    // The view covers only "2002", so the x that follows it in the buffer is never read; an empty
    // view is refused just like an empty string.
    EXPECT_EQ(TextToInt(std::string_view(buffer).substr(0, 4)), 2002);
    EXPECT_FALSE(TextToInt(std::string_view(buffer).substr(0, 0)).has_value());
}

TEST(IntToText, WritesPlainDecimal)
{
    EXPECT_EQ(IntToText(0), "0");
    EXPECT_EQ(IntToText(7), "7");
    EXPECT_EQ(IntToText(2002), "2002");
    EXPECT_EQ(IntToText(-5), "-5");
    EXPECT_EQ(IntToText(1234567), "1234567"); // no grouping
    // IntToText takes 64-bit values, so the extreme int64 values must print exactly, including the
    // minimum, whose magnitude has no positive counterpart.
    EXPECT_EQ(IntToText(std::numeric_limits<std::int64_t>::max()), "9223372036854775807");
    EXPECT_EQ(IntToText(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808");
}

TEST(IntToText, RoundTripsThroughTextToIntOverTheWholeRange)
{
    // A stride coprime to 2^32 walks every magnitude and both signs.
    const std::int64_t lo = std::numeric_limits<std::int32_t>::min();
    const std::int64_t hi = std::numeric_limits<std::int32_t>::max();
    // Stepping by 40,009 gives about 107,350 samples; ASSERT_EQ stops at the first mismatch
    // instead of reporting every later one.
    for (std::int64_t v = lo; v <= hi; v += 40'009) {
        ASSERT_EQ(TextToInt(IntToText(v)), static_cast<std::int32_t>(v)) << v;
    }
    // Stepping from lo need not land on hi, so the two ends and the values around zero are checked
    // explicitly.
    for (std::int64_t v : {lo, lo + 1, std::int64_t{-1}, std::int64_t{0}, std::int64_t{1}, hi - 1, hi})
        EXPECT_EQ(TextToInt(IntToText(v)), static_cast<std::int32_t>(v)) << v;
    // One past either end still prints as a decimal, but TextToInt must refuse that text rather
    // than wrap it.
    EXPECT_FALSE(TextToInt(IntToText(hi + 1)).has_value());
    EXPECT_FALSE(TextToInt(IntToText(lo - 1)).has_value());
}

} // namespace
