// Start-up: the application set up as ui::ConfigureApplication says, the
// window set created once in its fixed order with the main window first, and
// the event loop.
#include "application_setup.h"
#include "platform/application.h"
#include "window_set.h"

int main(int argc, char **argv)
{
    platform::Application app(argc, argv);
    ui::ConfigureApplication(app);

    // The main window is shown before the others exist; all seven live
    // until the end.
    const ui::WindowSet windows;

    app.run(); // ends with the help engine's quit request
    return 0;
}
