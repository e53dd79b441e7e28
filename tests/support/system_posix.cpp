/*
 * Selects a locale for the tests and makes semaphores or threads unobtainable while an action
 * runs. Semaphores are refused by a sem_init that obeys a flag, threads by a default stack size
 * that cannot be met. Both settings are put back once the action has returned.
 */
#include <dlfcn.h>
#include <pthread.h>
#include <semaphore.h>

#include <cerrno>
#include <clocale>
#include <cstdint>
#include <cstdlib>

#include "support/system.h"

namespace {

bool refuseSemaphores = false;

}  // namespace

// Stands in front of the C library's.
extern "C" int sem_init(sem_t* semaphore, int shared, unsigned value) noexcept {
    if (refuseSemaphores) {
        errno = ENOSPC;
        return -1;
    }
    // RTLD_NEXT looks past this definition; an ordinary lookup could find it again and recurse
    // without end.
    const auto real = reinterpret_cast<decltype(&sem_init)>(dlsym(RTLD_NEXT, "sem_init"));
    return real(semaphore, shared, value);
}

bool useCodePage(CodePage codePage) {
    setenv("LOCPATH", LOCALES, 1);  // where the build compiles the first two
    switch (codePage) {
    // setlocale returns null if it cannot select the locale, which becomes false here.
    case CodePage::kWindows1252: return std::setlocale(LC_CTYPE, "en_US.CP1252");
    case CodePage::kGbk: return std::setlocale(LC_CTYPE, "zh_CN.GBK");
    case CodePage::kUtf8: return std::setlocale(LC_CTYPE, "C.UTF-8");
    }
    return false;
}

// Asks for a stack larger than the address space.
void withoutThreads(const std::function<void()>& action) {
    pthread_attr_t usual;
    pthread_attr_t impossible;
    // The defaults hold for the whole process, so the usual ones are saved to be restored after
    // the action.
    pthread_getattr_default_np(&usual);
    pthread_attr_init(&impossible);
    pthread_attr_setstacksize(&impossible, SIZE_MAX / 4);
    pthread_setattr_default_np(&impossible);
    action();
    pthread_setattr_default_np(&usual);
    pthread_attr_destroy(&impossible);
    pthread_attr_destroy(&usual);
}

void withoutSemaphores(const std::function<void()>& action) {
    refuseSemaphores = true;
    action();
    refuseSemaphores = false;
}
