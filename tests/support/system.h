// What the tests need from the operating system.

#pragma once

#include <functional>

enum class CodePage { kWindows1252 = 1252, kGbk = 936, kUtf8 = 65001 };

// Selects the code page, and returns whether that worked. A Windows process cannot change its own,
// so there this only checks that it was started with the right one.
[[nodiscard]] bool useCodePage(CodePage codePage);

// Run `action` while code linked into this program can start no thread, or create no semaphore.
void withoutThreads(const std::function<void()>& action);
void withoutSemaphores(const std::function<void()>& action);
