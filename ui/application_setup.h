// The program's application-wide set-up, written once: the program's start-up
// and the widget tests of its windows both run it, so the windows are tested
// under the style, font, names and help file they meet in use.
#pragma once

namespace platform {
class Application;
}

namespace ui {

/// Sets up `app`, made just before and with no window yet: the Fusion style,
/// the window font, the application id, the window icon, the title
/// (" Torvik") and the help file ("Torvik.hlp").
void ConfigureApplication(platform::Application &app);

} // namespace ui
