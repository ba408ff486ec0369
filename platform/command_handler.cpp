#include "platform/command_handler.h"

#include "platform/application.h"
#include "platform/exit_event.h"

#include <exception>

namespace platform {

void RunHandler(const std::function<void()> &handler) noexcept
{
    // The report itself shows a message box, whose event loop runs further
    // handlers; none of that may throw out of here.
    try {
        try {
            handler();
        } catch (const std::exception &error) {
            App().reportError(error.what());
        } catch (...) {
            App().reportError("Unknown exception");
        }
    } catch (...) {
    }
}

bool RunCommand(QWidget *source, const std::function<void()> &command)
{
    ExitEvents *const exits = ExitEvents::instance();
    Q_ASSERT_X(exits, "platform::RunCommand", "no platform::Application, so no exit checks");
    if (exits && !exits->allowCommand(source))
        return false;
    RunHandler(command);
    return true;
}

} // namespace platform
