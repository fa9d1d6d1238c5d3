// The terminal between key reads, for the classic console's calls: what
// they do after a key read, and what the text console leaves on the
// terminal that the way out must undo.
#pragma once

#include <string_view>

namespace console {

// A key read or poll is over: the terminal goes back to its line mode with
// echo, so the C library's reads of standard input (scanf, fgets) get whole
// lines with the terminal's own editing. While a graphics device holds the
// screen it stays without echo instead, and keys typed meanwhile wait for
// the next read. Nothing happens to a terminal the console never touched.
void end_key_read();

// A key poll is over (kbhit, the pause of a polling loop): as end_key_read,
// but the terminal stays in key mode for the next poll, so that a loop of
// polls pays no change of modes, and goes back to its line mode by itself
// once no key poll or read came for 50 to 100 ms. A scanf right after a
// poll sees the line mode from then on; what is typed before that comes
// unechoed, as the PC's keyboard buffer kept it. A terminal whose modes were
// changed by someone else meanwhile (a program run from this one) is left
// as it is.
void end_key_poll();

// Takes the keys the terminal has into the queue, without waiting, and
// leaves it in key mode: a program that polls for keys and pauses between
// polls gets the keys typed during a pause unechoed and as typed, as the
// PC's keyboard buffer kept them, not edited by the terminal's line mode.
void gather_keys();

// Bytes (at most 32) that undo what the text console changed on the
// terminal (a hidden cursor, its shape), written on every way out with the
// terminal's modes; empty for none.
void set_text_leave(std::string_view bytes);

}  // namespace console
