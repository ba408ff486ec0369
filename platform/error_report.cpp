#include "platform/error_report.h"

namespace platform {

QString ErrorReportText(std::string_view message)
{
    QString text = QString::fromUtf8(message.data(), qsizetype(message.size()));
    // Bytes compare unsigned: the lead and trail bytes of a non-ASCII
    // character are all above '.', as is its code point.
    if (!message.empty() && static_cast<unsigned char>(message.back()) > static_cast<unsigned char>('.'))
        text += QLatin1Char('.');
    return text;
}

} // namespace platform
