#include "platform/LoadedModule.h"

#include <dlfcn.h>

namespace platform {

void* LoadModuleSymbol(const std::string& strPath, const char* pszSymbol, std::string& strError)
{
    // Never closed: the module's code runs until the program ends.
    void* pModule = ::dlopen(strPath.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (pModule == nullptr) {
        const char* pszError = ::dlerror();
        strError = pszError ? pszError : "cannot load " + strPath;
        return nullptr;
    }
    void* pSymbol = ::dlsym(pModule, pszSymbol);
    if (pSymbol == nullptr) {
        const char* pszError = ::dlerror();
        strError = pszError ? pszError : std::string("no ") + pszSymbol + " in " + strPath;
    }
    return pSymbol;
}

} // namespace platform
