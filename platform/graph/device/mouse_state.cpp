#include "mouse_state.h"

#include <algorithm>

namespace graph::detail {

void mouse::to_mode(int wx, int wy, int rx, int ry, int rw, int rh, int width, int height, int& x, int& y) {
    auto scale = [](int at, int origin, int extent, int size) {
        if (extent <= 0 || size <= 0) return 0;
        const long long v = (static_cast<long long>(at) - origin) * size / extent;
        return static_cast<int>(std::clamp<long long>(v, 0, size - 1));
    };
    x = scale(wx, rx, rw, width);
    y = scale(wy, ry, rh, height);
}

MouseState::Event* MouseState::event_of(int kind) {
    for (Event& e : events_)
        if (e.kind == kind) return &e;
    return nullptr;
}

const MouseState::Event* MouseState::event_of(int kind) const {
    for (const Event& e : events_)
        if (e.kind == kind) return &e;
    return nullptr;
}

bool MouseState::known(int kind) {
    switch (kind) {
    case mouse::kMove:
    case mouse::kLeftDown: case mouse::kLeftUp:
    case mouse::kRightDown: case mouse::kRightUp:
    case mouse::kMiddleDown: case mouse::kMiddleUp: return true;
    default: return false;
    }
}

void MouseState::report(int kind, int x, int y) {
    if (kind == mouse::kMove) {
        x_ = x;
        y_ = y;
    }
    if (Event* e = event_of(kind)) *e = {kind, true, x, y};
}

bool MouseState::waiting(int kind) const {
    const Event* e = event_of(kind);
    return e && e->waiting;
}

bool MouseState::take(int kind, int& x, int& y) {
    Event* e = event_of(kind);
    if (!e || !e->waiting) return false;
    x = e->x;
    y = e->y;
    e->waiting = false;
    return true;
}

void MouseState::clear(int kind) {
    if (Event* e = event_of(kind)) e->waiting = false;
}

}  // namespace graph::detail
