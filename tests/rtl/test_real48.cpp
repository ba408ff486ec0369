/*
 * Checks the 6-byte real type: storing a long double rounds it to 40 significant bits with ties
 * away from zero, magnitudes below 2^-128 become all-zero bytes, magnitudes from 2^127 up raise
 * FloatOverflow, and NaN raises FloatInvalidOperation. Store, bytes, FromBytes and Load are tested
 * together, so each encoding is checked both by its bytes and by the value it loads back.
 */
#include "rtl/real48.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using rtl::Real48;

TEST(Real48, StoredBytesOfTownCoordinates)
{
    const struct {
        long double value;
        Real48::Bytes bytes;
    } cases[] = {
        {48.17L, {0x86, 0xE1, 0x7A, 0x14, 0xAE, 0x40}}, {17.21L, {0x85, 0xE1, 0x7A, 0x14, 0xAE, 0x09}},
        {48.66L, {0x86, 0x3D, 0x0A, 0xD7, 0xA3, 0x42}}, {21.24L, {0x85, 0xB8, 0x1E, 0x85, 0xEB, 0x29}},
        {48.76L, {0x86, 0xA4, 0x70, 0x3D, 0x0A, 0x43}}, {21.93L, {0x85, 0x0A, 0xD7, 0xA3, 0x70, 0x2F}},
        {48.63L, {0x86, 0x52, 0xB8, 0x1E, 0x85, 0x42}}, {17.83L, {0x85, 0x3D, 0x0A, 0xD7, 0xA3, 0x0E}},
        {49.07L, {0x86, 0x7B, 0x14, 0xAE, 0x47, 0x44}}, {20.36L, {0x85, 0x14, 0xAE, 0x47, 0xE1, 0x22}},
        {49.00L, {0x86, 0x00, 0x00, 0x00, 0x00, 0x44}}, {21.33L, {0x85, 0x3D, 0x0A, 0xD7, 0xA3, 0x2A}},
        {20.53L, {0x85, 0xD7, 0xA3, 0x70, 0x3D, 0x24}}, {19.14L, {0x85, 0xEC, 0x51, 0xB8, 0x1E, 0x19}},
        {47.83L, {0x86, 0x1F, 0x85, 0xEB, 0x51, 0x3F}}, {18.69L, {0x85, 0x52, 0xB8, 0x1E, 0x85, 0x15}},
        {49.23L, {0x86, 0xB8, 0x1E, 0x85, 0xEB, 0x44}}, {18.62L, {0x85, 0x5C, 0x8F, 0xC2, 0xF5, 0x14}},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(static_cast<double>(row.value));
        const Real48 stored = Real48::Store(row.value);
        EXPECT_EQ(stored.bytes(), row.bytes);
        // Decoding the expected bytes must load the same value as the stored object, so FromBytes
        // and Store agree on the layout.
        EXPECT_EQ(Real48::FromBytes(row.bytes).Load(), stored.Load());
    }
}

TEST(Real48, ConstantsAreExact)
{
    // Both constants have 40 significant bits, so they store unchanged.
    for (long double exact : {1.32455055443642777390778064727783203125L, 1.5707949999996344558894634246826171875L}) {
        EXPECT_EQ(Real48::Store(exact).Load(), exact);
    }
    // 1.570795 has more than 40 significant bits, so it does not store unchanged; it rounds to the
    // second exact constant above.
    EXPECT_EQ(Real48::Store(1.570795L).Load(), 1.5707949999996344558894634246826171875L);
    // g for day offset 77 stores as g0.
    const long double g77 = 77.0L * 6.28318L * 0.002737778521772133045L;
    // Although it is computed in long double arithmetic, the product rounds to the same 40-bit
    // value as the first constant.
    EXPECT_EQ(Real48::Store(g77).Load(), 1.32455055443642777390778064727783203125L);
}

// A tie moves one unit away from zero whether the last bit is even or odd, which is not
// round-half-to-even. For 35 the unit is 2^-34, about 5.8e-11, so half a unit is about 2.9e-11.
// Eleven nines miss 35 by 1e-11 and round up. Ten nines miss it by 1e-10 and stay below, as the
// check after the loop shows.
TEST(Real48, RoundsToFortyBitsTiesAwayFromZero)
{
    const long double ulp = std::ldexp(1.0L, -39); // one unit in the last place at 1.0
    const struct {
        const char *name;
        long double in, out;
    } cases[] = {
        {"exact", 1.0L + ulp, 1.0L + ulp},
        {"below half", 1.0L + ulp * 0.25L, 1.0L},
        {"above half", 1.0L + ulp * 0.75L, 1.0L + ulp},
        {"tie goes up, from even", 1.0L + ulp * 0.5L, 1.0L + ulp},
        {"tie goes up, from odd", 1.0L + ulp * 1.5L, 1.0L + ulp * 2},
        {"negative tie goes down", -(1.0L + ulp * 0.5L), -(1.0L + ulp)},
        {"carry into the exponent", 2.0L - ulp * 0.5L, 2.0L},
        {"eleven nines reach 35", 34.99999999999L, 35.0L},
        {"zero", 0.0L, 0.0L},
        {"negative zero", -0.0L, 0.0L},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Real48::Store(row.in).Load(), row.out);
    }
    EXPECT_LT(Real48::Store(34.9999999999L).Load(), 35.0L);
}

TEST(Real48, RangeLimits)
{
    // Half of 2^-128 is below the smallest stored magnitude, so both signs flush to all-zero bytes
    // instead of raising a fault.
    EXPECT_EQ(Real48::Store(std::ldexp(1.0L, -129)).bytes(), Real48::Bytes{});
    EXPECT_EQ(Real48::Store(-std::ldexp(1.0L, -129)).bytes(), Real48::Bytes{});
    EXPECT_EQ(Real48::Store(std::ldexp(1.0L, -128)).Load(), std::ldexp(1.0L, -128));
    // (2 - 2^-39) * 2^126 has 40 significant bits and is the largest value below 2^127, so it
    // stores exactly.
    const long double largest = std::ldexp(2.0L - std::ldexp(1.0L, -39), 126);
    EXPECT_EQ(Real48::Store(largest).Load(), largest);
    EXPECT_EQ(Real48::Store(-largest).Load(), -largest);
    EXPECT_THROW(Real48::Store(std::ldexp(1.0L, 127)), rtl::FloatOverflow);
    EXPECT_THROW(Real48::Store(1e39L), rtl::FloatOverflow);
    EXPECT_THROW(Real48::Store(-1e39L), rtl::FloatOverflow);
    EXPECT_THROW(Real48::Store(HUGE_VALL), rtl::FloatOverflow);
    EXPECT_THROW(Real48::Store(NAN), rtl::FloatInvalidOperation);
    // Just below 2^127 rounds up to it and does not fit either.
    EXPECT_THROW(Real48::Store(std::ldexp(2.0L - std::ldexp(1.0L, -45), 126)), rtl::FloatOverflow);
}

TEST(Real48, LoadStoreRoundTrip)
{
    // The factor 7.3 steps through about seventy magnitudes between 1e-30 and 1e30, and each is
    // tried with both signs.
    for (long double v = 1e-30L; v < 1e30L; v *= 7.3L) {
        for (long double signed_v : {v, -v}) {
            const Real48 once = Real48::Store(signed_v);
            // Storing an already rounded value again must give the identical Real48, so Store
            // changes nothing that Load produced.
            EXPECT_EQ(Real48::Store(once.Load()), once);
            // A 40-bit significand rounds with relative error at most 2^-40, about 9.1e-13, which
            // fits inside the 1e-12 tolerance.
            EXPECT_NEAR(static_cast<double>(once.Load() / signed_v), 1.0, 1e-12);
        }
    }
}

TEST(Real48, FaultMessages)
{
    EXPECT_STREQ(rtl::FloatOverflow().what(), "Floating point overflow");
    EXPECT_STREQ(rtl::FloatInvalidOperation().what(), "Invalid floating point operation");
    EXPECT_STREQ(rtl::FloatZeroDivide().what(), "Floating point division by zero");
}

} // namespace
