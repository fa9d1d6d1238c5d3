// Golden sheets of whole pages that draw the same picture on every run.
#pragma once

#include <functional>
#include <string>

namespace pagetest {

// Runs `page` in `mode` and compares the screen with the sheet `sheet` at the
// page's first keyboard poll (its prompt: the page is complete), then sends
// the key that ends it.
void ExpectSheetAtPrompt(const std::string& sheet, int mode, const std::function<void()>& page);

// Runs `page` in mode 3 (320 x 200, 256 colours, many pages) and compares
// page 0 with the sheet `sheet` once the page has ended. "A1" at the prompt
// makes page 1 the active one, so the closing cleardevice clears page 1 and
// the picture, status line included, stays where the sheet reads it.
void ExpectSheetAfterPage(const std::string& sheet, void (*page)());

}  // namespace pagetest
