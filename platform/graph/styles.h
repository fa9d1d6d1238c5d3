// The closed sets of drawing settings. The library stores them as these
// enums; the integers of graph.h are checked and converted once, where a
// setting enters, and converted back only where it is reported.
#pragma once

#include <cstdint>

namespace graph::detail {

enum class WriteMode : std::uint8_t { Copy = 0, Xor = 1 };
enum class LineStyle : std::uint8_t { Solid = 0, Dotted = 1, Center = 2, Dashed = 3, User = 4 };
enum class PutOp : std::uint8_t { Copy = 0, Xor = 1, Or = 2, And = 3, Not = 4 };
enum class HorizJustify : std::uint8_t { Left = 0, Center = 1, Right = 2 };
enum class VertJustify : std::uint8_t { Bottom = 0, Center = 1, Top = 2 };
enum class Direction : std::uint8_t { Horizontal = 0, Vertical = 1 };

// The interface's number for a setting.
template <typename Enum>
constexpr int number(Enum e) { return static_cast<int>(e); }

}  // namespace graph::detail
