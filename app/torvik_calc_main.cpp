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
