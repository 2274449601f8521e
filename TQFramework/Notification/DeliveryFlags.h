// How a client wants notifications of one id delivered.
#pragma once

namespace TQ {

// Bit set; 0 delivers every notification.
using NotificationDeliveryFlags = unsigned int;

}  // namespace TQ
