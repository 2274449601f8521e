// Keys of the Linux build, named by position: an X11 key code (the evdev code + 8, fixed by the
// key's place on the keyboard, whatever the layout) gives the Mac virtual key code of the key
// in that place, which CKeyUtils::TranslateMacToTQVKey makes a framework key. So keys keep the
// macOS build's numbers, keys without a framework key among them.
#pragma once

namespace TQ::KeyTranslation {

// The Mac code of the key at that X11 key code, -1 for a place no Mac keyboard has.
// Places on a PC keyboard that a Mac keyboard has in another form take that form: Insert is
// Help, Num Lock is keypad Clear, Print Screen, Scroll Lock and Pause are F13, F14 and F15.
int MacKeyCodeOfX11Key(unsigned int x11KeyCode);

}  // namespace TQ::KeyTranslation
