#include "mouse_state.h"

#include <algorithm>
#include <iterator>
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

namespace {

// Each button's mask and its two kinds of event.
struct Button {
    int mask, down, up;
};
constexpr Button kButtons[] = {
    {1, mouse::kLeftDown, mouse::kLeftUp},
    {2, mouse::kRightDown, mouse::kRightUp},
    {4, mouse::kMiddleDown, mouse::kMiddleUp},
};

}  // namespace

void MouseState::count_button(int kind, int x, int y) {
    for (std::size_t i = 0; i < std::size(kButtons); ++i) {
        ButtonCount* c = kind == kButtons[i].down ? &presses_[i] : kind == kButtons[i].up ? &releases_[i] : nullptr;
        if (c) *c = {c->count + 1, x, y};
    }
}

MouseState::ButtonCount MouseState::take_presses(int b) {
    if (b < 0 || b > 2) return {};
    ButtonCount& c = presses_[static_cast<std::size_t>(b)];
    return std::exchange(c, ButtonCount{0, c.x, c.y});
}

MouseState::ButtonCount MouseState::take_releases(int b) {
    if (b < 0 || b > 2) return {};
    ButtonCount& c = releases_[static_cast<std::size_t>(b)];
    return std::exchange(c, ButtonCount{0, c.x, c.y});
}

void MouseState::report(int kind, int x, int y) {
    if (kind == mouse::kMove) {
        x_ = x;
        y_ = y;
    }
    for (const Button& b : kButtons) {
        if (kind == b.down) buttons_ |= b.mask;
        if (kind == b.up) buttons_ &= ~b.mask;
    }
    count_button(kind, x, y);
    if (Event* e = event_of(kind)) *e = {kind, true, x, y};
}

void MouseState::report_at(int x, int y, int buttons) {
    if (x != x_ || y != y_) report(mouse::kMove, x, y);
    for (const Button& b : kButtons)
        if ((buttons ^ buttons_) & b.mask) report(buttons & b.mask ? b.down : b.up, x, y);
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
