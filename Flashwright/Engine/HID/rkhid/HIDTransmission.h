#pragma once

#include "Flashwright/Engine/HID/rkhid/RequestMessages.h"

namespace rkhid {

class HIDTransmission {
public:
    // Firmware bytes carried by one data block.
    static int getVersionUpDataSize() { return VersionUpDataMessage::getMaxDataSize(); }
};

}  // namespace rkhid
