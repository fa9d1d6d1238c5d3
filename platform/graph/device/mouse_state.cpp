#include "mouse_state.h"

#include <algorithm>
#include <utility>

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
    const auto count = [&](std::array<ButtonCount, 3>& counts, int b, bool down) {
        ButtonCount& c = counts[static_cast<std::size_t>(b)];
        c = {c.count + 1, x, y};
        if (down) buttons_ |= 1 << b;
        else buttons_ &= ~(1 << b);
    };
    switch (kind) {
    case mouse::kLeftDown: count(presses_, 0, true); break;
    case mouse::kLeftUp: count(releases_, 0, false); break;
    case mouse::kRightDown: count(presses_, 1, true); break;
    case mouse::kRightUp: count(releases_, 1, false); break;
    case mouse::kMiddleDown: count(presses_, 2, true); break;
    case mouse::kMiddleUp: count(releases_, 2, false); break;
    default: break;
    }
}

MouseState::ButtonCount MouseState::take_presses(int b) {
    if (b < 0 || b > 2) return {};
    return std::exchange(presses_[static_cast<std::size_t>(b)], ButtonCount{0, presses_[static_cast<std::size_t>(b)].x,
                                                                            presses_[static_cast<std::size_t>(b)].y});
}

MouseState::ButtonCount MouseState::take_releases(int b) {
    if (b < 0 || b > 2) return {};
    return std::exchange(releases_[static_cast<std::size_t>(b)], ButtonCount{0, releases_[static_cast<std::size_t>(b)].x,
                                                                             releases_[static_cast<std::size_t>(b)].y});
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
