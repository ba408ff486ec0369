// Text-to-real conversion: which texts are taken, what they read as, and
// what they store as.
#include "rtl/text_to_real.h"

#include "rtl/fp_error.h"
#include "rtl/real48.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

using rtl::Extended;
using rtl::Real48;
using rtl::TextToReal;

// Pairs an accepted text with the value the compiler reads from the same decimal literal, so each
// expectation comes from an independent conversion.
struct AcceptedCase {
    const char *name;
    std::string text;
    Extended value; // the compiler's own reading of the same decimal
};

// Builds the long digit runs that check that the length of a text does not change how it rounds.
std::string Repeat(char c, std::size_t count) { return std::string(count, c); }

// Accepted texts are optional spaces, an optional sign, digits with at most one full stop, and an
// optional e or E exponent with its own sign and at least one digit. There may be no digits before
// the exponent, and then the value is zero. The 6-byte range is not checked here, so 1e39 and
// values near the extended limits still convert.
TEST(TextToReal, ReadsAcceptedTextsAsTheNearestExtendedValue)
{
    const std::vector<AcceptedCase> cases = {
        {"plain", "48.66", 48.66L},
        {"leading blank", " 48.66", 48.66L},
        {"many leading blanks", "     48.66", 48.66L},
        {"plus sign", "+48.66", 48.66L},
        {"minus sign", "-48.66", -48.66L},
        {"blanks then sign", "  -19.14", -19.14L},
        {"exponent", "4.866E1", 48.66L},
        {"lower-case exponent with sign", "4.866e+1", 48.66L},
        {"negative exponent", "4866e-2", 48.66L},
        {"leading and trailing zeros", "00048.6600000", 48.66L},
        {"whole number", "35", 35.0L},
        {"whole number with full stop", "60.", 60.0L},
        {"fraction only", ".5", 0.5L},
        {"lone full stop", ".", 0.0L},
        {"sign and full stop", "+.", 0.0L},
        {"exponent without digits before it", "e5", 0.0L},
        {"zero", "0", 0.0L},
        {"zero with exponent", "0e999999", 0.0L},
        {"exponent with leading zeros", "1e0000000000000000000000003", 1000.0L},
        {"eleven nines", "34.99999999999", 34.99999999999L},
        {"ten nines", "34.9999999999", 34.9999999999L},
        {"beyond the 6-byte range", "1e39", 1e39L},
        {"largest extended decade", "1e4932", 1e4932L},
        {"denormal extended", "1e-4950", 1e-4950L},
        // 2^64 + 1 lies halfway between two extended values: ties go to even,
        // and any trace above the tie goes up.
        {"tie to even", "18446744073709551617", 18446744073709551616.0L},
        {"just above a tie", "18446744073709551617.000000000000000000000000000001", 18446744073709551618.0L},
        {"thousands of digits", "1" + Repeat('0', 3000) + "e-3000", 1.0L},
        {"thousands of fraction digits", "0." + Repeat('0', 3000) + "1e3001", 1.0L},
        {"thousands of significant digits", "3." + Repeat('3', 5000), 3.333333333333333333333333333333L},
    };
    for (const AcceptedCase &row : cases) {
        SCOPED_TRACE(row.name);
        const std::optional<Extended> value = TextToReal(row.text);
        // ASSERT ends the row before an empty optional is dereferenced, and only the first 60
        // characters are printed so that the texts with thousands of digits do not flood the
        // output.
        ASSERT_TRUE(value.has_value()) << '"' << row.text.substr(0, 60) << '"';
        EXPECT_EQ(*value, row.value);
        // Equality alone cannot tell -0 from +0, so the sign bit is compared separately; for
        // example, "e5" must give positive zero.
        EXPECT_EQ(std::signbit(*value), std::signbit(row.value));
    }
}

// The refused texts include anything after the number, any blank other than the space, a comma, a
// lone or doubled sign, an exponent without digits, a second full stop or exponent, hexadecimal,
// inf, nan, embedded NUL bytes and non-ASCII digits.
TEST(TextToReal, RefusesEverythingElse)
{
    // clang-format off
    const std::vector<std::string> texts = {
        "", " ", "   ", "-", "+", "  -", " +",
        "48.66 ", "48,66", "\t1", "1\t", "\n", "48.66\n",
        "1e", "1E", "1e+", "1e-", "e", ".e", "-e", "1e 5", "1e5 ",
        "--1", "+-1", "- 1", "1..2", "1.2.3", "1e1.5", "1e5e5", "1 000",
        "abc", "0x10", "inf", "nan", "1f", "$10", "1,5e3",
        std::string("1\0", 2), std::string("\0", 1),
        "\xC2\xA0" "1",   // no-break space is not a blank
        "\xD9\xA1",       // a digit of another script
    };
    // clang-format on
    for (const std::string &text : texts) {
        SCOPED_TRACE(testing::PrintToString(text));
        EXPECT_FALSE(TextToReal(text).has_value());
    }
}

TEST(TextToReal, ReadsOnlyTheGivenCharacters)
{
    const std::string buffer = "48.66e1x";
    EXPECT_EQ(TextToReal(std::string_view(buffer).substr(0, 5)), 48.66L);
    // Six characters end in a bare e, which is refused because an exponent needs a digit. Seven
    // characters complete e1 and give 486.6. The whole buffer fails on the trailing x.
    EXPECT_FALSE(TextToReal(std::string_view(buffer).substr(0, 6)).has_value()); // "48.66e"
    EXPECT_EQ(TextToReal(std::string_view(buffer).substr(0, 7)), 486.6L);
    EXPECT_FALSE(TextToReal(buffer).has_value());
}

// A minus sign on zero, or on a value that underflows, reads as zero, and storing that result must
// equal a default-constructed Real48.
TEST(TextToReal, MinusZeroReadsAsZeroAndStoresZero)
{
    for (const char *text : {"-0", "-0.000", "-.", "-0e7", "-1e-6000"}) {
        SCOPED_TRACE(text);
        const std::optional<Extended> value = TextToReal(text);
        ASSERT_TRUE(value.has_value());
        EXPECT_EQ(*value, 0.0L);
        EXPECT_EQ(Real48::Store(*value), Real48{});
    }
}

// Out-of-range decimals are not refused: a value too large saturates to infinity with the text's
// sign, and one too small becomes zero. 0.0000001e4939 reads as 1e4932, so the position of the
// digits is combined with the exponent before the range is judged. 1.1897314953572317650e4932
// reads as the largest finite value, while 1.2e4932 lies beyond it.
TEST(TextToReal, HugeAndTinyExponentsSaturate)
{
    const Extended inf = std::numeric_limits<Extended>::infinity();
    EXPECT_EQ(TextToReal("1e5000"), inf);
    EXPECT_EQ(TextToReal("-1e5000"), -inf);
    EXPECT_EQ(TextToReal("1e99999999999999999999999999999"), inf);
    EXPECT_EQ(TextToReal("1.2e4932"), inf);
    EXPECT_EQ(TextToReal("1.1897314953572317650e4932"), std::numeric_limits<Extended>::max());
    EXPECT_EQ(TextToReal("0.0000001e4939"), 1e4932L);
    EXPECT_EQ(TextToReal("1e-5000"), 0.0L);
    EXPECT_EQ(TextToReal("1e-99999999999999999999999999999"), 0.0L);
    // Half the smallest denormal is about 1.8225e-4951.
    EXPECT_EQ(TextToReal("1.9e-4951"), std::numeric_limits<Extended>::denorm_min());
    // 1.8e-4951 is below that halfway point, so it underflows to zero instead of rounding up.
    EXPECT_EQ(TextToReal("1.8e-4951"), 0.0L);
    EXPECT_EQ(TextToReal("100000000e-4958"), 1e-4950L);
}

// What the coordinate boxes do with a converted text: round it into a
// 6-byte real.
Real48 StoreText(const std::string &text)
{
    const std::optional<Extended> value = TextToReal(text);
    // A refused text throws, so a test that uses StoreText fails visibly instead of going on
    // without a value.
    if (!value)
        throw std::invalid_argument("refused: " + text);
    // Store can throw FloatOverflow, which the tests below expect for texts beyond the 6-byte
    // range.
    return Real48::Store(*value);
}

// Reading and storing round separately: the text is first read to the nearest extended value, and
// that value is then rounded to 40 bits. 1e39, and even the infinity that 1e5000 reads as, are
// accepted as text but raise FloatOverflow when stored. 1e-39 is below 2^-128, about 2.94e-39, so
// it stores as zero.
TEST(TextToReal, StoringRoundsToSixByteReal)
{
    EXPECT_EQ(StoreText("34.99999999999").Load(), 35.0L);
    EXPECT_LT(StoreText("34.9999999999").Load(), 35.0L);
    EXPECT_EQ(StoreText("4.866E1"), StoreText("48.66"));
    EXPECT_EQ(StoreText("1.7e38").Load(), Real48::Store(1.7e38L).Load());
    EXPECT_THROW(StoreText("1e39"), rtl::FloatOverflow);
    EXPECT_THROW(StoreText("-1e39"), rtl::FloatOverflow);
    EXPECT_THROW(StoreText("1e5000"), rtl::FloatOverflow);
    EXPECT_EQ(StoreText("1e-39"), Real48{}); // below 2^-128: zero, no fault
}

// Holds each town's latitude and longitude texts together with the bytes each one must store as.
struct TownCase {
    const char *town;
    const char *latitudeText;
    const char *longitudeText;
    Real48::Bytes latitude;
    Real48::Bytes longitude;
};

// These bytes match the table in the Real48 tests, so reading the text and then storing it must
// give the same encoding as storing the decimal literal directly. Towns that share the latitude
// 48.66 must share its bytes.
TEST(TextToReal, TownCoordinatesStoreAsTheirKnownBytes)
{
    const std::vector<TownCase> towns = {
        {"Bratislava", "48.17", "17.21", {0x86, 0xE1, 0x7A, 0x14, 0xAE, 0x40}, {0x85, 0xE1, 0x7A, 0x14, 0xAE, 0x09}},
        {"Kosice", "48.66", "21.24", {0x86, 0x3D, 0x0A, 0xD7, 0xA3, 0x42}, {0x85, 0xB8, 0x1E, 0x85, 0xEB, 0x29}},
        {"Michalovce", "48.76", "21.93", {0x86, 0xA4, 0x70, 0x3D, 0x0A, 0x43}, {0x85, 0x0A, 0xD7, 0xA3, 0x70, 0x2F}},
        {"Piestany", "48.63", "17.83", {0x86, 0x52, 0xB8, 0x1E, 0x85, 0x42}, {0x85, 0x3D, 0x0A, 0xD7, 0xA3, 0x0E}},
        {"Poprad", "49.07", "20.36", {0x86, 0x7B, 0x14, 0xAE, 0x47, 0x44}, {0x85, 0x14, 0xAE, 0x47, 0xE1, 0x22}},
        {"Presov", "49.00", "21.33", {0x86, 0x00, 0x00, 0x00, 0x00, 0x44}, {0x85, 0x3D, 0x0A, 0xD7, 0xA3, 0x2A}},
        {"Roznava", "48.66", "20.53", {0x86, 0x3D, 0x0A, 0xD7, 0xA3, 0x42}, {0x85, 0xD7, 0xA3, 0x70, 0x3D, 0x24}},
        {"Sliac", "48.66", "19.14", {0x86, 0x3D, 0x0A, 0xD7, 0xA3, 0x42}, {0x85, 0xEC, 0x51, 0xB8, 0x1E, 0x19}},
        {"Sturovo", "47.83", "18.69", {0x86, 0x1F, 0x85, 0xEB, 0x51, 0x3F}, {0x85, 0x52, 0xB8, 0x1E, 0x85, 0x15}},
        {"Zilina", "49.23", "18.62", {0x86, 0xB8, 0x1E, 0x85, 0xEB, 0x44}, {0x85, 0x5C, 0x8F, 0xC2, 0xF5, 0x14}},
    };
    for (const TownCase &row : towns) {
        SCOPED_TRACE(row.town);
        EXPECT_EQ(StoreText(row.latitudeText).bytes(), row.latitude);
        EXPECT_EQ(StoreText(row.longitudeText).bytes(), row.longitude);
    }
}

// The full stop stays the decimal separator under a locale whose own
// separator is the comma.
class CommaLocale : public testing::Test {
protected:
    // Tries each listed locale and keeps the first that reports a comma as its decimal point. If
    // none does, the original locale is restored and the test is skipped.
    void SetUp() override
    {
        // A later setlocale call may overwrite the string that setlocale returns, so the name is
        // copied before any switch.
        saved_ = std::setlocale(LC_ALL, nullptr);
        for (const char *name : {"sk_SK.UTF-8", "sk_SK.utf8", "de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8",
                                 "cs_CZ.UTF-8", "cs_CZ.utf8"}) {
            // A locale name can be accepted yet not use the comma, so the check reads the decimal
            // point that localeconv actually reports.
            if (std::setlocale(LC_ALL, name) != nullptr && std::string(std::localeconv()->decimal_point) == ",")
                return;
        }
        std::setlocale(LC_ALL, saved_.c_str());
        GTEST_SKIP() << "no locale with a decimal comma is installed";
    }
    // Restores the saved locale so that later tests run under the locale the process started with.
    void TearDown() override { std::setlocale(LC_ALL, saved_.c_str()); }

private:
    std::string saved_;
};

// Reading must not depend on the locale: with a comma locale active, full-stop texts read as
// before, long fraction runs round the same way, and a comma text is still refused. The bytes
// stored for 19.14 match Sliac's longitude in the town table.
TEST_F(CommaLocale, FullStopIsStillTheSeparator)
{
    EXPECT_EQ(TextToReal("48.66"), 48.66L);
    EXPECT_EQ(TextToReal("4.866E1"), 48.66L);
    EXPECT_EQ(TextToReal("3." + Repeat('3', 100)), 3.333333333333333333333333333333L);
    EXPECT_FALSE(TextToReal("48,66").has_value());
    EXPECT_EQ(StoreText("19.14").bytes(), (Real48::Bytes{0x85, 0xEC, 0x51, 0xB8, 0x1E, 0x19}));
}

} // namespace
