// A display of the test program's own: an Xvfb server with a fixed screen (1280 x 1024 unless
// the program asks for another size) started for the process, so that windows of test programs running at the same time never lie over
// each other's and clicks land where the test aims them. $DISPLAY names it once Start has
// returned true, for GTK and for xdotool. The server ends with the process.
#pragma once

#include <string>

namespace PrivateDisplay {

// Starts the server (once, with the screen of the first call, Xvfb's "WxHxDepth") and points
// $DISPLAY at it; false when Xvfb cannot be started.
bool Start(char const* screen = "1280x1024x24");

// Runs an xdotool command line ("mousemove 10 20 click 1") on the display; false when it
// failed.
bool Xdotool(std::string const& arguments);

// Runs the main loop until `condition` holds or about five seconds have passed; its last
// answer.
template <class Condition>
bool PumpUntil(Condition condition);

// Runs the main loop for what is pending now, after a round trip to the X server.
void Pump();

}  // namespace PrivateDisplay

#include <glib.h>

template <class Condition>
bool PrivateDisplay::PumpUntil(Condition condition)
{
    for (int i = 0; i < 5000; ++i) {
        Pump();
        if (condition())
            return true;
        g_usleep(1000);
    }
    return condition();
}
