/*
 * Holds the touch-area event, one instance for each thread using it.
 */
#include "platform/publisher/touch_area_listener.h"

namespace plat {

thread_local Event<InterfaceNode&, PointerEventKind, const PointerEventData&> TouchAreaListener::OnTouchAreaEvent{
    "TouchAreaListener.OnTouchAreaEvent"};

}  // namespace plat
