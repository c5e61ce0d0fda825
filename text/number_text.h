// SPDX-License-Identifier: PolyForm-Noncommercial-1.0.0
// Numbers for machines: the shortest decimal text that reads back as the same
// double, and "inf", "-inf" or "nan" for the values that have no such text.
#pragma once

#include <cstddef>
#include <string>

namespace tavilo::text {

// Appends the shortest round-trip text of a finite value ("35", "0.1",
// "1e+300"), or "inf", "-inf", "nan" (a NaN's sign is not kept).
void AppendShortest(std::string& out, double value);

// The room WriteShortest needs: a text is at most 24 characters
// ("-2.2250738585072014e-308"), and its leading and trailing zeros are
// written in blocks of a fixed size, which may reach past the text.
inline constexpr std::size_t kShortestRoom = 48;

// Writes the same text at `at`, which has kShortestRoom characters of room;
// returns its length. What follows the text in the room is left undefined.
std::size_t WriteShortest(char* at, double value);

std::string ShortestText(double value);

}  // namespace tavilo::text
