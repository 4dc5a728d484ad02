#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace PMA
{

// The block this plug-in writes is a short, flat ASCII text: the XML declaration, the root and
// one empty element per parameter. Anything far beyond that is not a state of ours.
inline constexpr size_t maxStateTextBytes = 64 * 1024;
inline constexpr int maxStateElementDepth = 8;

// The text of a state block in JUCE's framing for XML state (magic number, length word, text,
// zero byte), read the way JUCE reads it: a length word past the data is cut to the data and the
// text ends at its first zero byte. Nothing for a block of 8 bytes or less, another magic number
// or a length word of 0 or less.
std::optional<std::string_view> stateBlockText(const void* data, int sizeInBytes);

// JUCE's XML parser is written for trusted text: processing instructions inside the document
// make it loop forever, a DOCTYPE can corrupt its heap, invalid UTF-8 and unterminated character
// references make it read past the text, and it recurses once per nesting level. A project file
// is outside input, so the text has to pass a strict check before the parser sees it: at most
// maxStateTextBytes of valid UTF-8 without control characters; an optional XML declaration at
// the start and no other "<!" or "<?" after it; well-formed tags with quoted attribute values;
// only the five predefined entities and character references to valid characters; every element
// closed, and none nested deeper than maxStateElementDepth.
bool isPlausibleStateText(std::string_view text);

} // namespace PMA
