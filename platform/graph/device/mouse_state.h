// The mouse, in the open mode's own coordinates: where it is, the buttons
// held, and the latest event of each kind not yet taken. The window device
// and the terminal device report into it (each is handed this at open), and
// so do the mouse items of keys=; the mouse entry points of graph.h read and
// take from it. It lives for the run, so the position stays where the last
// screen left it; a window or terminal screen that opens starts it afresh.
#pragma once

#include <array>
#include <chrono>
#include <vector>

namespace graph::detail {

namespace mouse {

// Kinds of events, numbered as the classroom interface numbers them.
enum : int {
    kMove = 0x0200,
    kLeftDown = 0x0201, kLeftUp = 0x0202,
    kRightDown = 0x0204, kRightUp = 0x0205,
    kMiddleDown = 0x0207, kMiddleUp = 0x0208,
    // A second press of the same button within kDoubleClickMs of the first,
    // as near as kDoubleClickReach pixels each way: after its down event.
    kLeftDouble = 0x0203, kRightDouble = 0x0206, kMiddleDouble = 0x0209,
};
inline constexpr int kDoubleClickMs = 500, kDoubleClickReach = 4;

// Where the pointer at (wx, wy) of an output whose picture lies in the
// rectangle (rx, ry, rw, rh) is on a mode of width x height pixels,
// clamped to the mode.
void to_mode(int wx, int wy, int rx, int ry, int rw, int rh, int width, int height, int& x, int& y);

}  // namespace mouse

class MouseState {
public:
    // An event at (x, y); a move event also moves the position, a button's
    // down and up events press and release it. Kinds other than the ten
    // are ignored. A press may make a double click too. An event whose
    // kind has a handler also waits for run_handlers.
    void report(int kind, int x, int y);
    // The pointer is at (x, y) with `buttons` held (1 left, 2 right, 4
    // middle): a move event when it moved, then a down or up event for each
    // button that changed.
    void report_at(int x, int y, int buttons);
    // A handler for the kind (null: none), and whether its events are kept
    // for waiting / take (they are at first).
    using Handler = void (*)(int x, int y);
    void set_handler(int kind, Handler handler);
    void set_queued(int kind, bool on);
    // Calls the handlers of the events reported since the last call, in
    // their order; a handler that reports more events sees them run too.
    void run_handlers();
    // Forgets every event and puts the position at (0, 0) (a new window).
    void reset() { *this = MouseState{}; }

    int x() const { return x_; }
    int y() const { return y_; }
    // The buttons held: 1 left, 2 right, 4 middle.
    int buttons() const { return buttons_; }
    // One of the ten kinds.
    static bool known(int kind);
    // An event of this kind waits to be taken.
    bool waiting(int kind) const;
    // Takes the waiting event of this kind: true with where it was, else
    // false (and nothing changes).
    bool take(int kind, int& x, int& y);
    // Forgets the waiting event of this kind.
    void clear(int kind);

    // The presses (or releases) of button b (0 left, 1 right, 2 middle)
    // since they were last taken, and where the latest was; the count
    // starts again at 0. Zeros for another b.
    struct ButtonCount {
        int count = 0, x = 0, y = 0;
    };
    ButtonCount take_presses(int b);
    ButtonCount take_releases(int b);
    // The program put the pointer there (the mouse driver's call).
    void move_to(int x, int y) { x_ = x, y_ = y; }

private:
    struct Event {
        int kind;
        bool waiting = false;
        int x = -1, y = -1;
        Handler handler = nullptr;
        bool queued = true;
    };
    struct Call {
        Handler handler;
        int x, y;
    };
    std::vector<Call> calls_;  // handlers due
    bool running_ = false;
    // The last press, for double clicks.
    int last_press_ = 0, press_x_ = 0, press_y_ = 0;
    std::chrono::steady_clock::time_point press_at_{};
    void record(int kind, int x, int y);
    Event* event_of(int kind);
    const Event* event_of(int kind) const;
    // A press or release counted for the mouse driver's calls.
    void count_button(int kind, int x, int y);

    int x_ = 0, y_ = 0;
    int buttons_ = 0;
    std::array<ButtonCount, 3> presses_{}, releases_{};
    std::array<Event, 10> events_{{{mouse::kMove},
                                   {mouse::kLeftDown},
                                   {mouse::kLeftUp},
                                   {mouse::kRightDown},
                                   {mouse::kRightUp},
                                   {mouse::kMiddleDown},
                                   {mouse::kMiddleUp},
                                   {mouse::kLeftDouble},
                                   {mouse::kRightDouble},
                                   {mouse::kMiddleDouble}}};
};

}  // namespace graph::detail
