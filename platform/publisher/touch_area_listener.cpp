#include "platform/publisher/touch_area_listener.h"

namespace plat {

Event<InterfaceNode&, PointerEventKind, const PointerEventData&> TouchAreaListener::OnTouchAreaEvent{
    "TouchAreaListener.OnTouchAreaEvent"};

}  // namespace plat
