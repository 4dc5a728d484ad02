#pragma once

namespace juce
{
// JUCE's own message-loop step on Linux; the tests pump the queue with it.
bool dispatchNextMessageOnSystemQueue(bool returnIfNoPendingMessages);
} // namespace juce

namespace EditorTesting
{

// Delivers every message already posted to the message thread.
inline void pumpMessages()
{
    for (int i = 0; i < 1000 && juce::dispatchNextMessageOnSystemQueue(true); ++i)
    {
    }
}

} // namespace EditorTesting
