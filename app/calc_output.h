// torvik-calc's standard output and error: written straight to the file
// descriptor, so a failed write is known when it happens, with its reason.
#pragma once

#include <ostream>
#include <streambuf>
#include <string>

namespace torvik {

/// An unbuffered stream buffer on a file descriptor. It remembers the
/// system's error number of the first write that failed.
class FdOutBuf : public std::streambuf {
public:
    explicit FdOutBuf(int fd) : fd_(fd) {}
    int Error() const { return error_; }

protected:
    int_type overflow(int_type ch) override;
    std::streamsize xsputn(const char *text, std::streamsize count) override;

private:
    bool WriteAll(const char *text, std::size_t count);

    int fd_;
    int error_ = 0;
};

/// Keeps the standard descriptors 0, 1 and 2 from being handed out when the
/// caller left them closed: each closed one is opened read-only on /dev/null,
/// so a write to it still fails (EBADF) and no file the program opens later
/// takes its place.
void HoldClosedStandardDescriptors();

/// The system's error number of a failed write to `out` when it writes
/// through an FdOutBuf, else 0.
int WriteErrorOf(const std::ostream &out);

/// The Slovak message for a write to standard output that failed with the
/// error number `error` (0 for an unknown reason).
std::string WriteErrorMessage(int error);

} // namespace torvik
