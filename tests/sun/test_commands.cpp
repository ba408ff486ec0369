/*
 * Drives SunCalculator through the main window's handlers and checks the exact sequence of view
 * calls that the fake records. The handlers covered are the town and other-place buttons, leaving
 * a coordinate box, the compute button and start-up. Fixture runs StartUp for a date and clears
 * the log, so each test sees only its own calls. The tests cover the place table, parsing of typed
 * coordinates, the range check, the Sliač reference end to end, summer-time lines by month,
 * recovery after a range failure and the start-up lines.
 */
#include "fake_main_view.h"
#include "reference/sliac_2002_06_21.h"
#include "sun/sun_calculator.h"

#include "rtl/text_to_real.h"

#include <gtest/gtest.h>

namespace {

using sun::CoordBox;
using sun::ResultLabel;
using sun::testing::FakeMainView;
using Log = std::vector<std::string>;

// A calculator as the main window has it after start-up on a given day.
struct Fixture {
    // Declared before calc: members are built in declaration order, so calc's reference binds to
    // an already constructed view.
    FakeMainView view;
    sun::SunCalculator calc{view};
    explicit Fixture(rtl::CivilDate today = {2002, 6, 21})
    {
        calc.StartUp(today);
        view.log.clear();
    }
    // Types into a box and leaves it, as the window would.
    void Leave(CoordBox box, const std::string &text)
    {
        (box == CoordBox::txtSZS ? view.szs : view.vzd) = text;
        // The text is written straight into the fake, so typing logs nothing, and only the exit
        // handler's own calls appear.
        box == CoordBox::txtSZS ? calc.txtSZSExit() : calc.txtVZDExit();
    }
    void OtherPlace()
    {
        // Sets what OtherPlaceChecked will report before the click handler runs.
        view.otherPlace = true;
        calc.rbInaLOKClick();
    }
};

TEST(Places, TableHoldsTheNearestStoredValuesOfItsTexts)
{
    for (const sun::Place &place : sun::kPlaces) {
        SCOPED_TRACE(std::string(place.caption));
        // Each stored coordinate must equal the 6-byte rounding of its own parsed text, and the
        // location text is built from the caption.
        EXPECT_EQ(rtl::Real48::Store(*rtl::TextToReal(place.latitudeText)), place.latitude);
        EXPECT_EQ(rtl::Real48::Store(*rtl::TextToReal(place.longitudeText)), place.longitude);
        EXPECT_EQ(place.locationText, "v meste " + std::string(place.caption) + ":");
    }
}

TEST(Places, TownButtonDisablesBoxesAndSetsItsRow)
{
    Fixture f;
    f.OtherPlace();
    // Other-place mode with a typed latitude first, so the town click must overwrite both the
    // boxes and the stored values.
    f.Leave(CoordBox::txtSZS, "55");
    f.view.log.clear();
    f.calc.rbBratislavaClick();
    // Boxes are disabled before their texts are set. The stored coordinates come from the kPlaces
    // row, bit for bit.
    EXPECT_EQ(f.view.log, (Log{"disable txtSZS", "disable txtVZD", "text txtSZS 48.17", "text txtVZD 17.21"}));
    EXPECT_EQ(f.calc.Latitude, sun::kPlaces[sun::kBratislava].latitude);
    EXPECT_EQ(f.calc.Longitude, sun::kPlaces[sun::kBratislava].longitude);
    EXPECT_EQ(f.calc.LocationText, "v meste Bratislava:");
    EXPECT_EQ(f.calc.CoordStatus, "OK");
}

TEST(Places, OtherPlaceShowsAndStoresZero)
{
    Fixture f;
    f.OtherPlace();
    // Other place enables both boxes, focuses the latitude box and writes "0" to each.
    EXPECT_EQ(f.view.log, (Log{"enable txtSZS", "enable txtVZD", "focus txtSZS", "text txtSZS 0", "text txtVZD 0"}));
    EXPECT_EQ(f.calc.LocationText, "v lokalite: ");
    // What is computed is what the boxes show.
    EXPECT_EQ(f.calc.Latitude.Load(), 0);
    EXPECT_EQ(f.calc.Longitude.Load(), 0);
}

TEST(Places, LeavingACoordinateBox)
{
    const struct {
        const char *text;
        bool accepted;
        long double stored; // when accepted
    } cases[] = {
        {"50", true, 50},   {" 48.66", true, 48.66L}, {"4.866E1", true, 48.66L},
        {".", true, 0},     {"-0", true, 0},          {"34.99999999999", true, 35},
        {"1e-50", true, 0}, {"48.66 ", false, 0},     {"48,66", false, 0},
        {"", false, 0},     {"-", false, 0},          {"1e", false, 0},
        {"abc", false, 0},  {"1e39", false, 0},       {"-1e400", false, 0},
    };
    for (CoordBox box : {CoordBox::txtSZS, CoordBox::txtVZD}) {
        const bool latitude = box == CoordBox::txtSZS;
        for (const auto &row : cases) {
            SCOPED_TRACE(testing::Message() << sun::testing::Name(box) << " '" << row.text << "'");
            Fixture f;
            f.OtherPlace();
            // A known earlier value, so a rejected text can be seen to leave 12.5 in place.
            f.Leave(box, "12.5");
            f.view.log.clear();
            f.Leave(box, row.text);
            const rtl::Real48 &value = latitude ? f.calc.Latitude : f.calc.Longitude;
            if (row.accepted) {
                // An accepted text makes no view call at all.
                EXPECT_TRUE(f.view.log.empty());
                EXPECT_EQ(value, rtl::Real48::Store(row.stored));
            } else {
                // The message names the box and its range, and focus goes back to that box.
                const Log expected = latitude
                    ? Log{"message [ Chyba súradníc s.z.šírky] Súradnice zadajte v desatinnom tvare a v rozsahu: 35.0 až 60.0",
                          "focus txtSZS"}
                    : Log{"message [ Chyba súradníc v.z.dĺžky] Súradnice zadajte v desatinnom tvare a v rozsahu: 0.0 až 30.0",
                          "focus txtVZD"};
                EXPECT_EQ(f.view.log, expected);
                EXPECT_EQ(value.Load(), 12.5L);        // nothing stored
                EXPECT_EQ(f.view.Text(box), row.text); // the text stays as typed
            }
        }
    }
}

TEST(Places, RangeCheck)
{
    // clang-format off
    const struct {
        const char *latitude, *longitude;
        bool passes;
    } cases[] = {
        {"35", "0", true},   {"60", "30", true},  {"48.66", "-0", true},
        {"34.99999999999", "10", true},   {"34.9999999999", "10", false},
        {"60.0000001", "10", false},      {"50", "-0.0000001", false},
        {"50", "30.0000001", false},      {"30", "40", false},
        {"0", "0", false},
    };
    // clang-format on
    for (const auto &row : cases) {
        SCOPED_TRACE(testing::Message() << row.latitude << " / " << row.longitude);
        Fixture f;
        f.OtherPlace();
        f.Leave(CoordBox::txtSZS, row.latitude);
        f.Leave(CoordBox::txtVZD, row.longitude);
        f.view.log.clear();
        f.calc.CheckCoordinates();
        if (row.passes) {
            EXPECT_TRUE(f.view.log.empty());
            EXPECT_EQ(f.calc.CoordStatus, "OK");
        } else {
            // One message, then every result line emptied in order.
            EXPECT_EQ(f.view.log, (Log{"message [ Chyba rozsahu súradníc] Opakujte vstup !", "caption Label1 ",
                                       "caption Label2 ", "caption Label5 ", "caption Label6 ", "caption Label7 ",
                                       "caption Label8 ", "caption Label9 ", "caption Label10 "}));
            // Unlike the other failures in this file, the range check itself leaves CoordStatus as
            // ZLE.
            EXPECT_EQ(f.calc.CoordStatus, "ZLE");
        }
    }
}

TEST(Calculate, SliacSummerSolsticeEndToEnd)
{
    namespace sliac = reference::sliac_2002_06_21;
    // Builds the expected log line for a label from the reference's text for that line.
    const auto caption = [](ResultLabel label) {
        return "caption " + sun::testing::Name(label) + " " + sliac::kResultLines[sun::Index(label)];
    };
    // Started on another date, so the results must come from SetDate and not from the start-up
    // date.
    Fixture f({2024, 3, 5});
    f.calc.SetDate({sliac::kYear, sliac::kMonth, sliac::kDay});
    f.calc.btnVypocitatClick();
    // The SELČ lines emptied first, then every line in this order.
    EXPECT_EQ(
        f.view.log,
        (Log{"caption Label7 ", "caption Label10 ", caption(ResultLabel::DateLine), caption(ResultLabel::PlaceLine),
             caption(ResultLabel::SunriseUtc), caption(ResultLabel::SunriseSec), caption(ResultLabel::SunsetUtc),
             caption(ResultLabel::SunsetSec), caption(ResultLabel::SunriseSelc), caption(ResultLabel::SunsetSelc)}));
    EXPECT_EQ(f.calc.CoordStatus, "OK");

    // Pressing again without changes gives the same texts.
    const Log first = f.view.log;
    f.view.log.clear();
    f.calc.btnVypocitatClick();
    EXPECT_EQ(f.view.log, first);
}

TEST(Calculate, SummerTimeLinesByMonth)
{
    for (int month = 1; month <= 12; ++month) {
        SCOPED_TRACE(month);
        Fixture f;
        f.calc.SetDate({2002, month, 15});
        f.calc.btnVypocitatClick();
        // Summer-time lines are filled only for months 4 to 10. The SEČ sunset line is filled in
        // every month.
        const bool summer = month >= 4 && month <= 10;
        EXPECT_EQ(f.view.Caption(ResultLabel::SunriseSelc).empty(), !summer);
        EXPECT_EQ(f.view.Caption(ResultLabel::SunsetSelc).empty(), !summer);
        EXPECT_FALSE(f.view.Caption(ResultLabel::SunsetSec).empty());
    }
}

TEST(Calculate, WinterAfterSummerClearsSummerTimeAndPrintsPlainNumbers)
{
    Fixture f;
    f.calc.btnVypocitatClick();
    ASSERT_FALSE(f.view.Caption(ResultLabel::SunriseSelc).empty());
    f.calc.SetDate({2002, 1, 3}); // sunset 16 h 0 min: minute 0, no padding
    f.calc.btnVypocitatClick();
    // Day 3 of the year is offset 0 plus 3.
    EXPECT_EQ(f.view.Caption(ResultLabel::DateLine), "Dňa 3.1.2002 je štvrtok, je to 3. deň v roku");
    EXPECT_EQ(f.view.Caption(ResultLabel::SunriseUtc), "6 hod. 35 min. UTC");
    // Sunset is 15 h UTC and 16 h SEČ on the same day.
    EXPECT_EQ(f.view.Caption(ResultLabel::SunsetUtc), "15 hod. 0 min. UTC");
    EXPECT_EQ(f.view.Caption(ResultLabel::SunsetSec), "16 hod. 0 min. SEČ");
    EXPECT_EQ(f.view.Caption(ResultLabel::SunriseSelc), "");
    EXPECT_EQ(f.view.Caption(ResultLabel::SunsetSelc), "");
}

TEST(Calculate, RangeFailureEmptiesResultsAndComputesNothing)
{
    Fixture f;
    f.calc.btnVypocitatClick();
    f.OtherPlace();
    // Other place put "0" in both boxes; leaving the latitude box stores that 0, which fails the
    // 35..60 range.
    f.calc.txtSZSExit(); // "0" stored on leaving
    f.calc.SetDate({2002, 12, 21});
    // Taken after SetDate, so any later change would come from the compute press.
    const auto offset = f.calc.DayOffset;
    const auto sunrise = f.calc.SunriseHour;
    f.view.log.clear();
    f.calc.btnVypocitatClick();
    EXPECT_EQ(f.view.log.at(2), "message [ Chyba rozsahu súradníc] Opakujte vstup !");
    // The 11 entries are the two summer-time lines emptied, the message, and the eight emptied
    // captions of a failed check.
    EXPECT_EQ(f.view.log.size(), 11u);
    for (const auto &caption : f.view.captions)
        EXPECT_EQ(caption, "");
    // After the press CoordStatus reads OK again, and DayOffset and SunriseHour keep their earlier
    // values, so nothing past the check ran.
    EXPECT_EQ(f.calc.CoordStatus, "OK");
    EXPECT_EQ(f.calc.DayOffset, offset);
    EXPECT_EQ(f.calc.SunriseHour, sunrise);

    // Corrected coordinates fill the lines again, with the typed texts.
    f.Leave(CoordBox::txtSZS, "50");
    f.Leave(CoordBox::txtVZD, "20");
    f.calc.btnVypocitatClick();
    EXPECT_EQ(f.view.Caption(ResultLabel::PlaceLine), "Východ a západ Slnka v lokalite: 50 s.z.š., 20 v.z.d.");
    // 21 Dec 2002 has offset 352, as in the solar reference table, so it is day 352 + 3 = 355.
    EXPECT_EQ(f.view.Caption(ResultLabel::DateLine), "Dňa 21.12.2002 je sobota, je to 355. deň v roku");
}

TEST(Calculate, PlaceLineUsesTheBoxTextsAsTheyStand)
{
    Fixture f;
    f.OtherPlace();
    // " 4.866E1" parses to the same stored value as Sliač's 48.66, and the place line shows the
    // text with its leading space.
    f.Leave(CoordBox::txtSZS, " 4.866E1");
    f.calc.btnVypocitatClick();
    // The longitude box was never left: it shows "0" and 0 is what is used.
    EXPECT_EQ(f.view.Caption(ResultLabel::PlaceLine), "Východ a západ Slnka v lokalite:  4.866E1 s.z.š., 0 v.z.d.");
    EXPECT_EQ(f.calc.Latitude, sun::kPlaces[sun::kSliac].latitude);
    EXPECT_EQ(f.calc.Longitude.Load(), 0);
    // 0 E instead of Sliač's 19.14 E: 76.56 minutes later, 3:39 becomes 4:56.
    EXPECT_EQ(f.view.Caption(ResultLabel::SunriseSec), "4 hod. 56 min. SEČ");
}

// A calculator without the fixture, so the log starts with start-up's own calls.
TEST(StartUp, TodayLinesAndSliac)
{
    FakeMainView view;
    sun::SunCalculator calc(view);
    calc.StartUp({2024, 3, 5});
    EXPECT_EQ(calc.TodayText(), "Dnes je 5.3.2024, utorok");
    // 5 March 2024 is 31 + 29 + 5 = 65, since 2024 is a leap year.
    EXPECT_EQ(calc.DayOfYearText(), "je to 65. deň v roku");
    EXPECT_EQ(calc.LocationText, "v meste Sliač:");
    EXPECT_EQ(calc.CoordStatus, "OK");
    EXPECT_EQ(calc.Latitude, sun::kPlaces[sun::kSliac].latitude);
    // Start-up empties Label5 to Label10, then Label1 and Label2, and then sets up the Sliač boxes
    // as a town click does.
    EXPECT_EQ(view.log, (Log{"caption Label5 ", "caption Label6 ", "caption Label7 ", "caption Label8 ",
                             "caption Label9 ", "caption Label10 ", "caption Label1 ", "caption Label2 ",
                             "disable txtSZS", "disable txtVZD", "text txtSZS 48.66", "text txtVZD 19.14"}));

    // A picked date changes only the date fields.
    calc.SetDate({2002, 6, 21});
    EXPECT_EQ(calc.WeekDay, 6);
    EXPECT_EQ(calc.TodayText(), "Dnes je 21.6.2002, utorok");
    EXPECT_EQ(calc.DayOffset, 62);
}

} // namespace
