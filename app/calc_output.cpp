/*
 * Sends torvik-calc's output through write(2) with no buffer of its own, so each failure shows at
 * the call that hit it. FdOutBuf keeps the first error number, WriteErrorOf reads it back from a
 * stream, and WriteErrorMessage turns it into the Slovak message.
 */
#include "calc_output.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace torvik {

bool FdOutBuf::WriteAll(const char *text, std::size_t count)
{
    // After the first failure every later write fails at once, so no text lands after a gap.
    if (error_)
        return false;
    while (count > 0) {
        // write may take fewer bytes than asked, so the loop sends the rest. A call interrupted by
        // a signal (EINTR) is retried.
        const ssize_t written = ::write(fd_, text, count);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            error_ = errno;
            return false;
        }
        text += written;
        count -= static_cast<std::size_t>(written);
    }
    return true;
}

FdOutBuf::int_type FdOutBuf::overflow(int_type ch)
{
    // An eof argument asks only for a flush, and with nothing buffered that succeeds.
    if (traits_type::eq_int_type(ch, traits_type::eof()))
        return traits_type::not_eof(ch);
    const char byte = traits_type::to_char_type(ch);
    return WriteAll(&byte, 1) ? ch : traits_type::eof();
}

std::streamsize FdOutBuf::xsputn(const char *text, std::streamsize count)
{
    // Reporting 0 bytes written makes the stream set badbit.
    return WriteAll(text, static_cast<std::size_t>(count)) ? count : 0;
}

void HoldClosedStandardDescriptors()
{
    for (int fd = 0; fd <= 2; ++fd) {
        // F_GETFD fails with EBADF only on a closed descriptor. Open descriptors and other errors
        // are skipped.
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF)
            continue;
        // open() returns the lowest free descriptor: this one, as the lower
        // ones are open by now.
        const int held = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
        if (held >= 0 && held != fd)
            ::close(held);
    }
}

int WriteErrorOf(const std::ostream &out)
{
    // Any other buffer, such as a string stream's, gives 0.
    const auto *buffer = dynamic_cast<const FdOutBuf *>(out.rdbuf());
    return buffer ? buffer->Error() : 0;
}

std::string WriteErrorMessage(int error)
{
    std::string reason;
    switch (error) {
    case ENOSPC:
    case EDQUOT: reason = "na disku nie je voľné miesto"; break;
    case EBADF: reason = "štandardný výstup je zatvorený alebo nie je otvorený na zápis"; break;
    case EFBIG: reason = "súbor by bol väčší, ako systém dovoľuje"; break;
    case EIO: reason = "chyba vstupu a výstupu zariadenia"; break;
    case 0: reason = "príčina nie je známa"; break;
    default: reason = "chyba systému č. " + std::to_string(error) + " (" + std::strerror(error) + ")"; break;
    }
    return "Výsledok sa nepodarilo zapísať na štandardný výstup: " + reason + ". Výstup nie je úplný.";
}

} // namespace torvik
