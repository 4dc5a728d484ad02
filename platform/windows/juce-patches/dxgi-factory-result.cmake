# CreateDXGIFactory can fail (Wine without a display answers DXGI_ERROR_UNSUPPORTED, so do
# some remote sessions); JUCE then calls through a null factory. Without a factory there are
# simply no adapters to enumerate.
include("${CMAKE_CURRENT_LIST_DIR}/../../juce-patches/PatchHelpers.cmake")

pmaPatchJuce(dxgi-factory-result juce_gui_basics/native/juce_win32_Windowing.cpp
    [==[        CreateDXGIFactory (__uuidof (IDXGIFactory), (void**)factory.resetAndGetPointerAddress());]==]
    [==[        const auto factoryCreated = SUCCEEDED (CreateDXGIFactory (__uuidof (IDXGIFactory), (void**)factory.resetAndGetPointerAddress()));]==])

pmaPatchJuce(dxgi-factory-result juce_gui_basics/native/juce_win32_Windowing.cpp
    [==[        while (factory->EnumAdapters (i, adapter.resetAndGetPointerAddress()) != DXGI_ERROR_NOT_FOUND)]==]
    [==[        while (factoryCreated && factory != nullptr
               && factory->EnumAdapters (i, adapter.resetAndGetPointerAddress()) != DXGI_ERROR_NOT_FOUND)]==])
