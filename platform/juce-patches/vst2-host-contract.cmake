# JUCE's VST2 client trusts the host to keep the VST2 contract; hosts that break it crash
# inside the client and take the whole DAW down. Some do (mono sources on stereo tracks, renders
# in blocks longer than announced, a process call racing a suspend), so the client copes:
# - outputs that share one buffer or are null go through scratch channels, which held twice the
#   announced block and were overrun by a longer one: they are now made at the block's length;
# - an output that is another channel's input (swapped channels) goes through a scratch channel
#   too, instead of overwriting that input before it is read;
# - a process call after effMainsChanged (0), whose channel tables are gone, gives silence, and
#   the tables go only between blocks.
include("${CMAKE_CURRENT_LIST_DIR}/PatchHelpers.cmake")

set(wrapper juce_audio_plugin_client/VST/juce_VST_Wrapper.cpp)

pmaPatchJuce(vst2-host-contract ${wrapper}
    [==[        Array<FloatType*> tempChannels;  // see note in processReplacing()
]==]
    [==[        Array<FloatType*> tempChannels;  // see note in processReplacing()
        int tempChannelSize = 0;         // samples that each of tempChannels holds
]==])

pmaPatchJuce(vst2-host-contract ${wrapper}
    [==[            if (processor->isSuspended())
            {
                for (int i = 0; i < numOut; ++i)
                    if (outputs[i] != nullptr)
                        FloatVectorOperations::clear (outputs[i], numSamples);
            }
            else
            {
                updateCallbackContextInfo();
]==]
    [==[            if (processor->isSuspended() || ! isProcessing)
            {
                for (int i = 0; i < numOut; ++i)
                    if (outputs[i] != nullptr)
                        FloatVectorOperations::clear (outputs[i], numSamples);
            }
            else
            {
                if ((int) numSamples > tmpBuffers.tempChannelSize)
                {
                    deleteTempChannels (tmpBuffers);
                    tmpBuffers.tempChannelSize = jmax ((int) numSamples, (int) blockSize * 2);
                }

                updateCallbackContextInfo();
]==])

pmaPatchJuce(vst2-host-contract ${wrapper}
    [==[                            chan = new FloatType [(size_t) blockSize * 2];]==]
    [==[                            chan = new FloatType [(size_t) tmpBuffers.tempChannelSize];]==])

pmaPatchJuce(vst2-host-contract ${wrapper}
    [==[                            if (outputs[j] == chan)
                            {
                                bufferPointerReusedForOtherChannels = true;
                                break;
                            }
                        }
]==]
    [==[                            if (outputs[j] == chan)
                            {
                                bufferPointerReusedForOtherChannels = true;
                                break;
                            }
                        }

                        for (int j = 0; j < numIn; ++j)
                            if (j != i && inputs[j] == chan)
                                bufferPointerReusedForOtherChannels = true;
]==])

pmaPatchJuce(vst2-host-contract ${wrapper}
    [==[    void suspend()
    {
        if (processor != nullptr)
        {
            processor->releaseResources();
]==]
    [==[    void suspend()
    {
        if (processor != nullptr)
        {
            const ScopedLock sl (processor->getCallbackLock());
            processor->releaseResources();
]==])
