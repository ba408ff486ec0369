// torvik-calc's entry: standard output and error written straight to their
// descriptors, so that a failed write is seen (calc_output.h), then RunCalc.
#include "calc_cli.h"
#include "calc_output.h"

#include <ostream>

int main(int argc, char **argv)
{
    torvik::HoldClosedStandardDescriptors();
    torvik::FdOutBuf outBuffer(1), errBuffer(2);
    std::ostream out(&outBuffer), err(&errBuffer);
    return torvik::RunCalc(std::vector<std::string>(argv + 1, argv + argc), out, err);
}
