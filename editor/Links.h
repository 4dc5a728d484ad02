#pragma once

namespace PMA
{

// The maker's web pages and the product manual. Each call starts the browser or viewer and
// returns at once; a launch that fails is not reported.
void openHomePage();
void openAccountPage();
void openManual();

} // namespace PMA
