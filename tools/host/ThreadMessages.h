#pragma once

namespace PMA
{

// Delivers the messages waiting in the calling thread's queue, as a host's message loop does.
// On Windows the plug-in posts its deferred work (JUCE's async updates, the latency report)
// there; elsewhere the plug-in runs it from effEditIdle and this does nothing.
void deliverThreadMessages();

} // namespace PMA
