#pragma once

#include <cstdint>

// The properties whose stored value is one of a few numbered choices, with
// the numbers the definitions store. A definition never stores a number
// outside its property's range; what the controls make of one anyway is
// decided in one place each (ValueMapping, Frame).
namespace xilan {

// A window's frame (WindowDefinition::Border).
enum class WindowBorder : std::int32_t {
    None = 0,            // no frame and no title bar
    Resizable = 1,
    Fixed = 2,           // a fixed single frame: every window of the program
    ResizableTool = 3,   // with a thin tool-window title bar
    FixedTool = 4,
    ResizableSunken = 5, // with a sunken edge inside the frame
    FixedSunken = 6,
};

// Where a window is shown when it has been built.
enum class StartPosition : std::int32_t {
    StoredPlace = 0,  // at its stored left and top
    CenterScreen = 1, // centred on the whole screen: every window of the program
    Minimized = 2,
    Maximized = 3,
};

// The frame of a caption, an input or a picture box.
enum class Border : std::int32_t {
    None = 0,
    Sunken = 1,         // a sunken 3-D edge
    Raised = 2,         // a raised dialog-style frame
    ThinSunken = 3,     // a thin sunken edge
    SunkenInRaised = 4, // a sunken edge inside a raised dialog frame
    Line = 5,           // a single line
    Painted = 6,        // a frame of its own width and colours; no control of the program has one
};

// Where a text lies across its control (also an input's Align).
enum class HorzAlign : std::int32_t { Left = 0, Center = 1, Right = 2 };

// Where a single line of text lies down its control.
enum class VertAlign : std::int32_t { Top = 0, Middle = 1, Bottom = 2 };

// The second copy of a label's text, drawn beneath it.
enum class Effect : std::int32_t { None = 0, Etched = 1, Embossed = 2, Shadow = 3 };

// How a picture box places its picture.
enum class DisplayMode : std::int32_t {
    TopLeft = 0,   // natural size, at the top-left corner
    Stretch = 1,   // over the whole box, the aspect ratio not kept
    CenterFit = 2, // centred, shrunk proportionally when larger than the box
};

} // namespace xilan
