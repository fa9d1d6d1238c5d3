/*
 * Turns pointer reports into the mouse's lasting state: position, held buttons, press and release
 * counts, and the latest event of each kind. report_at splits a snapshot into single events for
 * report, which updates that state and then records the event. A recorded event can go two ways:
 * into its kind's slot, which take empties, and onto calls_, which run_handlers works through
 * later. No lock guards any of this, so calls must not overlap between threads.
 */
#include "mouse_state.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <utility>

namespace graph::detail {

void mouse::to_mode(int wx, int wy, int rx, int ry, int rw, int rh, int width, int height, int& x, int& y) {
    auto scale = [](int at, int origin, int extent, int size) {
        // An empty extent would divide by zero, and an empty size would give clamp crossed bounds.
        if (extent <= 0 || size <= 0) return 0;
        // For example at = 150, origin = 100, extent = 200 and size = 320 give 50 * 320 / 200 =
        // 80.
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
    case mouse::kMiddleDown: case mouse::kMiddleUp:
    case mouse::kLeftDouble: case mouse::kRightDouble: case mouse::kMiddleDouble: return true;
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
    // The index i also picks the counter, so the order of kButtons must stay left, right, middle,
    // as take_presses and take_releases number them.
    for (std::size_t i = 0; i < std::size(kButtons); ++i) {
        ButtonCount* c = kind == kButtons[i].down ? &presses_[i] : kind == kButtons[i].up ? &releases_[i] : nullptr;
        if (c) *c = {c->count + 1, x, y};
    }
}

MouseState::ButtonCount MouseState::take_presses(int b) {
    if (b < 0 || b > 2) return {};
    ButtonCount& c = presses_[static_cast<std::size_t>(b)];
    // Hands out the old count and zeroes it but keeps the place, so a second call at once gives 0
    // at the same point.
    return std::exchange(c, ButtonCount{0, c.x, c.y});
}

MouseState::ButtonCount MouseState::take_releases(int b) {
    if (b < 0 || b > 2) return {};
    ButtonCount& c = releases_[static_cast<std::size_t>(b)];
    return std::exchange(c, ButtonCount{0, c.x, c.y});
}

void MouseState::record(int kind, int x, int y) {
    Event* e = event_of(kind);
    if (!e) return;
    // One slot a kind: a newer event overwrites one not yet taken.
    if (e->queued) {
        e->waiting = true;
        e->x = x;
        e->y = y;
    }
    // The handler is stored with the call, so a later set_handler leaves calls already due as they
    // were.
    if (e->handler) calls_.push_back({e->handler, x, y});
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
    record(kind, x, y);
    const int twin = kind == mouse::kLeftDown ? mouse::kLeftDouble
                     : kind == mouse::kRightDown ? mouse::kRightDouble
                     : kind == mouse::kMiddleDown ? mouse::kMiddleDouble
                                                  : 0;
    if (!twin) return;
    const auto now = std::chrono::steady_clock::now();
    // After a press at (100, 100), one at (104, 96) still pairs, one at (105, 100) does not.
    const bool second = last_press_ == kind && now - press_at_ <= std::chrono::milliseconds(mouse::kDoubleClickMs) &&
                        std::abs(x - press_x_) <= mouse::kDoubleClickReach &&
                        std::abs(y - press_y_) <= mouse::kDoubleClickReach;
    if (second) {
        record(twin, x, y);
        last_press_ = 0;  // a third press starts a new pair
    } else {
        last_press_ = kind;
        press_x_ = x;
        press_y_ = y;
        press_at_ = now;
    }
}

void MouseState::set_handler(int kind, Handler handler) {
    if (Event* e = event_of(kind)) e->handler = handler;
}

void MouseState::set_queued(int kind, bool on) {
    if (Event* e = event_of(kind)) {
        e->queued = on;
        // Otherwise an event kept earlier could still be taken.
        if (!on) e->waiting = false;
    }
}

void MouseState::run_handlers() {
    if (running_) return;  // a handler that waits runs no handlers inside itself
    running_ = true;
    // A handler may report events and so grow calls_: the size is read afresh each round, and the
    // call is copied because growth can move the elements.
    for (std::size_t i = 0; i < calls_.size(); ++i) {
        const Call c = calls_[i];
        c.handler(c.x, c.y);
    }
    calls_.clear();
    running_ = false;
}

void MouseState::report_at(int x, int y, int buttons) {
    // The move goes first, so the position is already right when the button events are recorded.
    if (x != x_ || y != y_) report(mouse::kMove, x, y);
    // The exclusive or leaves the changed buttons: held 1 and now 3 gives 2, a right press only.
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
