// Keeps the DLL loaded until the process ends.
//
// MinGW's static runtime takes thread-local storage indexes and handles at each load and never
// gives them back, so a host that loaded and freed the DLL often enough would run out and abort.

#include <windows.h>

extern "C" BOOL WINAPI DllMain(HINSTANCE self, DWORD reason, void*) {
    if (reason != DLL_PROCESS_ATTACH) return TRUE;
    HMODULE pinned = nullptr;
    return GetModuleHandleExA(
        GET_MODULE_HANDLE_EX_FLAG_PIN | GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS,
        reinterpret_cast<const char*>(self), &pinned);
}
