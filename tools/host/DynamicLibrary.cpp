/*
 * Opens a shared library at run time, looks up its exports and unloads it when the owning object
 * is destroyed, with separate Windows and POSIX versions. An object is made only after a
 * successful load, so lookup and destructor use the handle unchecked. Addresses found through it
 * must not be used after the object is gone.
 */
#include "DynamicLibrary.h"

#if defined(_WIN32)
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace PMA
{

#if defined(_WIN32)

namespace
{
// The first call counts the terminator too, so "abc" gives 4 and the final resize cuts it to 3. A
// failed conversion ends as an empty string.
std::wstring widen(const std::string& utf8)
{
    const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, nullptr, 0);
    std::wstring wide(static_cast<size_t>(length > 0 ? length : 1), L'\0');
    if (length > 0)
        MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, wide.data(), length);
    wide.resize(wide.size() - 1);
    return wide;
}
} // namespace

std::unique_ptr<DynamicLibrary> DynamicLibrary::open(const std::string& path, std::string& error)
{
    HMODULE module = LoadLibraryW(widen(path).c_str());
    if (module == nullptr)
    {
        error = "LoadLibrary failed with error " + std::to_string(GetLastError());
        return nullptr;
    }
    return std::unique_ptr<DynamicLibrary>(new DynamicLibrary(reinterpret_cast<void*>(module)));
}

DynamicLibrary::~DynamicLibrary()
{
    FreeLibrary(reinterpret_cast<HMODULE>(handle));
}

void* DynamicLibrary::findSymbol(const char* name) const
{
    return reinterpret_cast<void*>(GetProcAddress(reinterpret_cast<HMODULE>(handle), name));
}

#else

std::unique_ptr<DynamicLibrary> DynamicLibrary::open(const std::string& path, std::string& error)
{
    // RTLD_LOCAL keeps the plug-in's symbols out of the host's namespace, as hosts do.
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr)
    {
        // dlerror clears its message when read, so it is called once and the result kept.
        const char* reason = dlerror();
        error = reason != nullptr ? reason : "dlopen failed";
        return nullptr;
    }
    return std::unique_ptr<DynamicLibrary>(new DynamicLibrary(module));
}

DynamicLibrary::~DynamicLibrary()
{
    dlclose(handle);
}

void* DynamicLibrary::findSymbol(const char* name) const
{
    return dlsym(handle, name);
}

#endif

} // namespace PMA
