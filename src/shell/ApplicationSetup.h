#pragma once

namespace xilan {

// What the program asks of the toolkit before its first window, in one place:
// the toolkit's own strings (the message box's button, an input's context
// menu) in Simplified Chinese like the rest of the program, where Qt's
// translations are installed; the default GUI font with the CJK face first;
// and the end of the program left to the shell, which ends it when its last
// window is destroyed, not when the toolkit sees no visible window. Call
// once, after the application object exists.
void setUpApplication();

} // namespace xilan
