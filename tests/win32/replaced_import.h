/*
 * Redirects an imported function by overwriting one entry of a loaded module's import address
 * table. The constructor finds the entry by name, saves its address and writes the replacement;
 * the destructor writes the saved address back, so the module must stay loaded until then. Other
 * modules keep their own entries, which lets a replacement in the test program still call the real
 * function.
 */
#pragma once

#include <windows.h>

#include <cstring>
#include <stdexcept>
#include <string>

// While it lives, one module's calls of an imported function go to another function.
class ReplacedImport {
public:
    // A null module is the program itself.
    template <typename Function>
    ReplacedImport(const char* module, const char* name, Function* replacement)
        : slot(findSlot(module, name)), original(*slot) {
        write(reinterpret_cast<ULONG_PTR>(replacement));
    }
    ~ReplacedImport() { write(original); }

private:
    static ULONG_PTR* findSlot(const char* module, const char* name) {
        char* const base = reinterpret_cast<char*>(GetModuleHandleA(module));
        const auto at = [base](ULONG_PTR offset) -> void* { return base + offset; };
        const auto* dos = static_cast<IMAGE_DOS_HEADER*>(at(0));
        const auto* nt = static_cast<IMAGE_NT_HEADERS*>(at(static_cast<ULONG_PTR>(dos->e_lfanew)));
        const auto& imports = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];

        auto* dll = static_cast<IMAGE_IMPORT_DESCRIPTOR*>(at(imports.VirtualAddress));
        for (; dll->Name; ++dll) {
            // The loader overwrites FirstThunk with addresses, while OriginalFirstThunk still
            // leads to the names. Both run in parallel, so the index of the name is that of the
            // slot.
            const auto* names = static_cast<ULONG_PTR*>(at(dll->OriginalFirstThunk));
            for (size_t i = 0; names[i]; ++i) {
                if (IMAGE_SNAP_BY_ORDINAL(names[i])) continue;
                const auto* import = static_cast<IMAGE_IMPORT_BY_NAME*>(at(names[i]));
                if (std::strcmp(reinterpret_cast<const char*>(import->Name), name) == 0) {
                    return static_cast<ULONG_PTR*>(at(dll->FirstThunk)) + i;
                }
            }
        }
        throw std::logic_error(std::string(name) + " is not imported");
    }

    void write(ULONG_PTR address) {
        DWORD protection = 0;
        // The table may lie in a read-only page, where a plain write would crash.
        VirtualProtect(slot, sizeof *slot, PAGE_READWRITE, &protection);
        *slot = address;
        VirtualProtect(slot, sizeof *slot, protection, &protection);
    }

    // Declared before original, because members are initialized in this order and original reads
    // through slot.
    ULONG_PTR* const slot;
    const ULONG_PTR original;
};
