#pragma once

#include <memory>
#include <string>

namespace PMA
{

// A shared library loaded at run time. The only place where the host differs between
// POSIX (dlopen) and Windows (LoadLibrary).
class DynamicLibrary
{
public:
    // Loads the library at a UTF-8 path; on failure returns null and sets the error text.
    static std::unique_ptr<DynamicLibrary> open(const std::string& path, std::string& error);

    ~DynamicLibrary();

    DynamicLibrary(const DynamicLibrary&) = delete;
    DynamicLibrary& operator=(const DynamicLibrary&) = delete;

    // The address of an exported function or object, or null.
    void* findSymbol(const char* name) const;

private:
    explicit DynamicLibrary(void* nativeHandle) : handle(nativeHandle) {}

    void* handle;
};

} // namespace PMA
