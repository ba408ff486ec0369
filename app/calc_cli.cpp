#include "calc_cli.h"

#include "calc_args.h"
#include "calc_commands.h"
#include "calc_config.h"
#include "calc_ics.h"
#include "calc_output.h"
#include "calc_text.h"
#include "calc_usage.h"
#include "legal_time.h"
#include "rtl/fp_error.h"
#include "rtl/int_to_text.h"
#include "version.h"

#include <array>
#include <cerrno>
#include <sstream>
#include <string_view>

namespace torvik {

namespace {

constexpr int kBadInput = 2;
constexpr int kWriteFailed = 1;
constexpr int kNoZoneData = 1;        // the system lacks what the result needs
constexpr int kBrokenPipe = 128 + 13; // what the shell reports for SIGPIPE

// Writes the whole result: a write that fails is reported, never taken for
// success. A reader that went away (EPIPE, with SIGPIPE ignored) ends the
// program quietly, as SIGPIPE itself would.
int WriteResult(const std::string &result, std::ostream &out, std::ostream &err)
{
    out << result;
    out.flush();
    if (out)
        return 0;
    const int error = WriteErrorOf(out);
    if (error == EPIPE)
        return kBrokenPipe;
    err << WriteErrorMessage(error) << '\n';
    return kWriteFailed;
}

} // namespace

int RunCalc(const std::vector<std::string> &args, std::ostream &out, std::ostream &err)
{
    return RunCalc(args, out, err, rtl::Today());
}

int RunCalc(const std::vector<std::string> &args, std::ostream &out, std::ostream &err, const rtl::CivilDate &today)
{
    // The help that a refusal points to: the command's own once it is known.
    std::string help = "torvik-calc --help";
    if (!args.empty() && (args[0] == "sun" || args[0] == "year" || args[0] == "easter"))
        help = "torvik-calc " + args[0] + " --help";
    // One line naming what is wrong and what to do, then where to read more.
    auto refuse = [&](const std::string &message, int status) {
        err << "torvik-calc: " << message << "\nPomoc: " << help << '\n';
        return status;
    };
    try {
        for (std::size_t i = 0; i < args.size(); ++i)
            if (!IsPrintableUtf8(args[i]))
                throw BadInput{"Argument č. " + rtl::IntToText(static_cast<std::int64_t>(i + 1))
                               + " nie je čitateľný text (neplatné UTF-8 alebo riadiaci znak): "
                               + EchoArgument(args[i])};
        if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h"))
            return WriteResult(kUsage, out, err);
        if (args.size() == 1 && args[0] == "--version")
            return WriteResult(std::string("torvik-calc ") + kVersion + "\n", out, err);
        if (args.empty())
            throw BadInput{"Chýba príkaz: sun, year alebo easter."};
        struct Command {
            std::string_view name;
            void (*run)(const Options &, std::ostream &);
            const char *help;
        };
        static const std::array<Command, 3> commands = {
            {{"sun", SunCommand, kSunHelp}, {"year", YearCommand, kYearHelp}, {"easter", EasterCommand, kEasterHelp}}};
        for (const Command &command : commands) {
            if (args[0] != command.name)
                continue;
            Options options = ParseOptions(args);
            options.today = today;
            if (options.help)
                return WriteResult(command.help, out, err);
            ApplyDefaults(options, std::string(command.name));
            std::ostringstream result;
            command.run(options, result);
            return WriteResult(result.str(), out, err);
        }
        throw BadInput{"Neznámy príkaz: " + EchoArgument(args[0]) + " (príkazy sú sun, year a easter)."};
    } catch (const BadInput &bad) {
        return refuse(bad.message, kBadInput);
    } catch (const BadSetting &bad) {
        return refuse(bad.message, kBadInput);
    } catch (const MissingZoneData &missing) {
        return refuse(missing.message, kNoZoneData);
    } catch (const rtl::FloatingPointError &fault) {
        return refuse(std::string(fault.what()) + ".", kBadInput);
    }
}

} // namespace torvik
