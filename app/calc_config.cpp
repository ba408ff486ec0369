/*
 * Fills in torvik-calc's default place and table format for the sun and year commands.
 * ApplyDefaults reads the settings file at ConfigFilePath first, then lets TORVIK_CALC_MIESTO and
 * TORVIK_CALC_FORMAT replace what the file gave, and then copies the result into options: the
 * place always, and the format only for year when the command line set none. File values and
 * variable values go through the same ReadPlace and ReadFormat checks. A failure becomes BadInput
 * naming the file and line, or the variable.
 */
#include "calc_config.h"

#include "calc_text.h"
#include "rtl/int_to_text.h"
#include "rtl/text_to_real.h"
#include "sun/places.h"

#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <vector>

namespace torvik {

namespace {

constexpr const char *kPlaceVariable = "TORVIK_CALC_MIESTO";
constexpr const char *kFormatVariable = "TORVIK_CALC_FORMAT";

std::string Trimmed(const std::string &text)
{
    // Only spaces, tabs and CR are stripped, so a file saved with CRLF endings reads like one with
    // LF. A line of blanks alone becomes empty.
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// A place as the command line takes it: a town, or two numbers. An empty
// result with `error` set says what is wrong.
std::vector<std::string> ReadPlace(const std::string &value, std::string &error)
{
    std::istringstream words(value);
    std::vector<std::string> place;
    for (std::string word; words >> word;)
        place.push_back(word);
    const auto isTown = [](const std::string &word) {
        for (const sun::Place &town : sun::kPlaces)
            if (FoldName(town.caption) == FoldName(word))
                return true;
        return false;
    };
    // A place is accepted only as one word matching a town caption, with FoldName applied to both
    // sides, or as exactly two words that both read as numbers. Three words, or two words of which
    // one is not a number, give the error.
    if ((place.size() == 1 && isTown(place[0]))
        || (place.size() == 2 && rtl::TextToReal(place[0]) && rtl::TextToReal(place[1])))
        return place;
    error = "miesto je mesto okna alebo dve čísla S.Z.ŠÍRKA V.Z.DĹŽKA, nie " + EchoArgument(value);
    return {};
}

std::optional<Format> ReadFormat(const std::string &value, std::string &error)
{
    // Names match exactly and case counts, so "TSV" is refused.
    for (const auto &[name, format] :
         {std::pair{"tsv", Format::Tsv}, std::pair{"csv", Format::Csv}, std::pair{"json", Format::Json},
          std::pair{"ics", Format::Ics}, std::pair{"svg", Format::Svg}})
        if (value == name)
            return format;
    error = "formát je tsv, csv, json, ics alebo svg, nie " + EchoArgument(value);
    return std::nullopt;
}

struct Defaults {
    std::vector<std::string> place;
    std::optional<Format> format;
};

// "kľúč = hodnota" lines; blank lines and lines starting with # are left out.
Defaults ReadFile(const std::string &path)
{
    Defaults defaults;
    std::ifstream file(path);
    if (!file)
        return defaults; // no file, no defaults
    // Every line is counted from 1, blank and comment lines too, so the number in a message is the
    // line an editor shows.
    int number = 0;
    for (std::string line; std::getline(file, line);) {
        ++number;
        const std::string where = "Súbor nastavení " + EchoArgument(path) + ", riadok " + rtl::IntToText(number) + ": ";
        // This check runs before comments are skipped, so a comment line that is not valid UTF-8
        // is refused as well.
        if (!IsPrintableUtf8(Trimmed(line)))
            throw BadInput{where + "nie je čitateľný text (UTF-8)"};
        const std::string text = Trimmed(line);
        if (text.empty() || text[0] == '#')
            continue;
        // The key ends at the first '=', so a value may itself hold further '=' signs.
        const auto equals = text.find('=');
        if (equals == std::string::npos)
            throw BadInput{where + "čakám kľúč = hodnota (miesto alebo format), nie " + EchoArgument(text)};
        const std::string key = Trimmed(text.substr(0, equals)), value = Trimmed(text.substr(equals + 1));
        std::string error;
        if (key == "miesto") {
            // A key given twice keeps the later line's value.
            defaults.place = ReadPlace(value, error);
        } else if (key == "format") {
            defaults.format = ReadFormat(value, error);
        } else {
            error = "neznámy kľúč " + EchoArgument(key) + " (kľúče sú miesto a format)";
        }
        if (!error.empty())
            throw BadInput{where + error};
    }
    // bad() reports a read failure. Reaching the end of the file only sets eof, which is the
    // normal way the loop ends.
    if (file.bad())
        throw BadInput{"Súbor nastavení " + EchoArgument(path) + " sa nedá prečítať"};
    return defaults;
}

} // namespace

std::string ConfigFilePath()
{
    const char *config = std::getenv("XDG_CONFIG_HOME");
    // The XDG rule: an empty or relative value is not used.
    if (config && config[0] == '/')
        return std::string(config) + "/torvik/torvik-calc.conf";
    const char *home = std::getenv("HOME");
    // With HOME unset the path becomes "/.config/torvik/torvik-calc.conf".
    return std::string(home ? home : "") + "/.config/torvik/torvik-calc.conf";
}

void ApplyDefaults(Options &options, const std::string &command)
{
    // Other commands read neither the file nor the variables, so a broken settings file cannot
    // stop them.
    if (command != "sun" && command != "year")
        return;
    Defaults defaults = ReadFile(ConfigFilePath());
    std::string error;
    // An empty variable counts as unset. The one error string serves both variables: every failure
    // throws at once, so it is still empty when the format is read.
    if (const char *place = std::getenv(kPlaceVariable); place && *place) {
        defaults.place = ReadPlace(place, error);
        if (!error.empty())
            throw BadInput{std::string("Premenná prostredia ") + kPlaceVariable + ": " + error};
    }
    if (const char *format = std::getenv(kFormatVariable); format && *format) {
        defaults.format = ReadFormat(format, error);
        if (!error.empty())
            throw BadInput{std::string("Premenná prostredia ") + kFormatVariable + ": " + error};
    }
    // This is always assigned, so defaultPlace is empty when neither source named a place.
    options.defaultPlace = defaults.place;
    // The format is a default of the tables; sun keeps its lines.
    if (command == "year" && !options.format)
        options.format = defaults.format;
}

} // namespace torvik
