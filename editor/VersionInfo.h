#pragma once

namespace PMA
{

// The release that the About panel and the information box name.
inline constexpr const char* productVersion = JucePlugin_VersionString;
inline constexpr const char* buildNumber = "332";

} // namespace PMA
