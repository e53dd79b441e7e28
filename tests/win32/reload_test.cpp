// A host that is not linked to Morvant.dll, and loads and frees it over and over.

#include <gtest/gtest.h>
#include <windows.h>

namespace {

void loadAndFree() {
    const HMODULE library = LoadLibraryA("Morvant.dll");
    ASSERT_TRUE(library);
    ASSERT_TRUE(FreeLibrary(library));
}

// The lowest free index or handle is handed out first, so a leak moves the next one up.

DWORD nextTlsIndex() {
    const DWORD index = TlsAlloc();
    TlsFree(index);
    return index;
}

HANDLE nextHandle() {
    const HANDLE handle = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    CloseHandle(handle);
    return handle;
}

TEST(Reloading, CostsTheHostNoIndexAndNoHandle) {
    ASSERT_FALSE(GetModuleHandleA("Morvant.dll"));
    loadAndFree();
    const DWORD index = nextTlsIndex();
    const HANDLE handle = nextHandle();

    for (int i = 0; i < 50; ++i) loadAndFree();

    EXPECT_EQ(nextTlsIndex(), index);
    EXPECT_EQ(nextHandle(), handle);
}

}  // namespace
